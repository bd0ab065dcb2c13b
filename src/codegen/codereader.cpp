#include "codereader.h"

#include "clsini.h"
#include "codegenerator.h"
#include "codelayout.h"
#include "hexcodes.h"
#include "lineends.h"
#include "wseerror.h"

#include <QRegularExpression>

#include <optional>

using namespace GameDataLayout;
using namespace Qt::StringLiterals;

namespace {

// One line of a code: its place in the text and its two fields as Create Code writes them.
struct CodeLine
{
    int number = 0;
    QString prefix; // the address field's first three digits
    qint64 address = 0;
    QString value; // four hex digits
    QString text() const { return prefix + CodeGenerator::hexAddress(qint32(address)) + u' ' + value; }
};

// A cheat as a form holds it: a name and the code lines under it.
struct Cheat
{
    QString name;
    int line = 0;
    QList<CodeLine> lines;
    bool threeParts = false;
};

struct NumberedLine
{
    int number;
    QString text;
};

QList<NumberedLine> numberedLines(const QString &text)
{
    const QString unified = LineEnds::unified(text);
    QList<NumberedLine> lines;
    int number = 0;
    for (const QString &line : unified.split(u'\n'))
        lines.append({++number, line});
    return lines;
}

bool isHex(QStringView text)
{
    for (const QChar c : text) {
        if (!c.isDigit() && !(c.toUpper() >= u'A' && c.toUpper() <= u'F'))
            return false;
    }
    return !text.isEmpty();
}

// "80012340 0003" in any case, with any blanks around and between the fields.
std::optional<CodeLine> codeLine(const QString &raw, int number)
{
    const QStringList fields = raw.simplified().split(u' ');
    if (fields.size() != 2 || fields[0].size() < 4 || fields[0].size() > 8 || fields[1].size() != 4
        || !isHex(fields[0]) || !isHex(fields[1]))
        return std::nullopt;
    CodeLine line;
    line.number = number;
    line.prefix = fields[0].left(3).toUpper();
    line.address = fields[0].mid(3).toLongLong(nullptr, 16);
    line.value = fields[1].toUpper();
    return line;
}

QString unquoted(QString text)
{
    text = text.trimmed();
    if (text.size() >= 2 && text.startsWith(u'"') && text.endsWith(u'"'))
        return text.mid(1, text.size() - 2);
    return text;
}

enum class Form { Plain, RetroArch, Project64, Mupen64Plus };

Form formOf(const QList<NumberedLine> &lines)
{
    static const QRegularExpression retroArch(u"^\\s*cheat\\d+_code\\s*="_s);
    static const QRegularExpression mupen(u"^\\s*cn\\s"_s);
    for (const NumberedLine &line : lines) {
        if (retroArch.match(line.text).hasMatch())
            return Form::RetroArch;
    }
    for (const NumberedLine &line : lines) {
        if (line.text.trimmed().startsWith(u'$'))
            return Form::Project64;
        if (mupen.match(line.text).hasMatch())
            return Form::Mupen64Plus;
    }
    return Form::Plain;
}

// Plain text: every non-empty line is a header or a code line.
QList<Cheat> plainCheats(const QList<NumberedLine> &lines, QList<CodeReader::Problem> &problems)
{
    QList<Cheat> cheats;
    for (const NumberedLine &line : lines) {
        const QString trimmed = line.text.trimmed();
        if (trimmed.isEmpty())
            continue;
        if (trimmed.size() >= 2 && trimmed.startsWith(u'"') && trimmed.endsWith(u'"')) {
            cheats.append({unquoted(trimmed), line.number, {}, false});
        } else if (const std::optional<CodeLine> code = codeLine(trimmed, line.number)) {
            if (cheats.isEmpty())
                cheats.append({QString(), line.number, {}, false});
            cheats.last().lines.append(*code);
        } else {
            problems.append({line.number,
                             u"line %1 is neither a header nor a code line (\"%2\")"_s.arg(line.number).arg(trimmed)});
        }
    }
    return cheats;
}

// A cheat starts at a line `starts` matches (its name captured) and takes the code lines
// after it; every other line of an emulator's file belongs to no cheat of ours.
QList<Cheat> listedCheats(const QList<NumberedLine> &lines, const QRegularExpression &starts)
{
    QList<Cheat> cheats;
    bool inCheat = false;
    for (const NumberedLine &line : lines) {
        if (const QRegularExpressionMatch m = starts.match(line.text); m.hasMatch()) {
            cheats.append({m.captured(1).trimmed(), line.number, {}, false});
            inCheat = true;
        } else if (const std::optional<CodeLine> code = codeLine(line.text, line.number); code && inCheat) {
            cheats.last().lines.append(*code);
        } else if (line.text.trimmed().isEmpty()) {
            inCheat = false;
        }
    }
    return cheats;
}

QList<Cheat> retroArchCheats(const QList<NumberedLine> &lines)
{
    static const QRegularExpression entry(u"^\\s*cheat(\\d+)_(desc|code)\\s*=\\s*(.*)$"_s);
    QMap<int, Cheat> byIndex;
    for (const NumberedLine &line : lines) {
        const QRegularExpressionMatch m = entry.match(line.text);
        if (!m.hasMatch())
            continue;
        Cheat &cheat = byIndex[m.captured(1).toInt()];
        if (m.captured(2) == u"desc") {
            cheat.name = unquoted(m.captured(3));
            cheat.line = line.number;
            continue;
        }
        if (cheat.line == 0)
            cheat.line = line.number;
        for (const QString &piece : unquoted(m.captured(3)).split(u'+')) {
            if (const std::optional<CodeLine> code = codeLine(piece, line.number))
                cheat.lines.append(*code);
        }
    }
    return byIndex.values();
}

// The parts " - 1/3", " - 2/3" and " - 3/3" of one name, in order, are one code; a part
// without lines may be missing in an emulator's file.
QList<Cheat> joinedParts(const QList<Cheat> &cheats)
{
    static const QRegularExpression part(u"^(.*) - ([123])/3$"_s);
    QList<Cheat> joined;
    int lastPart = 0;
    for (const Cheat &cheat : cheats) {
        const QRegularExpressionMatch m = part.match(cheat.name);
        const int k = m.hasMatch() ? m.captured(2).toInt() : 0;
        const bool continues = k > lastPart && lastPart > 0 && !joined.isEmpty() && joined.last().threeParts
                               && joined.last().name == m.captured(1);
        if (continues) {
            joined.last().lines += cheat.lines;
        } else {
            joined.append(cheat);
            if (k > 0) {
                joined.last().name = m.captured(1);
                joined.last().threeParts = true;
            }
        }
        lastPart = k;
    }
    return joined;
}

class Decoder
{
public:
    explicit Decoder(const clsINI &data) : m_data(data), m_weapons(data.GetValueCount(weaponsSection())) {}

    // The code, or the problem of the set it writes to; nullopt in `found` for a cheat
    // that writes to no set.
    bool decode(const Cheat &cheat, CodeReader::Code &found, std::optional<CodeReader::Problem> &problem) const
    {
        const qint16 sets = m_data.SectionExists(setsSection()) ? m_data.GetValueCount(setsSection()) : qint16(0);
        for (qint16 set = 0; set < sets; ++set) {
            if (!writesTo(cheat, set))
                continue;
            std::optional<CodeReader::Problem> why;
            if (read(cheat, set, found, why))
                return true;
            if (!problem)
                problem = why;
        }
        return false;
    }

private:
    std::optional<qint64> address(qint16 set, qint16 parameter) const
    {
        try {
            return HexToLong(m_data.INIGet(setsSection(), QString::number(set), parameter));
        } catch (const WseError &) {
            return std::nullopt;
        }
    }

    bool writesTo(const Cheat &cheat, qint16 set) const
    {
        const std::optional<qint64> table = address(set, SetTableAddress);
        const std::optional<qint64> name = address(set, SetNameAddress);
        for (const CodeLine &line : cheat.lines) {
            const bool named = line.prefix == QLatin1StringView(CodeLayout::namePrefix);
            if (named && name && line.address == *name)
                return true;
            if (!named && table && line.address >= *table && line.address < *table + CodeLayout::tableBytes)
                return true;
        }
        return false;
    }

    bool read(const Cheat &cheat, qint16 set, CodeReader::Code &found, std::optional<CodeReader::Problem> &why) const
    {
        CodeReader::Code code;
        code.set = set;
        code.threeParts = cheat.threeParts;
        code.line = cheat.line;
        const qint64 table = *address(set, SetTableAddress);
        QString name;
        bool ended = false;
        for (const CodeLine &line : cheat.lines) {
            if (line.prefix != QLatin1StringView(CodeLayout::namePrefix))
                continue;
            for (int half = 0; half < 2 && !ended; ++half) {
                const int byte = line.value.mid(half * 2, 2).toInt(nullptr, 16);
                ended = byte == 0; // a character the table does not hold was written as 00 too
                if (!ended)
                    name += QChar(byte);
            }
        }
        code.name = name;
        for (int slot = 0; slot < SlotCount; ++slot) {
            QList<CodeLine> lines;
            for (const CodeLine &line : cheat.lines) {
                const qint64 start = table + qint64(slot) * CodeLayout::slotStride;
                if (line.prefix != QLatin1StringView(CodeLayout::namePrefix) && line.address >= start
                    && line.address < start + CodeLayout::slotStride)
                    lines.append(line);
            }
            const std::optional<qint16> weapon = lines.isEmpty() ? standard(set, slot) : weaponOf(set, slot, lines);
            if (!weapon) {
                why = CodeReader::Problem{lines.first().number,
                                          u"line %1: the lines of slot %2 match no weapon of the game data"_s
                                              .arg(lines.first().number)
                                              .arg(slot + 1)};
                return false;
            }
            code.weapons[size_t(slot)] = *weapon;
        }
        if (!madeAgain(cheat, code, why))
            return false;
        found = code;
        return true;
    }

    std::optional<qint16> standard(qint16 set, int slot) const
    {
        const double w = m_data.INIGetNumber(setsSection(), QString::number(set), qint16(SetFirstStandard + slot),
                                             -1.0);
        if (w < -1 || w >= m_weapons || w != double(qint16(w)))
            return qint16(-1);
        return qint16(w);
    }

    // The lowest weapon whose bytes the slot's byte lines hold. When none holds them all,
    // the lowest whose first byte they hold, so that the check against Create Code names the
    // line that differs; the check settles the rest either way.
    std::optional<qint16> weaponOf(qint16 set, int slot, const QList<CodeLine> &lines) const
    {
        const qint64 start = *address(set, SetTableAddress) + qint64(slot) * CodeLayout::slotStride;
        std::optional<qint16> nearest;
        for (qint16 w = 0; w < m_weapons; ++w) {
            int same = 0;
            int bytes = 0;
            for (const CodeLayout::SlotLine &layout : CodeLayout::slotLines) {
                if (layout.content != CodeLayout::SlotContent::Byte)
                    continue;
                const QString byte = m_data.INIGet(weaponsSection(), QString::number(w), layout.parameter, u"00"_s);
                const auto at = std::find_if(lines.begin(), lines.end(),
                                             [&](const CodeLine &l) { return l.address == start + layout.offset; });
                const bool held = at != lines.end() && at->value == (u"00"_s + byte).toUpper();
                same += held;
                if (bytes++ == 0 && held && !nearest)
                    nearest = w;
            }
            if (same == bytes)
                return w;
        }
        return nearest;
    }

    // Strict: Create Code, given what was read, must make exactly these lines again.
    bool madeAgain(const Cheat &cheat, const CodeReader::Code &code, std::optional<CodeReader::Problem> &why) const
    {
        QString made;
        try {
            CodeGenerator::create(m_data, CodeReader::choices(m_data, code), made);
        } catch (const WseError &e) {
            why = CodeReader::Problem{
                cheat.line, u"line %1: the code cannot be made again: %2"_s.arg(cheat.line).arg(e.describe())};
            return false;
        }
        QStringList expected;
        for (const NumberedLine &line : numberedLines(made)) {
            if (const std::optional<CodeLine> l = codeLine(line.text, 0))
                expected.append(l->text());
        }
        for (qsizetype i = 0; i < qMax(expected.size(), cheat.lines.size()); ++i) {
            if (i >= cheat.lines.size()) {
                const int last = cheat.lines.isEmpty() ? cheat.line : cheat.lines.last().number;
                why = CodeReader::Problem{
                    last, u"line %1: the code ends here, short of its line \"%2\""_s.arg(last).arg(expected[i])};
                return false;
            }
            if (i >= expected.size() || cheat.lines[i].text() != expected[i]) {
                const int at = cheat.lines[i].number;
                why = CodeReader::Problem{
                    at, i >= expected.size()
                            ? u"line %1 (\"%2\") is more than the code of set %3 holds"_s.arg(at)
                                  .arg(cheat.lines[i].text())
                                  .arg(code.set)
                            : u"line %1 (\"%2\") is not what the code of set %3 holds there (\"%4\")"_s.arg(at)
                                  .arg(cheat.lines[i].text())
                                  .arg(code.set)
                                  .arg(expected[i])};
                return false;
            }
        }
        return true;
    }

    const clsINI &m_data;
    const qint16 m_weapons;
};

} // namespace

CodeChoices CodeReader::choices(const clsINI &data, const Code &code)
{
    CodeChoices c;
    c.set = code.set;
    c.setDisplayName = data.INIGet(setsSection(), QString::number(code.set), SetDisplayName);
    c.name = code.name;
    c.weapons = code.weapons;
    c.threeParts = code.threeParts;
    return c;
}

CodeReader::Result CodeReader::read(const clsINI &data, const QString &text)
{
    Result result;
    const QList<NumberedLine> lines = numberedLines(text);
    const Form form = formOf(lines);
    QList<Cheat> cheats;
    switch (form) {
    case Form::Plain:
        cheats = plainCheats(lines, result.problems);
        break;
    case Form::RetroArch:
        cheats = retroArchCheats(lines);
        break;
    case Form::Project64:
        cheats = listedCheats(lines, QRegularExpression(u"^\\s*\\$(.*)$"_s));
        break;
    case Form::Mupen64Plus:
        cheats = listedCheats(lines, QRegularExpression(u"^\\s*cn\\s(.*)$"_s));
        break;
    }
    const Decoder decoder(data);
    for (const Cheat &cheat : joinedParts(cheats)) {
        Code code;
        std::optional<Problem> problem;
        if (decoder.decode(cheat, code, problem))
            result.codes.append(code);
        else if (problem)
            result.problems.append(*problem);
        else if (form == Form::Plain)
            result.problems.append({cheat.line,
                                    u"line %1: the code \"%2\" writes to no set of the game data"_s.arg(cheat.line)
                                        .arg(cheat.name)});
    }
    std::stable_sort(result.problems.begin(), result.problems.end(),
                     [](const Problem &a, const Problem &b) { return a.line < b.line; });
    return result;
}
