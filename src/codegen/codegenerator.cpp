#include "codegen/codegenerator.h"

#include "codegen/codelayout.h"
#include "codegen/gamedatalayout.h"
#include "codegen/gamedatarows.h"
#include "codegen/hexcodes.h"
#include "ini/wseerror.h"

#include <cmath>
#include <limits>

using namespace Qt::StringLiterals;

using namespace GameDataLayout;

namespace {

const QString crlf = u"\r\n"_s;

// One run of the action: the running address and the text it grows.
class CodeRun
{
public:
    CodeRun(const GameDataRows &data, const CodeChoices &choices, QString &code)
        : m_data(data), m_row(data.set(choices.set)), m_choices(choices), m_code(code),
          m_set(QString::number(choices.set))
    {
    }

    void run()
    {
        header(m_choices.threeParts ? 1 : 0);
        m_base = u"table address"_s;
        m_address = address(m_row.tableAddress, m_base);
        // Before each slot the running address stands where the last slot's last line would.
        advance(CodeLayout::lastSlotOffset - CodeLayout::slotStride);
        for (int i = 0; i < SlotCount; ++i) {
            if (i == 4 && m_choices.threeParts)
                header(2);
            slot(i);
        }
        if (m_choices.threeParts)
            header(3);
        m_base = u"name address"_s;
        m_address = address(m_row.nameAddress, m_base);
        advance(-1);
        nameLines();
        m_code.chop(2);
    }

    void runSlot(int i)
    {
        m_base = u"table address"_s;
        m_address = address(m_row.tableAddress, m_base);
        // Where run() stands before slot i.
        advance(CodeLayout::lastSlotOffset - CodeLayout::slotStride);
        advance(qint32(i) * CodeLayout::slotStride);
        slot(i);
    }

private:
    void append(const QString &line) { m_code += line + crlf; }

    void header(int part)
    {
        const QString suffix = part == 0 ? QString() : u" - %1/3"_s.arg(part);
        append(u'"' + m_choices.name + suffix + u'"');
    }

    void advance(qint32 by)
    {
        const qint64 next = qint64(m_address) + by;
        if (next < std::numeric_limits<qint32>::min() || next > std::numeric_limits<qint32>::max()) {
            throw WseError(WseError::Overflow,
                           u"the addresses counted from the %1 of set %2 in %3 pass the 32-bit range"_s
                               .arg(m_base, m_set, fileName()));
        }
        m_address = qint32(next);
    }

    QString hex() const { return CodeGenerator::hexAddress(m_address); }

    void slot(int i)
    {
        using CodeLayout::SlotContent;
        const qint16 chosen = m_choices.weapons[static_cast<std::size_t>(i)];
        const std::optional<double> &standard = m_row.standards[static_cast<std::size_t>(i)];
        // Without a standard weapon only a list without a selection is unchanged.
        if (double(chosen) == standard.value_or(-1.0)) {
            advance(CodeLayout::slotStride);
            return;
        }
        const WeaponRow &weapon = m_data.weapon(chosen);
        const double mine = weapon.flag;
        qint32 at = CodeLayout::lastSlotOffset - CodeLayout::slotStride;
        for (const CodeLayout::SlotLine &line : CodeLayout::slotLines) {
            advance(line.offset - at);
            at = line.offset;
            switch (line.content) {
            case SlotContent::Byte:
                appendLine(line.prefix, u"00",
                           weapon.bytes[static_cast<std::size_t>(line.parameter - WeaponFirstByte)]);
                break;
            case SlotContent::OneFlag:
                if (mine == 1)
                    appendLine(line.prefix, u"3F80");
                break;
            case SlotContent::FlagNumber:
                // Without a standard weapon the flags compare against weapon 0's.
                if (m_data.flagOfWeaponNamed(standard.value_or(0.0)) != mine)
                    appendLine(line.prefix, u"000", CodeGenerator::decimalText(mine));
                break;
            }
        }
    }

    // A slot's line at the running address, straight into the text: nothing in between
    // raises, so the line is there whole.
    void appendLine(const char *prefix, QStringView value, QStringView more = {})
    {
        m_code += QLatin1StringView(prefix);
        m_code += hex();
        m_code += u' ';
        m_code += value;
        m_code += more;
        m_code += crlf;
    }

    void nameLines()
    {
        const QString &name = m_choices.name;
        const qsizetype length = std::max(name.size(), m_choices.setDisplayName.size());
        // Each half goes into the text at once: an overflow between them leaves the first half there.
        static_assert(CodeLayout::nameCharactersPerLine == 2, "a name line holds two characters");
        for (qsizetype k = 0; k < length; k += CodeLayout::nameCharactersPerLine) {
            advance(1);
            m_code += QLatin1StringView(CodeLayout::namePrefix) + hex() + u' '
                      + CharToHex(QStringView(name).mid(k, 1));
            advance(1);
            m_code += CharToHex(QStringView(name).mid(k + 1, 1)) + crlf;
        }
    }

    qint32 address(const QString &text, const QString &what) const
    {
        const HexNumber read = readHexNumber(text);
        if (read.fault == HexNumber::None)
            return read.value;
        const bool tooLarge = read.fault == HexNumber::TooLarge;
        const QString where = u"the %1 of set %2 in %3"_s.arg(what, m_set, fileName());
        QString why;
        if (text.isEmpty())
            why = u"%1 is missing"_s.arg(where);
        else if (tooLarge)
            why = u"%1 does not fit in 32 bits (\"%2\")"_s.arg(where, text);
        else
            why = u"%1 is not hexadecimal (\"%2\")"_s.arg(where, text);
        throw WseError(tooLarge ? WseError::Overflow : WseError::TypeMismatch, why);
    }

    QString fileName() const { return m_data.fileName; }

    const GameDataRows &m_data;
    const SetRow &m_row;
    const CodeChoices &m_choices;
    QString &m_code;
    const QString m_set;
    qint32 m_address = 0;
    QString m_base; // which address of the set the running address starts from
};

} // namespace

void CodeGenerator::create(const GameDataRows &data, const CodeChoices &choices, QString &code)
{
    CodeRun(data, choices, code).run();
}

QString CodeGenerator::createSlot(const GameDataRows &data, const CodeChoices &choices, int slot)
{
    QString code;
    CodeRun(data, choices, code).runSlot(slot);
    return code;
}

QString CodeGenerator::hexAddress(qint32 address)
{
    return QString::number(quint32(address), 16).toUpper();
}

QString CodeGenerator::decimalText(double number)
{
    if (std::floor(number) == number && std::abs(number) < 1e15)
        return QString::number(qint64(number));
    return QString::number(number, 'g', 15);
}
