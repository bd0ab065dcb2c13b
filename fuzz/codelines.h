// The code lines of a text as the harnesses compare them: "XXXXXXXX YYYY" in upper case,
// each 16-bit line at an odd address written as the two byte lines that do the same, so
// that a code and its byte-exact form compare as one.
#pragma once

#include <QString>
#include <QStringList>

class CodeLines
{
public:
    // The code lines of code text as Create Code writes it.
    static QStringList ofCode(const QString &code);
    // Every field pair that looks like a code line, in any form a cheat file holds one
    // (RetroArch joins them with "+"), from line `from` (counted from 1) on.
    static QStringList inText(const QString &text, int from = 1);
    // The first of `lines` that does not appear in `text` in their order (other lines may
    // stand between them); empty when all do.
    static QString firstMissing(const QStringList &lines, const QStringList &text);
};
