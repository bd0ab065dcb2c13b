// Fuzzes the cheat formats: a code of a choice drawn from the end of the input, rendered in
// a format the input picks, is one export of ours and reads back to the same code lines
// (when no two weapons write the same bytes, which would leave the weapon in doubt, and the
// parts have a name); and the text at the front of the input, alone or after such an export,
// is never taken for one export while it plainly holds another cheat.
#include "app/gamedata.h"
#include "codegen/cheatformats.h"
#include "codegen/codegenerator.h"
#include "codegen/codereader.h"
#include "codelines.h"
#include "fuzzbytes.h"
#include "fuzzcheck.h"
#include "ini/clsini.h"
#include "ini/wseerror.h"
#include "othercheats.h"
#include "randomgamedata.h"

#include <cstddef>
#include <cstdint>

using namespace Qt::StringLiterals;

namespace {

using Format = CheatFormats::Format;

QString problems(const CodeReader::Result &result)
{
    QStringList out;
    for (const CodeReader::Problem &p : result.problems)
        out.append(p.message);
    return out.join(u'\n');
}

void readsBack(const clsINI &document, const GameDataRows &data, const CodeChoices &choices, Format format,
               const QString &code, const QString &rendered)
{
    // The format's name is put into a message only on a failure.
    const auto name = [format] { return CheatFormats::name(format); };
    FUZZ_CHECK(CheatFormats::isOneExport(format, rendered), u"%1: an export is not one:\n%2"_s.arg(name(), rendered));
    const CodeReader::Result result = CodeReader::read(data, rendered);
    FUZZ_CHECK(!result.codes.isEmpty(),
               u"%1: an export does not read back:\n%2\n%3\nof the code\n%4\nunder\n%5"_s
                   .arg(name(), rendered, problems(result), code, QString::fromLatin1(document.toBytes())));
    // Create Code gives the same choices the same text: only other choices need making.
    const CodeChoices readChoices = CodeReader::choices(data, result.codes.first());
    if (readChoices == choices)
        return;
    QString again;
    try {
        CodeGenerator::create(data, readChoices, again);
    } catch (const WseError &e) {
        fuzzFail(__FILE__, __LINE__, u"%1: the code read cannot be made: %2"_s.arg(name(), e.describe()));
    }
    // The same text has the same lines: only a code made otherwise needs its lines compared.
    FUZZ_CHECK(again == code || CodeLines::ofCode(again) == CodeLines::ofCode(code),
               u"%1: the export\n%2\nreads back to another code:\n%3"_s.arg(name(), rendered, again));
}

void neverOneExport(Format format, const QString &text)
{
    if (OtherCheats::held(format, text))
        FUZZ_CHECK(!CheatFormats::isOneExport(format, text),
                   u"%1: one export, yet it holds another cheat:\n%2"_s.arg(CheatFormats::name(format), text));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzBytes bytes(QByteArrayView(reinterpret_cast<const char *>(data), qsizetype(size)));
    clsINI gameData;
    gameData.ReadBytes(RandomGameData::file(bytes), u"dataWSE.ini"_s);
    const CodeChoices choices = RandomGameData::choices(gameData, bytes);
    // One format a run, which the input picks: each run costs a quarter, and every format
    // is still tried on every kind of input.
    static const QList<Format> formats = CheatFormats::formats();
    const Format format = formats[bytes.below(int(formats.size()))];
    const QString text = QString::fromUtf8(bytes.rest());

    neverOneExport(format, text);
    const GameDataRows rows = GameData::rowsOf(gameData);
    QString code;
    try {
        CodeGenerator::create(rows, choices, code);
    } catch (const WseError &) {
        return 0; // data a code cannot be made of
    }
    const QString rendered = CheatFormats::render(format, code);
    // Twins and parts of a blank name included: what is read makes the same code.
    readsBack(gameData, rows, choices, format, code, rendered);
    neverOneExport(format, rendered + text);
    return 0;
}
