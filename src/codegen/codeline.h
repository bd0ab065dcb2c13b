// One line of a code as a reader meets it: where it stands in the text, as written, and its
// two fields as numbers, so that lines compare without building text.
#pragma once

#include <QString>
#include <QStringView>

#include <optional>
#include <utility>

struct CodeLine
{
    QStringView raw; // as written, without blanks at either end; a view into the text read
    int number = 0;  // the text's line, from 1
    // A code line: an address field of 4 to 11 hex digits (Create Code writes three digits
    // and the address without leading zeros), blanks, a value of 4 hex digits; either case.
    bool valid = false;
    quint64 field = 0;
    int digits = 0; // of the address field, for its leading zeros
    quint16 value = 0;

    static CodeLine parse(QStringView text, int number);
    // The same, of a text without blanks at either end: for a caller that trimmed it already.
    static CodeLine parseTrimmed(QStringView trimmed, int number);

    // The address field's first three digits (0x800, 0x810, 0x812 ... as Create Code writes
    // them), and the address after them; 0 for a line that is no code line.
    uint prefix() const { return valid ? uint(field >> (4 * (digits - 3))) : 0; }
    quint32 address() const { return valid ? quint32(field & ((quint64(1) << (4 * (digits - 3))) - 1)) : 0; }

    // Upper case with one blank, as Create Code writes it.
    QString text() const;
    // The same code line, whatever the case and the blanks; a line that is no code line
    // is the same as none.
    bool sameAs(const CodeLine &other) const
    {
        return valid && other.valid && field == other.field && digits == other.digits && value == other.value;
    }
    // A 16-bit line at an odd address as the two 8-bit lines that write its bytes exactly,
    // the high byte first; none for any other line. CheatFormats::byteExact writes the
    // emulator forms by it.
    std::optional<std::pair<CodeLine, CodeLine>> byteLines() const;
};
