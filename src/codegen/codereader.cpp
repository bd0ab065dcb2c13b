/*
 * Turns a text into codes and problems: a scanner splits the text into cheats, the decoder judges
 * each of them, and its outcome decides whether a code is kept, a problem is added or the cheat is
 * passed over. Both callbacks feed one problem list, so the order by line is settled only after
 * the scan. The decoder is built once per reader and serves each of its reads.
 */
#include "codegen/codereader.h"

#include "codegen/cheatscanner.h"
#include "codegen/codedecoder.h"
#include "codegen/codeproblemlist.h"
#include "codegen/gamedatarows.h"

using namespace Qt::StringLiterals;

CodeChoices CodeReader::choices(const GameDataRows &data, const Code &code)
{
    CodeChoices c;
    c.set = code.set;
    // A set of -1, which a fresh Code holds, does not raise: it gives the unselected row's name.
    c.setDisplayName = data.set(code.set).displayName;
    c.name = code.name;
    c.weapons = code.weapons;
    c.threeParts = code.threeParts;
    return c;
}

CodeReader::Result CodeReader::read(const GameDataRows &data, const QString &text)
{
    return CodeReader(data).read(text);
}

CodeReader::CodeReader(const GameDataRows &data) : m_decoder(std::make_unique<const CodeDecoder>(data)) {}

// Defined here because unique_ptr needs the complete CodeDecoder to delete it, and the header only
// declares that class.
CodeReader::~CodeReader() = default;

CodeReader::Result CodeReader::read(const QString &text) const
{
    Result result;
    CodeProblemList problems(result.problems);
    const CodeDecoder &decoder = *m_decoder;
    const CheatScanner scanner(text);
    scanner.scan(
        [&](const CheatScanner::Code &cheat) {
            Code code;
            Problem problem;
            switch (decoder.decode(cheat, code, problem)) {
            case CodeDecoder::Outcome::Read:
                result.codes.append(code);
                break;
            case CodeDecoder::Outcome::Refused:
                problems.add(problem);
                break;
            case CodeDecoder::Outcome::NoSet:
                if (scanner.plainText()) {
                    problems.add({cheat.line,
                                  u"line %1: the code \"%2\" writes to no set of the game data"_s.arg(cheat.line)
                                      .arg(CheatScanner::quoted(cheat.name))});
                }
                break;
            }
        },
        [&](const CheatScanner::Problem &p) {
            problems.add({p.line, p.message});
        });
    problems.finish();
    return result;
}
