// Fuzzes the INI reader, from memory: any bytes, read as start-up reads dataWSE.ini and
// savedWS.ini, give the slots a plain second reading gives, counts that match them, a report
// of the lines that agrees with the slots and says the same of every line whether the bytes
// come in one block or a few at a time (as a file is read, wherever its blocks end), and
// lookups that agree with a walk of the slots; nothing crashes or hangs. The game-data
// check has a harness of its own, on the report read in one block.
#include "fuzzcheck.h"
#include "indexcheck.h"
#include "ini/clsini.h"
#include "ini/inireader.h"
#include "ini/wseerror.h"
#include "initestaccess.h"
#include "iniview.h"
#include "referencereader.h"
#include "startuplookups.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

using namespace Qt::StringLiterals;

namespace {

void checkCounts(const clsINI &ini)
{
    const QList<IniSection> &sections = IniTestAccess::Sections(ini);
    FUZZ_CHECK(ini.GetSectionCount() == sections.size(), u"section count"_s);
    for (const IniSection &s : sections) {
        FUZZ_CHECK(s.ValueCount == s.Values.size(), u"value count of \"%1\""_s.arg(s.Name));
        for (const IniValue &v : s.Values) {
            FUZZ_CHECK(v.storedParameters() >= 1, u"a value read without parameters"_s);
            FUZZ_CHECK(v.ParameterCount == v.storedParameters(), u"parameter count of \"%1\""_s.arg(v.Name));
        }
    }
}

// Where a file's blocks end changes nothing the report says of its lines.
bool sameReport(const IniLineReport &a, const IniLineReport &b)
{
    const auto sameLine = [](const IniLine &x, const IniLine &y) {
        return x.kind == y.kind && x.cut == y.cut && x.section == y.section && x.value == y.value
               && x.problems == y.problems;
    };
    return a.utf8 == b.utf8 && a.overflowLine == b.overflowLine
           && std::equal(a.lines.begin(), a.lines.end(), b.lines.begin(), b.lines.end(), sameLine);
}

// Every header of the report opens the next section slot and every value line fills the
// next value slot of the last one; the report, read a block of a few bytes at a time,
// reads the same document as the reader alone.
void checkReport(QByteArrayView bytes, qsizetype block, const QList<IniSection> &sections, const IniView &view,
                 bool overflow, const IniLineReport &whole)
{
    IniLineReport report;
    IniSource source(bytes);
    const IniReader::Outcome withReport = IniReader::read(source, &report, block);
    FUZZ_CHECK(view.shows(withReport.sections), u"the report changed what was read"_s);
    QList<qsizetype> values;
    for (qsizetype i = 0; i < report.lines.size(); ++i) {
        const IniLine &line = report.lines[i];
        const auto where = [i] { return u"line %1"_s.arg(i + 1); }; // made only for a failure
        if (line.kind == IniLine::Header) {
            FUZZ_CHECK(line.section == values.size(), where() + u": header of the wrong slot"_s);
            values.append(0);
        } else if (line.kind == IniLine::Value) {
            FUZZ_CHECK(!values.isEmpty() && line.section == values.size() - 1 && line.value == values.last(),
                       where() + u": value of the wrong slot"_s);
            ++values.last();
        } else {
            FUZZ_CHECK(line.section == -1 && line.value == -1, where() + u": slots on a line without one"_s);
        }
        FUZZ_CHECK((line.kind == IniLine::Ignored) <= !line.problems.isEmpty(),
                   where() + u": ignored without a reason"_s);
    }
    FUZZ_CHECK(values.size() == sections.size(), u"headers in the report and sections differ"_s);
    for (qsizetype s = 0; s < values.size() && s < sections.size(); ++s)
        FUZZ_CHECK(values[s] == sections[s].Values.size(), u"values of slot %1 differ"_s.arg(s));
    FUZZ_CHECK((report.overflowLine > 0) == overflow, u"the report's overflow line"_s);
    FUZZ_CHECK(sameReport(report, whole), u"the report read in blocks of %1 bytes differs"_s.arg(block));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArrayView bytes(reinterpret_cast<const char *>(data), qsizetype(size));

    clsINI ini;
    IniLineReport whole; // read in one block, as the game-data check takes it
    const IniReadResult result = ini.ReadBytes(bytes, u"input.ini"_s, &whole);
    FUZZ_CHECK(result.status == IniReadResult::Read, result.reason);
    const ReferenceReader::Outcome reference = ReferenceReader::parse(bytes);
    const QList<IniSection> &sections = IniTestAccess::Sections(ini);
    // Past this check the reference's picture is that of the slots read.
    const IniView &view = reference.view;
    FUZZ_CHECK(view.shows(sections),
               u"reader gave\n%1\nexpected\n%2"_s.arg(IniView::of(sections).describe(), view.describe()));
    const bool overflow = !result.overflow.isEmpty();
    FUZZ_CHECK(overflow == reference.overflow, u"overflow: \"%1\""_s.arg(result.overflow));
    if (!sections.isEmpty())
        checkCounts(ini);
    checkReport(bytes, 1 + (size > 0 ? data[size - 1] : 0) % 64, sections, view, overflow, whole);

    IndexCheck::verify(ini);
    StartupLookups::run(ini);
    return 0;
}
