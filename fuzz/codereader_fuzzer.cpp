// Fuzzes reading a code back: any text, read against game data with twins and two sets of
// one address, gives only codes whose code is in the text's lines, and problems that name
// a line of the text in a short message; nothing crashes or hangs.
#include "cheatformats.h"
#include "clsini.h"
#include "codegenerator.h"
#include "codereader.h"
#include "fuzzcheck.h"
#include "fuzzfolder.h"
#include "wseerror.h"

#include <QSet>

#include <cstddef>
#include <cstdint>

using namespace Qt::StringLiterals;

namespace {

const clsINI &gameData()
{
    static const clsINI data = [] {
        clsINI d;
        d.ReadFile(FuzzFolder::put(u"dataWSE.ini"_s, "[WeaponSets]\r\n"
                                                     "0=Set A,12340,23450,2,1,2,0,0,0,0,0,0\r\n"
                                                     "1=Set B,12340,23450,8,1,2,0,0,0,0,0,0\r\n"
                                                     "2=Set C,12401,23471,0,3,0,0,0,0,0,0,4\r\n"
                                                     "[Weapons]\r\n"
                                                     "0=Nothing,00,00,00,00,0\r\n"
                                                     "1=W1,01,00,10,00,1\r\n"
                                                     "2=W2,02,00,20,00,1\r\n"
                                                     "3=Twin of W4,04,01,40,00,1\r\n"
                                                     "4=W4,04,01,40,00,2\r\n"
                                                     "5=Like W2,02,00,20,00,1\r\n"
                                                     "6=Broken,06,6,60,00,0\r\n"));
        return d;
    }();
    return data;
}

// The text's lines as CheatFormats reads them, with the 16-bit lines at odd addresses
// also as their byte lines.
QSet<QString> linesOf(const QString &text)
{
    QSet<QString> lines;
    for (const CheatFormats::Cheat &cheat : CheatFormats::cheats(text)) {
        for (const QString &line : cheat.lines)
            lines.insert(line);
    }
    return lines;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    const clsINI &game = gameData();
    const CodeReader::Result read = CodeReader::read(game, text);
    const int lastLine = int(text.count(u'\n') + text.count(u'\r')) + 1;
    for (const CodeReader::Problem &p : read.problems) {
        FUZZ_CHECK(p.line >= 1 && p.line <= lastLine, u"a problem at line %1 of %2"_s.arg(p.line).arg(lastLine));
        FUZZ_CHECK(p.message.size() < 400, u"a message of %1 characters"_s.arg(p.message.size()));
    }
    // A code read is one Create Code makes of what was read: each of its lines is in the text
    // (a RetroArch value's lines are joined by "+", so only the plain and listed forms are
    // checked line by line).
    const QSet<QString> lines = text.contains(u"_code"_s) ? QSet<QString>() : linesOf(text);
    for (const CodeReader::Code &code : read.codes) {
        QString made;
        try {
            CodeGenerator::create(game, CodeReader::choices(game, code), made);
        } catch (const WseError &e) {
            fuzzFail(__FILE__, __LINE__, u"a code read that cannot be made: "_s + e.describe());
        }
        if (lines.isEmpty())
            continue;
        for (const CheatFormats::Cheat &cheat : CheatFormats::cheats(made)) {
            for (const QString &line : cheat.lines) {
                const QStringList exact = CheatFormats::byteExact({line});
                const bool found = lines.contains(line)
                                   || std::all_of(exact.begin(), exact.end(),
                                                  [&](const QString &l) { return lines.contains(l); });
                FUZZ_CHECK(found, u"the code read holds \"%1\", which the text does not"_s.arg(line));
            }
        }
    }
    return 0;
}
