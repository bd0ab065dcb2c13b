// Fuzzes reading, editing and writing, in memory: any bytes are read, edited by the tail of the
// input and written; reading the written bytes again gives the written sections, values
// and parameters whenever no text holds a character the syntax gives a meaning.
#include "editscript.h"
#include "fuzzcheck.h"
#include "ini/clsini.h"
#include "ini/inireader.h"
#include "ini/windows1252.h"
#include "ini/wseerror.h"
#include "initestaccess.h"
#include "iniview.h"

#include <cstddef>
#include <cstdint>

using namespace Qt::StringLiterals;

namespace {

bool plainText(const QString &text)
{
    for (QChar c : text) {
        if (c == u'\r' || c == u'\n' || !Windows1252::canEncode(c))
            return false;
    }
    return true;
}

bool plainParameter(const QString &text)
{
    return plainText(text) && !text.contains(u',') && !text.contains(u';') && !text.contains(u'\t');
}

// The conditions under which the writer's file reads back as the document it was made from.
bool readsBack(const IniView &written)
{
    for (const IniView::Section &s : written.sections) {
        if (!plainText(s.name))
            return false;
        for (const IniView::Value &v : s.values) {
            if (!plainText(v.name) || v.name.startsWith(u';') || v.name.startsWith(u'[') || v.name.contains(u'='))
                return false;
            for (const QString &p : v.parameters) {
                if (!plainParameter(p))
                    return false;
            }
            if (v.parameters.first().startsWith(u' ') || v.parameters.last().endsWith(u' '))
                return false;
        }
    }
    return true;
}

// Past the 16-bit limits the reader keeps what came before, which goes round as well.
void readInto(clsINI &ini, QByteArrayView bytes)
{
    ini.ReadBytes(bytes, u"input.ini"_s);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const EditScript script(QByteArrayView(reinterpret_cast<const char *>(data), qsizetype(size)));

    clsINI ini;
    readInto(ini, script.file());
    script.apply(ini);
    const IniView written = IniView::written(IniTestAccess::Sections(ini));
    const QByteArray bytes = ini.toBytes();

    clsINI again;
    readInto(again, bytes);
    if (!readsBack(written))
        return 0;

    const QList<IniSection> &readBack = IniTestAccess::Sections(again);
    FUZZ_CHECK(written.shows(readBack),
               u"wrote\n%1\nread back\n%2"_s.arg(written.describe(), IniView::of(readBack).describe()));
    FUZZ_CHECK(again.GetSectionCount() == written.sections.size(), u"section count read back"_s);
    for (const IniSection &s : readBack)
        FUZZ_CHECK(s.ValueCount == s.Values.size(), u"value count read back"_s);
    // Written again, the file reads back the same once more.
    FUZZ_CHECK(written.shows(IniReader::parse(again.toBytes()).sections), u"second round"_s);
    return 0;
}
