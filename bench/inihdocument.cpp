#include "inihdocument.h"

#include <cstring>
#include <ini.h>

int InihDocument::read(const char *path)
{
    m_sections.clear();
    return ini_parse(path, &InihDocument::handler, this);
}

int InihDocument::handler(void *user, const char *section, const char *name, const char *value)
{
    auto &sections = static_cast<InihDocument *>(user)->m_sections;
    // inih hands over the section name with every value; a new name opens a new section.
    if (sections.empty() || sections.back().name != section)
        sections.push_back({section, {}});
    InihValue &v = sections.back().values.emplace_back();
    v.name = name;
    for (const char *p = value;; ++p) {
        const char *comma = std::strchr(p, ',');
        if (!comma) {
            v.parameters.emplace_back(p);
            break;
        }
        v.parameters.emplace_back(p, comma);
        p = comma;
    }
    return 1;
}
