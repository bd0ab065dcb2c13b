// The emulator formats give the emulators the bytes the code means: each format's lines are
// applied as the emulators apply them, over random game data with table and name addresses
// of every alignment, and compared with what the plain code writes.
#include "app/gamedata.h"
#include "codegen/cheatformats.h"
#include "codegen/codegenerator.h"
#include "codegen/gamedatalayout.h"
#include "ini/clsini.h"

#include <QMap>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTest>

using namespace Qt::StringLiterals;
using Format = CheatFormats::Format;
using Bytes = QMap<quint32, quint8>; // game address -> byte

namespace {

constexpr quint32 seed = 20261225;
constexpr int rounds = 1600; // 100 of each pair of table and name alignments
constexpr qsizetype retroArchMostLines = 128;

// One code line, "TTAAAAAA VVVV": type, 24-bit address, value.
struct CodeLine
{
    uint type = 0;
    quint32 address = 0;
    uint value = 0;
};

std::optional<CodeLine> parsed(const QString &line)
{
    static const QRegularExpression form(u"^([0-9A-F]{2})([0-9A-F]{6}) ([0-9A-F]{4})$"_s);
    const QRegularExpressionMatch m = form.match(line);
    if (!m.hasMatch())
        return std::nullopt;
    return CodeLine{m.captured(1).toUInt(nullptr, 16), m.captured(2).toUInt(nullptr, 16),
                    m.captured(3).toUInt(nullptr, 16)};
}

// What the plain code means: an 80 line sets its byte, an 81 line the high byte at its
// address and the low byte at the next.
Bytes meaning(const QList<CodeLine> &lines)
{
    Bytes bytes;
    for (const CodeLine &line : lines) {
        if (line.type == 0x81) {
            bytes[line.address] = quint8(line.value >> 8);
            bytes[line.address + 1] = quint8(line.value);
        } else {
            bytes[line.address] = quint8(line.value);
        }
    }
    return bytes;
}

// What the emulators make of the lines: memory kept as host-order 32-bit words on a
// little-endian host, so a game byte lies at host offset address ^ 3. An 80 line stores
// its byte there; an 81 line is a 16-bit little-endian store at address ^ 2, unaligned
// as it comes.
Bytes emulated(const QList<CodeLine> &lines)
{
    QMap<quint32, quint8> host;
    for (const CodeLine &line : lines) {
        if (line.type == 0x81) {
            host[line.address ^ 2] = quint8(line.value);
            host[(line.address ^ 2) + 1] = quint8(line.value >> 8);
        } else {
            host[line.address ^ 3] = quint8(line.value);
        }
    }
    Bytes bytes;
    for (auto it = host.cbegin(); it != host.cend(); ++it)
        bytes[it.key() ^ 3] = it.value();
    return bytes;
}

// A format's text as its reader takes it: the cheats' code lines, in order.
struct Read
{
    QList<QStringList> cheats;
    QStringList lines() const
    {
        QStringList all;
        for (const QStringList &cheat : cheats)
            all += cheat;
        return all;
    }
};

Read readBack(Format format, const QString &text)
{
    Read read;
    static const QRegularExpression retroArchCode(u"^cheat[0-9]+_code = \"(.*)\"$"_s);
    for (const QString &line : text.split(u'\n')) {
        if (format == Format::Plain) {
            const QString trimmed = line.trimmed();
            if (trimmed.startsWith(u'"') || read.cheats.isEmpty())
                read.cheats.append(QStringList());
            if (!trimmed.isEmpty() && !trimmed.startsWith(u'"'))
                read.cheats.last().append(trimmed);
        } else if (format == Format::RetroArch) {
            if (const QRegularExpressionMatch m = retroArchCode.match(line); m.hasMatch())
                read.cheats.append(m.captured(1).split(u'+'));
        } else if (format == Format::Project64) {
            if (line.startsWith(u'$'))
                read.cheats.append(QStringList());
            else if (!line.isEmpty())
                read.cheats.last().append(line);
        } else {
            if (line.startsWith(u" cn "_s))
                read.cheats.append(QStringList());
            else if (line.startsWith(u"  "_s))
                read.cheats.last().append(line.mid(2));
        }
    }
    return read;
}

QString hex(quint32 value)
{
    return QString::number(value, 16).toUpper();
}

QString randomText(QRandomGenerator &random, int length)
{
    QString text;
    for (int k = 0; k < length; ++k)
        text += QChar(char16_t(random.bounded(0x20, 0x7F)));
    return text;
}

// An address of five hex digits with the given remainder mod 4, leaving `size` bytes below FFFFF.
quint32 addressAt(QRandomGenerator &random, uint remainder, quint32 size)
{
    return (random.bounded(0x10000u, 0xFFFFFu - size) & ~3u) + remainder;
}

// One round's game data and choices.
struct Round
{
    clsINI data;
    CodeChoices choices;
};

void makeRound(QRandomGenerator &random, int round, Round &made)
{
    using namespace GameDataLayout;
    const int weapons = random.bounded(2, 12);
    const int sets = random.bounded(1, 5);
    const auto chosen = qint16(random.bounded(sets));
    made.data.AddSection(setsSection());
    made.data.AddSection(weaponsSection());
    for (int s = 0; s < sets; ++s) {
        // Every fifth round the chosen set has a name limit as large as a maintainer may give.
        const int limit = s == chosen && round % 5 == 4 ? 400 : random.bounded(0, 13);
        const QString display = randomText(random, random.bounded(0, 14));
        const quint32 table = addressAt(random, uint(round) % 4, 192);
        const quint32 name = addressAt(random, uint(round) / 4 % 4, 402);
        IniParameterList set{display, hex(table), hex(name), limit};
        for (int slot = 0; slot < SlotCount; ++slot)
            set.append(random.bounded(weapons));
        made.data.AddValue(setsSection(), QString::number(s), set);
        if (s == chosen) {
            made.choices.set = chosen;
            made.choices.setDisplayName = display;
            made.choices.name = randomText(random, random.bounded(0, (limit == 0 ? 14 : limit) + 1));
        }
    }
    for (int w = 0; w < weapons; ++w) {
        IniParameterList weapon{u"W%1"_s.arg(w)};
        for (int b = 0; b < 4; ++b)
            weapon.append(hex(random.bounded(256u)).rightJustified(2, u'0'));
        weapon.append(random.bounded(3)); // flag 1 writes the 16-bit line
        made.data.AddValue(weaponsSection(), QString::number(w), weapon);
    }
    for (qint16 &w : made.choices.weapons)
        w = qint16(random.bounded(weapons));
    made.choices.threeParts = random.bounded(2) == 1;
}

QList<CodeLine> codeLines(const QStringList &lines, const QString &where)
{
    QList<CodeLine> parsedLines;
    for (const QString &line : lines) {
        const std::optional<CodeLine> one = parsed(line);
        if (!one)
            qFatal("%s: \"%s\" is no code line", qPrintable(where), qPrintable(line));
        parsedLines.append(*one);
    }
    return parsedLines;
}

QString describe(const Bytes &bytes)
{
    QStringList shown;
    for (auto it = bytes.cbegin(); it != bytes.cend(); ++it)
        shown.append(u"%1=%2"_s.arg(hex(it.key()), hex(it.value())));
    return shown.join(u' ');
}

} // namespace

class tst_EmulatorBytes : public QObject
{
    Q_OBJECT
private slots:
    void workedExampleAtAnOddAddress_data();
    void workedExampleAtAnOddAddress();
    void everyFormatWritesWhatTheCodeMeans();
};

// The check can fail: the code lines as they stand, given to an emulator, write other bytes.
void tst_EmulatorBytes::workedExampleAtAnOddAddress_data()
{
    QTest::addColumn<Format>("format");
    for (const Format format : {Format::RetroArch, Format::Project64, Format::Mupen64Plus})
        QTest::addRow("%s", qPrintable(CheatFormats::name(format))) << format;
}

void tst_EmulatorBytes::workedExampleAtAnOddAddress()
{
    QFETCH(Format, format);
    const QString code = u"\"Demo\"\r\n80012358 0003\r\n8001235C 0001\r\n8101235D 3F80\r\n80012364 0030"_s;
    const Bytes meant = meaning(codeLines(readBack(Format::Plain, code).lines(), u"plain"_s));
    QCOMPARE(meant.value(0x1235C), quint8(0x01));
    QCOMPARE(meant.value(0x1235D), quint8(0x3F));
    QCOMPARE(meant.value(0x1235E), quint8(0x80));

    // Before: the emulators write 80 over 1235C and 3F at 12363, and never 1235D or 1235E.
    const Bytes old = emulated(codeLines(readBack(Format::Plain, code).lines(), u"plain"_s));
    QVERIFY(old != meant);
    QCOMPARE(old.value(0x1235C), quint8(0x80));
    QCOMPARE(old.value(0x12363), quint8(0x3F));
    QVERIFY(!old.contains(0x1235D) && !old.contains(0x1235E));

    const QString text = CheatFormats::render(format, code);
    QCOMPARE(emulated(codeLines(readBack(format, text).lines(), text)), meant);
}

void tst_EmulatorBytes::everyFormatWritesWhatTheCodeMeans()
{
    QRandomGenerator random(seed);
    const QList<Format> emulatorFormats{Format::RetroArch, Format::Project64, Format::Mupen64Plus};
    QMap<Format, int> applied;
    qint64 bytesCompared = 0;
    int oldWrong = 0;
    int splitCodes = 0;
    for (int round = 0; round < rounds; ++round) {
        Round made;
        makeRound(random, round, made);
        QString code;
        CodeGenerator::create(GameData::rowsOf(made.data), made.choices, code);
        const QString where = u"seed %1, round %2"_s.arg(seed).arg(round);
        const QList<CodeLine> plain = codeLines(readBack(Format::Plain, code).lines(), where);
        const Bytes meant = meaning(plain);
        oldWrong += emulated(plain) != meant;

        for (const Format format : emulatorFormats) {
            const QString text = CheatFormats::render(format, code);
            const Read read = readBack(format, text);
            const QString at = where + u", "_s + CheatFormats::name(format);
            const Bytes written = emulated(codeLines(read.lines(), at));
            QVERIFY2(written == meant, qPrintable(u"%1: the emulator writes\n%2\nwhere the code means\n%3\n%4"_s
                                                      .arg(at, describe(written), describe(meant), code)));
            if (format == Format::RetroArch) {
                for (const QStringList &cheat : read.cheats)
                    QVERIFY2(cheat.size() <= retroArchMostLines,
                             qPrintable(u"%1: a cheat of %2 lines"_s.arg(at).arg(cheat.size())));
                splitCodes += read.cheats.size() > CheatFormats::cheats(code).size();
            }
            ++applied[format];
            Bytes touched = meant;
            touched.insert(written);
            bytesCompared += touched.size();
        }
    }
    QVERIFY2(splitCodes > 0, "no code was long enough to split: the 128-line limit went untried");
    QVERIFY2(oldWrong > 0, "no code had a 16-bit line at an odd address");
    qInfo("seed %u: %d codes applied per format (RetroArch %d, Project64 %d, mupen64plus %d), %lld bytes "
          "compared; %d RetroArch codes split; the lines as they stand would have written other bytes in %d",
          seed, rounds, applied[Format::RetroArch], applied[Format::Project64], applied[Format::Mupen64Plus],
          bytesCompared, splitCodes, oldWrong);
}

QTEST_GUILESS_MAIN(tst_EmulatorBytes)
#include "tst_emulatorbytes.moc"
