#include "app/gamedataforms.h"

#include "codegen/codelayout.h"
#include "codegen/gamedatalayout.h"
#include "ini/ininumber.h"

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

using namespace GameDataLayout;

QString GameDataForms::joinedWithAnd(const QStringList &items)
{
    if (items.size() < 2)
        return items.join(QString());
    return items.mid(0, items.size() - 1).join(u", "_s) + u" and "_s + items.last();
}

QString GameDataForms::missingSetParts(qint16 count)
{
    QStringList parts;
    if (count < SetTableAddress)
        parts.append(u"no table address"_s);
    if (count < SetNameAddress)
        parts.append(u"no name address"_s);
    if (count < SetNameLimit)
        parts.append(u"no name limit"_s);
    // The parameters from SetFirstStandard on hold one slot each. A count equal to
    // SetFirstStandard means slot 1 is there and slot 2 is the first missing; with all slots there
    // the result is SlotCount + 1, and none of the branches below adds a part.
    const int firstMissingSlot = qMax(count - SetFirstStandard + 1, 0) + 1; // counted from 1
    if (firstMissingSlot == 1)
        parts.append(u"no standard weapons"_s);
    else if (firstMissingSlot == SlotCount)
        parts.append(u"no standard weapon of slot %1"_s.arg(SlotCount));
    else if (firstMissingSlot < SlotCount)
        parts.append(u"no standard weapons of slots %1 to %2"_s.arg(firstMissingSlot).arg(SlotCount));
    return joinedWithAnd(parts);
}

QString GameDataForms::missingWeaponParts(qint16 count)
{
    QStringList offsets;
    // Starts at the first absent parameter, but not before the first byte, so that the parameters
    // ahead of the bytes are not given as offsets.
    for (qint16 parameter = qMax<qint16>(count + 1, WeaponFirstByte); parameter < WeaponFlag; ++parameter)
        offsets.append(QString::number(CodeLayout::byteOffset(parameter)));
    QStringList parts;
    if (count < WeaponFirstByte)
        parts.append(u"no bytes"_s);
    else if (offsets.size() == 1)
        parts.append(u"no byte at offset %1"_s.arg(offsets.first()));
    else if (!offsets.isEmpty())
        parts.append(u"no bytes at offsets %1"_s.arg(joinedWithAnd(offsets)));
    // Added whatever the count is, so this may be asked only about a line that ends before its
    // flag number.
    parts.append(u"no flag number"_s);
    return parts.join(u" and "_s);
}

bool GameDataForms::isDigits(QStringView text)
{
    // Compared with "0" to "9" because QChar::isDigit() also accepts the digits of other scripts.
    return !text.isEmpty() && std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

std::optional<qint64> GameDataForms::wholeNumber(const QString &text)
{
    QStringView digits = QStringView(text);
    while (digits.startsWith(u' '))
        digits = digits.sliced(1);
    while (digits.endsWith(u' '))
        digits.chop(1);
    bool ok = false;
    const qint64 value = digits.toLongLong(&ok);
    // toLongLong() alone would accept a sign, so " 12 " gives 12 but "+1" gives none. `ok` turns
    // away digits too large for 64 bits.
    if (!isDigits(digits) || !ok)
        return std::nullopt;
    return value;
}

std::optional<GameDataForms::WrittenNumber> GameDataForms::writtenNumber(const QString &text)
{
    QString decimal = text;
    decimal.replace(u'.', u','); // as the lookups read it
    const IniNumber::Result number = IniNumber::parse(decimal);
    // The comparison is negated so that NaN, which compares false with everything, is refused too.
    // Below 1e15 a double holds each whole number exactly, and the conversion to qint64 cannot
    // overflow.
    if (number.outcome != IniNumber::Number || !(std::abs(number.value) < 1e15))
        return std::nullopt;
    return WrittenNumber{number.value, qint64(std::nearbyint(number.value))};
}

// How many name bytes a code writes: the longer of limit and display name (a limit of 0
// lets the name box take any name, counted here as the display name's length), rounded up to even.
qint64 GameDataForms::nameBytes(qint64 limit, qint64 displayLength)
{
    const qint64 longest = limit == 0 ? displayLength : std::max(limit, displayLength);
    // A limit of 7 with a display name of 5 characters gives 7, rounded up to 8; a limit of 0 with
    // 6 characters gives 6.
    return (longest + 1) / 2 * 2;
}

QString GameDataForms::hexText(qint64 value)
{
    const QString digits = QString::number(value < 0 ? -value : value, 16).toUpper();
    return value < 0 ? QLatin1Char('-') + digits : digits;
}

QString GameDataForms::withoutLeadingZeros(const QString &digits)
{
    qsizetype i = 0;
    // Stops before the last character: "007" becomes "7", "000" becomes "0", and an empty text
    // stays empty.
    while (i < digits.size() - 1 && digits[i] == u'0')
        ++i;
    return digits.sliced(i);
}
