// The peer reader: inih's C parser with a handler that does the same work as ReadFile,
// storing every section, value name and comma-split parameter in plain vectors.
#pragma once

#include <string>
#include <vector>

struct InihValue
{
    std::string name;
    std::vector<std::string> parameters;
};

struct InihSection
{
    std::string name;
    std::vector<InihValue> values;
};

class InihDocument
{
public:
    // Returns inih's result: 0 when every line parsed.
    int read(const char *path);

    const std::vector<InihSection> &sections() const { return m_sections; }

private:
    static int handler(void *user, const char *section, const char *name, const char *value);

    std::vector<InihSection> m_sections;
};
