// Fuzzes reading a code back: any text, under game data drawn from the end of the input,
// now and then with a code of that data in one of the formats put into it. The reader
// never crashes; every code it reads, made again by Create Code, gives the lines it was
// read from (a 16-bit line at an odd address and its two byte lines count as the same); and
// that code, read back, gives a choice that makes it once more (when no two weapons write
// the same bytes, which would leave the weapon in doubt, and the parts have a name).
#include "app/gamedata.h"
#include "codegen/cheatformats.h"
#include "codegen/codegenerator.h"
#include "codegen/codereader.h"
#include "codelines.h"
#include "fuzzbytes.h"
#include "fuzzcheck.h"
#include "ini/clsini.h"
#include "ini/wseerror.h"
#include "randomgamedata.h"

#include <cstddef>
#include <cstdint>
#include <optional>

using namespace Qt::StringLiterals;

namespace {

std::optional<QString> made(const GameDataRows &data, const CodeChoices &choices)
{
    QString code;
    try {
        CodeGenerator::create(data, choices, code);
    } catch (const WseError &) {
        return std::nullopt;
    }
    return code;
}

QString problems(const CodeReader::Result &result)
{
    QStringList out;
    for (const CodeReader::Problem &p : result.problems)
        out.append(p.message);
    return out.join(u'\n');
}

// The code read back from the text Create Code made of `choices` gives the same lines again.
void readsBack(const GameDataRows &data, const CodeReader &reader, const CodeChoices &choices, const QString &code)
{
    const CodeReader::Result again = reader.read(code);
    FUZZ_CHECK(!again.codes.isEmpty(),
               u"the code made of a code read does not read back:\n%1\n%2"_s.arg(code, problems(again)));
    // Create Code gives the same choices the same text: only other choices need making.
    const CodeChoices readChoices = CodeReader::choices(data, again.codes.first());
    const std::optional<QString> remade = readChoices == choices ? code : made(data, readChoices);
    // The same text has the same lines: only a code made otherwise needs its lines compared.
    FUZZ_CHECK(remade && (*remade == code || CodeLines::ofCode(*remade) == CodeLines::ofCode(code)),
               u"read back, the code\n%1\nmakes another"_s.arg(code));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzBytes bytes(QByteArrayView(reinterpret_cast<const char *>(data), qsizetype(size)));
    clsINI gameData;
    gameData.ReadBytes(RandomGameData::file(bytes), u"dataWSE.ini"_s);
    const GameDataRows rows = GameData::rowsOf(gameData);
    const quint8 mode = bytes.byte();
    // A code of this data inside the text, which the fuzzer may then cut and change.
    const std::optional<CodeChoices> choices = mode & 1 ? std::optional(RandomGameData::choices(gameData, bytes))
                                                        : std::nullopt;
    QString text = QString::fromUtf8(bytes.rest());
    if (const std::optional<QString> code = choices ? made(rows, *choices) : std::nullopt) {
        static const QList<CheatFormats::Format> formats = CheatFormats::formats();
        const QString rendered = CheatFormats::render(formats[(mode >> 1) % formats.size()], *code);
        qsizetype at = text.size() * ((mode >> 3) & 3) / 3;
        if (at > 0 && text[at - 1].isHighSurrogate())
            --at; // never between the halves of a character
        text.insert(at, rendered);
    }

    const CodeReader reader(rows);
    const CodeReader::Result result = reader.read(text);
    if (result.codes.isEmpty())
        return 0;
    const CodeLines::InText inText = CodeLines::inText(text);
    for (const CodeReader::Code &code : result.codes) {
        const CodeChoices readAs = CodeReader::choices(rows, code);
        const std::optional<QString> again = made(rows, readAs);
        FUZZ_CHECK(again, u"a code read from line %1 cannot be made again"_s.arg(code.line));
        const qsizetype missing = CodeLines::firstMissing(CodeLines::pairsOfCode(*again), inText.lines,
                                                          inText.from(code.line));
        FUZZ_CHECK(missing < 0, u"the code read from line %1 makes \"%2\", which the text does not hold after it:"
                                "\n%3\nthe text:\n%4"_s.arg(code.line)
                                    .arg(CodeLines::ofCode(*again).value(missing), *again, text));
        readsBack(rows, reader, readAs, *again);
    }
    return 0;
}
