// The code lines of a text as the harnesses compare them: "XXXXXXXX YYYY" in upper case,
// each 16-bit line at an odd address written as the two byte lines that do the same, so
// that a code and its byte-exact form compare as one.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class CodeLines
{
public:
    // A field pair "XXXXXXXX YYYY" as a number, the address field above the value: pairs
    // compare as their texts do, without a string for each.
    using Pair = quint64;

    // The field pairs of a text, found once for the codes read from any of its lines.
    struct InText
    {
        QList<Pair> lines;
        QList<qsizetype> starts; // per line of the text: where its field pairs start in `lines`

        // The index in `lines` of the first field pair from line `line` (counted from 1) on.
        qsizetype from(int line) const;
    };

    // The code lines of code text as Create Code writes it.
    static QStringList ofCode(const QString &code);
    // The same lines as pairs, one for each line of ofCode; a line that is no field pair
    // is one that no text holds.
    static QList<Pair> pairsOfCode(const QString &code);
    // Every field pair that looks like a code line, in any form a cheat file holds one
    // (RetroArch joins them with "+").
    static InText inText(const QString &text);
    // The index of the first of `lines` that does not appear in `text` from index `from` on
    // in their order (other lines may stand between them); -1 when all do.
    static qsizetype firstMissing(const QList<Pair> &lines, const QList<Pair> &text, qsizetype from = 0);
};
