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

bool plainText(QStringView text)
{
    for (QChar c : text) {
        if (c == u'\r' || c == u'\n' || !Windows1252::canEncode(c))
            return false;
    }
    return true;
}

bool plainParameter(QStringView text)
{
    return plainText(text) && !text.contains(u',') && !text.contains(u';') && !text.contains(u'\t');
}

bool plainValueName(const QString &name)
{
    return plainText(name) && !name.startsWith(u';') && !name.startsWith(u'[') && !name.contains(u'=');
}

// A value without parameters is written as "name=": one empty parameter, which is plain.
bool plainParameters(const IniValue &value)
{
    const qsizetype count = value.storedParameters();
    for (qsizetype p = 0; p < count; ++p) {
        if (!plainParameter(value.parameterView(p)))
            return false;
    }
    return count == 0 || (!value.parameterView(0).startsWith(u' ') && !value.parameterView(count - 1).endsWith(u' '));
}

// The conditions under which the writer's file reads back as the document it was made from;
// the free slots are not written.
bool readsBack(const QList<IniSection> &entries)
{
    for (const IniSection &s : entries) {
        if (s.Name.isEmpty())
            continue;
        if (!plainText(s.Name))
            return false;
        for (const IniValue &v : s.Values) {
            if (!v.Name.isEmpty() && (!plainValueName(v.Name) || !plainParameters(v)))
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
    // The slots stay as they are from here on: what was written is compared with them.
    const QList<IniSection> &written = IniTestAccess::Sections(ini);
    const QByteArray bytes = ini.toBytes();

    clsINI again;
    readInto(again, bytes);
    if (!readsBack(written))
        return 0;

    const QList<IniSection> &readBack = IniTestAccess::Sections(again);
    FUZZ_CHECK(IniView::showsWritten(written, readBack),
               u"wrote\n%1\nread back\n%2"_s.arg(IniView::written(written).describe(),
                                                 IniView::of(readBack).describe()));
    // Past that check there is one section read back for each section written.
    FUZZ_CHECK(again.GetSectionCount() == readBack.size(), u"section count read back"_s);
    for (const IniSection &s : readBack)
        FUZZ_CHECK(s.ValueCount == s.Values.size(), u"value count read back"_s);
    // Written again, the file reads back the same once more.
    FUZZ_CHECK(IniView::showsWritten(written, IniReader::parse(again.toBytes()).sections), u"second round"_s);
    return 0;
}
