// What the game-data check makes of the texts of a line: the numbers the lookups read from
// them, what a short line lacks, and the forms its messages give numbers and addresses in.
#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>

class GameDataForms
{
public:
    // A number that the lookups read from text other than plain digits ("1.0", "2,5", "+1",
    // "1e0"), and the whole number the editor rounds it to (halves to even).
    struct WrittenNumber
    {
        double read = 0;
        qint64 rounded = 0;
        bool whole() const { return double(rounded) == read; }
    };

    static bool isDigits(QStringView text);
    // Digits with blanks around them, as the number lookups read them; none for anything else.
    static std::optional<qint64> wholeNumber(const QString &text);
    // The number the lookups read from the text; none for no number or one of 1e15 and more.
    static std::optional<WrittenNumber> writtenNumber(const QString &text);

    // What a set line of `count` parameters lacks, as "no name limit and no standard weapons".
    static QString missingSetParts(qint16 count);
    // What a weapon line of `count` parameters lacks, as "no bytes at offsets 12 and 16 and no flag number".
    static QString missingWeaponParts(qint16 count);

    // How many name bytes a code of the set writes, from its name limit and display name.
    static qint64 nameBytes(qint64 limit, qint64 displayLength);
    // Uppercase hex digits, with a "-" before a negative number's.
    static QString hexText(qint64 value);
    static QString withoutLeadingZeros(const QString &digits);

private:
    static QString joinedWithAnd(const QStringList &items);
};
