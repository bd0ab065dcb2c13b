// The lines that differ first between a text and the code made for it, walking both as
// CodeLine reads them.
#pragma once

#include "codegen/cheatscanner.h"
#include "codegen/codeline.h"

#include <optional>

struct CodeDifference
{
    enum Kind { Differs, Short, Extra } kind = Differs;
    CodeLine text; // Differs, Extra: the text's line; Short: its last line
    CodeLine made; // Differs, Short: the line the code holds there

    // Walks both; a 16-bit line of the made code at an odd address may stand in the text as
    // its two byte lines. `nextMade` is given the text's line it is compared with, if any.
    template <typename Text, typename Made>
    static std::optional<CodeDifference> of(Text nextText, Made nextMade)
    {
        CodeLine text;
        CodeLine made;
        CodeLine last;
        bool haveText = nextText(text);
        while (nextMade(made, haveText ? &text : nullptr)) {
            if (!haveText)
                return CodeDifference{Short, last, made};
            if (!text.sameAs(made)) {
                const auto bytes = made.byteLines();
                if (!bytes || !text.sameAs(bytes->first))
                    return CodeDifference{Differs, text, made};
                last = text;
                if (!nextText(text))
                    return CodeDifference{Short, last, bytes->second};
                if (!text.sameAs(bytes->second))
                    return CodeDifference{Differs, text, bytes->second};
            }
            last = text;
            haveText = nextText(text);
        }
        if (haveText)
            return CodeDifference{Extra, text, {}};
        return std::nullopt;
    }

    // Between lines already read from a text and the code text Create Code made for them.
    // A made line written as the text's line is not parsed again (the reader makes a code
    // again for every slot and set it tries): the made lines are compared, and told in a
    // difference, by their fields alone.
    template <typename Lines>
    static std::optional<CodeDifference> ofMade(const Lines &lines, const QString &made)
    {
        const CheatScanner::Part part{made, 1, CheatScanner::Body::Made}; // the walk keeps its address
        CheatScanner::Lines madeLines(part);
        qsizetype at = 0;
        return of(
            [&](CodeLine &l) {
                if (at == lines.size())
                    return false;
                l = lines[at++];
                return true;
            },
            [&](CodeLine &l, const CodeLine *expected) { return madeLines.next(l, expected); });
    }
};
