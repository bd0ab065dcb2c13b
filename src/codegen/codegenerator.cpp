#include "codegen/codegenerator.h"

#include "codegen/codelayout.h"
#include "codegen/gamedatalayout.h"
#include "codegen/gamedatarows.h"
#include "codegen/hexcodes.h"
#include "ini/wseerror.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <iterator>
#include <limits>

using namespace Qt::StringLiterals;

using namespace GameDataLayout;

namespace {

constexpr QStringView crlf = u"\r\n";

// Room for a whole code with a name of a few dozen characters, and for one slot, so that
// the text grows in one step.
constexpr qsizetype mostCharacters = 1024;
constexpr qsizetype mostSlotCharacters = 128;

// Hex(A) as hexAddress writes it, into `out` (room for 8 digits); returns the digits
// written. Written in place, front to back: every line of every code made passes here.
qsizetype writeHex(char16_t *out, quint32 value)
{
    const int digits = std::max(1, int(std::bit_width(value) + 3) / 4);
    for (int k = digits - 1; k >= 0; --k, value >>= 4)
        out[k] = hexDigit(value);
    return digits;
}

// Whether decimalText writes the number as a whole number: its digits, "-" before them below 0.
bool isWhole(double number)
{
    return std::floor(number) == number && std::abs(number) < 1e15;
}

// One run of the action: the running address and the text it grows.
class CodeRun
{
public:
    CodeRun(const GameDataRows &data, const CodeChoices &choices, QString &code)
        : m_data(data), m_row(data.set(choices.set)), m_choices(choices), m_code(code)
    {
    }

    void run()
    {
        makeRoom(mostCharacters);
        written([this] { code(); });
        m_code.chop(2);
    }

    void runSlot(int i)
    {
        makeRoom(mostSlotCharacters);
        written([this, i] { slotAlone(i); });
    }

private:
    // Runs `lines` and writes what it gathered into the code, before an error too: the code
    // then keeps exactly the lines made so far.
    template <typename Lines>
    void written(Lines lines)
    {
        try {
            lines();
        } catch (...) {
            flush();
            throw;
        }
        flush();
    }

    void code()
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
    }

    void slotAlone(int i)
    {
        m_base = u"table address"_s;
        m_address = address(m_row.tableAddress, m_base);
        // Where run() stands before slot i.
        advance(CodeLayout::lastSlotOffset - CodeLayout::slotStride);
        advance(qint32(i) * CodeLayout::slotStride);
        slot(i);
    }

    // Qt 6.4's reserve() allocates anew when asked for exactly the room a text has, as a
    // text kept for its room (the code reader's) is asked every time: only a text short of
    // room grows.
    void makeRoom(qsizetype characters)
    {
        if (m_code.capacity() - m_code.size() < characters)
            m_code.reserve(m_code.size() + characters);
    }

    void header(int part)
    {
        write(u"\"");
        write(m_choices.name);
        if (part != 0) {
            const char16_t number[] = {u' ', u'-', u' ', char16_t(u'0' + part), u'/', u'3'};
            write(QStringView(number, std::size(number)));
        }
        write(u"\"");
        endLine();
    }

    // The room for `characters` more in the text on its way into the code (at most
    // lineRoom), which goes in when it is full.
    char16_t *room(qsizetype characters)
    {
        if (qsizetype(std::size(m_pending)) - m_pendingSize < characters)
            flush();
        return m_pending + m_pendingSize;
    }

    void write(QStringView text)
    {
        if (text.size() > lineRoom) {
            flush();
            m_code += text;
            return;
        }
        m_pendingSize = std::copy_n(text.utf16(), text.size(), room(text.size())) - m_pending;
    }

    void flush()
    {
        m_code += QStringView(m_pending, m_pendingSize);
        m_pendingSize = 0;
    }

    void advance(qint32 by)
    {
        const qint64 next = qint64(m_address) + by;
        if (next < std::numeric_limits<qint32>::min() || next > std::numeric_limits<qint32>::max()) {
            throw WseError(WseError::Overflow,
                           u"the addresses counted from the %1 of set %2 in %3 pass the 32-bit range"_s
                               .arg(m_base, setNumber(), fileName()));
        }
        m_address = qint32(next);
    }

    // A whole line, written in place into the text on its way into the code (a value too
    // long for a line's room goes in on its own).
    void putLine(const char *prefix, QStringView valueStart, QStringView value = {})
    {
        char16_t *const line = room(lineRoom);
        qsizetype size = lineStart(line, prefix);
        Q_ASSERT(size + valueStart.size() <= lineRoom);
        size = std::copy_n(valueStart.utf16(), valueStart.size(), line + size) - line;
        if (size + value.size() + crlf.size() > lineRoom) {
            m_pendingSize += size;
            write(value);
            endLine();
            return;
        }
        size = std::copy_n(value.utf16(), value.size(), line + size) - line;
        size = std::copy_n(crlf.utf16(), crlf.size(), line + size) - line;
        m_pendingSize += size;
    }

    // The flag number as decimalText writes it; a whole number (as nearly every flag is)
    // is written in place, without a text of its own.
    void putFlagNumber(const char *prefix, double number)
    {
        if (!isWhole(number)) {
            putLine(prefix, u"000", CodeGenerator::decimalText(number));
            return;
        }
        char digits[24];
        const char *const end = std::to_chars(std::begin(digits), std::end(digits), qint64(number)).ptr;
        char16_t wide[std::size(digits)];
        char16_t *const wideEnd = std::transform(std::cbegin(digits), end, wide, [](char c) { return char16_t(c); });
        putLine(prefix, u"000", QStringView(wide, wideEnd));
    }

    // The address field and its blank; returns the characters written (at most 12).
    qsizetype lineStart(char16_t *out, const char *prefix) const
    {
        qsizetype size = 0;
        for (; prefix[size] != '\0'; ++size)
            out[size] = char16_t(prefix[size]);
        size += writeHex(out + size, quint32(m_address));
        out[size++] = u' ';
        return size;
    }

    void endLine() { write(crlf); }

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
                putLine(line.prefix, u"00", weapon.bytes[static_cast<std::size_t>(line.parameter - WeaponFirstByte)]);
                break;
            case SlotContent::OneFlag:
                if (mine == 1)
                    putLine(line.prefix, u"3F80");
                break;
            case SlotContent::FlagNumber:
                // Without a standard weapon the flags compare against weapon 0's.
                if (m_data.flagOfWeaponNamed(standard.value_or(0.0)) != mine)
                    putFlagNumber(line.prefix, mine);
                break;
            }
        }
    }

    void nameLines()
    {
        const QString &name = m_choices.name;
        const qsizetype length = std::max(name.size(), m_choices.setDisplayName.size());
        // Each half is written as soon as it is made: an overflow between them leaves the
        // first half in the code.
        static_assert(CodeLayout::nameCharactersPerLine == 2, "a name line holds two characters");
        for (qsizetype k = 0; k < length; k += CodeLayout::nameCharactersPerLine) {
            advance(1);
            char16_t *const first = room(lineRoom);
            const qsizetype size = lineStart(first, CodeLayout::namePrefix);
            writeCharHex(first + size, QStringView(name).mid(k, 1));
            m_pendingSize += size + 2;
            advance(1);
            char16_t *const second = room(4);
            writeCharHex(second, QStringView(name).mid(k + 1, 1));
            std::copy_n(crlf.utf16(), crlf.size(), second + 2);
            m_pendingSize += 4;
        }
    }

    qint32 address(const QString &text, const QString &what) const
    {
        const HexNumber read = readHexNumber(text);
        if (read.fault == HexNumber::None)
            return read.value;
        const bool tooLarge = read.fault == HexNumber::TooLarge;
        const QString where = u"the %1 of set %2 in %3"_s.arg(what, setNumber(), fileName());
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
    QString setNumber() const { return QString::number(m_choices.set); }

    const GameDataRows &m_data;
    const SetRow &m_row;
    const CodeChoices &m_choices;
    QString &m_code;
    qint32 m_address = 0;
    QString m_base; // which address of the set the running address starts from
    // The text made, on its way into the code: it goes in with one append for many lines,
    // as a code is made again for every cheat read, and a slot for every weapon tried in
    // it (an append of each line cost more than making it).
    static constexpr qsizetype lineRoom = 32;
    char16_t m_pending[16 * lineRoom];
    qsizetype m_pendingSize = 0;
};

} // namespace

void CodeGenerator::create(const GameDataRows &data, const CodeChoices &choices, QString &code)
{
    CodeRun(data, choices, code).run();
}

void CodeGenerator::createSlot(const GameDataRows &data, const CodeChoices &choices, int slot, QString &code)
{
    CodeRun(data, choices, code).runSlot(slot);
}

QString CodeGenerator::hexAddress(qint32 address)
{
    char16_t digits[8];
    return QString(reinterpret_cast<const QChar *>(digits), writeHex(digits, quint32(address)));
}

QString CodeGenerator::decimalText(double number)
{
    if (isWhole(number))
        return QString::number(qint64(number));
    return QString::number(number, 'g', 15);
}
