// ReadFile: one row per syntax rule, what leaves a document untouched, and the 16-bit limits,
// which bytes read from memory meet the same way.
#include "ini/clsini.h"
#include "ini/inireader.h"
#include "ini/wseerror.h"
#include "inifiles.h"
#include "initestaccess.h"

#include <QBuffer>
#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

using namespace Qt::StringLiterals;

// Feeds raw bytes to the INI reader and compares what comes out with an expected text. For a
// table-driven case, Qt Test first calls the function ending in _data to fill the rows, then runs
// the function of the same name once for each row. Some cases go through a clsINI document, which
// is drawn as one line by IniTestAccess::dump; others call IniReader directly to see skipped lines
// and line reports. Files are made in one shared temporary folder, under names that differ from
// case to case.
class tst_IniReader : public QObject
{
    Q_OBJECT
private slots:
    void syntax_data();
    void syntax();
    void linesARewriteWouldDrop_data();
    void linesARewriteWouldDrop();
    void fileNameAsPassed();
    void absentLeavesDocumentUntouched_data();
    void absentLeavesDocumentUntouched();
    void namedPipeIsNotWaitedFor();
    void overflowKeepsWhatWasRead_data();
    void overflowKeepsWhatWasRead();
    void blocksSplitAnywhere_data();
    void blocksSplitAnywhere();

private:
    // Lives as long as the test object. No case may create missing.ini in it, since one row relies
    // on that file being absent.
    QTemporaryDir m_dir;
};

void tst_IniReader::syntax_data()
{
    QTest::addColumn<QByteArray>("file");
    // The section count comes first, then for each section a bar, its name in brackets, its number
    // of value slots and the values, with each parameter in parentheses. So "1|[A]1 x=(1)(2)" is
    // one section A with one value x of two parameters.
    QTest::addColumn<QString>("document"); // as IniTestAccess::dump draws it

    // Classification: the first character decides, before "=" is looked at.
    QTest::addRow("empty file") << QByteArray() << u"0"_s;
    QTest::addRow("remarks and blank lines only") << QByteArray("; [A]\r\n\r\n   \r\n;x=1") << u"0"_s;
    QTest::addRow("remark wins over =") << QByteArray("[A]\r\n;x=1") << u"1|[A]0"_s;
    QTest::addRow("header wins over =") << QByteArray("[A=1]") << u"1|[A=1]0"_s;
    // The blank becomes part of the name, so the dump shows two blanks: its own separator and the
    // one in " ;x".
    QTest::addRow("blank before ; makes no remark") << QByteArray("[A]\r\n ;x=1") << u"1|[A]1  ;x=(1)"_s;
    QTest::addRow("blank before [ makes no header") << QByteArray("[A]\r\n [B]=1") << u"1|[A]1  [B]=(1)"_s;
    // Neither header nor value: the first character is a tab, and there is no "=" to make it a
    // value as in the row above.
    QTest::addRow("tab before [ makes no header") << QByteArray("[A]\r\n\t[B]") << u"1|[A]0"_s;
    QTest::addRow("line without = skipped") << QByteArray("[A]\r\nhello\r\nx=1") << u"1|[A]1 x=(1)"_s;
    QTest::addRow("values before the first header dropped") << QByteArray("x=1\r\n[A]\r\ny=2") << u"1|[A]1 y=(2)"_s;

    // Headers.
    QTest::addRow("name ends at the last ]") << QByteArray("[A]x]; remark") << u"1|[A]x]0"_s;
    // The name runs from after the first bracket to the last "]", so it is "[A]" here, and the
    // dump adds its own pair around it.
    QTest::addRow("brackets inside the name") << QByteArray("[[A]]") << u"1|[[A]]0"_s;
    QTest::addRow("blanks and case kept") << QByteArray("[ My Sec ]") << u"1|[ My Sec ]0"_s;
    // The nameless slot still takes the values that follow, so x lands there and not in a section
    // called A.
    QTest::addRow("header without ] opens a free slot, counted")
        << QByteArray("[A\r\nx=1\r\n[B]") << u"2|[]1 x=(1)|[B]0"_s;
    QTest::addRow("[] opens a free slot") << QByteArray("[]\r\nx=1") << u"1|[]1 x=(1)"_s;
    QTest::addRow("header after header") << QByteArray("[A]\r\n[B]\r\nx=1") << u"2|[A]0|[B]1 x=(1)"_s;
    // Nothing is merged: both x values stay in file order, and [a] becomes a second section
    // although it differs from [A] only in case.
    QTest::addRow("duplicates kept") << QByteArray("[A]\r\nx=1\r\nx=2\r\n[a]") << u"2|[A]2 x=(1) x=(2)|[a]0"_s;

    // Value names.
    QTest::addRow("split at the first =") << QByteArray("[A]\r\nx=a=b") << u"1|[A]1 x=(a=b)"_s;
    QTest::addRow("name keeps its blanks") << QByteArray("[A]\r\n x =1") << u"1|[A]1  x =(1)"_s;
    // The slot has an empty name but keeps its parameter and its position, so y is the second
    // value and the count is 2.
    QTest::addRow("= first gives a free value slot, counted")
        << QByteArray("[A]\r\n=1\r\ny=2") << u"1|[A]2 =(1) y=(2)"_s;

    // The parameter text: cut at ";", trim blanks, cut at tab, split at ",".
    QTest::addRow("cut at ;") << QByteArray("[A]\r\nx=1,2;3,4") << u"1|[A]1 x=(1)(2)"_s;
    // Trimming comes before the split: "  a , b  " becomes "a , b", which splits into "a " and "
    // b".
    QTest::addRow("blanks trimmed at the two ends only")
        << QByteArray("[A]\r\nx=  a , b  ") << u"1|[A]1 x=(a )( b)"_s;
    // The cut leaves "a ", and the trim after it removes the blank; in the other order the blank
    // would stay.
    QTest::addRow("blanks before ; trimmed") << QByteArray("[A]\r\nx=a ;c") << u"1|[A]1 x=(a)"_s;
    // The trim gives "a", blank, tab, "b". The tab cut then leaves "a " with its blank, as no
    // second trim follows.
    QTest::addRow("trim comes before the tab cut") << QByteArray("[A]\r\nx= a \tb") << u"1|[A]1 x=(a )"_s;
    // The trim stops at the tab, so the cut finds it in first place and leaves an empty text.
    QTest::addRow("tab is no blank") << QByteArray("[A]\r\nx=\tb") << u"1|[A]1 x=()"_s;
    QTest::addRow("; before a tab") << QByteArray("[A]\r\nx=a;b\tc") << u"1|[A]1 x=(a)"_s;
    // An empty text still yields one empty parameter, not a value without parameters.
    QTest::addRow("nothing after =") << QByteArray("[A]\r\nx=") << u"1|[A]1 x=()"_s;
    QTest::addRow("only blanks after =") << QByteArray("[A]\r\nx=   ") << u"1|[A]1 x=()"_s;
    QTest::addRow("only a remark after =") << QByteArray("[A]\r\nx=;r") << u"1|[A]1 x=()"_s;
    QTest::addRow("two commas in a row") << QByteArray("[A]\r\nx=a,,b") << u"1|[A]1 x=(a)()(b)"_s;
    QTest::addRow("comma at the end") << QByteArray("[A]\r\nx=a,") << u"1|[A]1 x=(a)()"_s;
    // The number of parameters is the number of commas plus one, even when there is nothing around
    // them.
    QTest::addRow("a lone comma") << QByteArray("[A]\r\nx=,") << u"1|[A]1 x=()()"_s;

    // Line ends and bytes.
    QTest::addRow("lone LF") << QByteArray("[A]\nx=1\ny=2\n") << u"1|[A]2 x=(1) y=(2)"_s;
    QTest::addRow("lone CR") << QByteArray("[A]\rx=1\ry=2\r") << u"1|[A]2 x=(1) y=(2)"_s;
    QTest::addRow("mixed line ends") << QByteArray("[A]\r\nx=1\ny=2\rz=3") << u"1|[A]3 x=(1) y=(2) z=(3)"_s;
    // The first CR ends the header line, and the CR LF after it ends an empty line.
    QTest::addRow("CR CR LF is two line ends") << QByteArray("[A]\r\r\nx=1") << u"1|[A]1 x=(1)"_s;
    QTest::addRow("no final line end") << QByteArray("[A]\r\nx=1") << u"1|[A]1 x=(1)"_s;
    QTest::addRow("UTF-8 byte-order mark skipped") << QByteArray("\xEF\xBB\xBF[A]") << u"1|[A]0"_s;
    // 0x80 becomes the euro sign and 0x9F becomes U+0178, while 0x81, which has no character in
    // Windows-1252, comes through as U+0081.
    QTest::addRow("Windows-1252 bytes") << QByteArray("[\x80\x81]\r\nx=\xE4\x9F")
                                        << u"1|[\u20AC\u0081]1 x=(\u00E4\u0178)"_s;
}

void tst_IniReader::syntax()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, document);

    clsINI ini;
    // Each row writes the same file name again but reads it into a new document, so nothing
    // carries over.
    readBytes(ini, m_dir.filePath(u"syntax.ini"_s), file);
    QCOMPARE(IniTestAccess::dump(ini), document);
}

void tst_IniReader::linesARewriteWouldDrop_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<qint64>("count");
    // Lines count from 1, so 0 here means that no line was skipped.
    QTest::addColumn<qint64>("first"); // its line number
    QTest::addColumn<QString>("text");

    // A remark after a tab, and one behind a value, are not counted as losses either.
    QTest::addRow("remarks and blank lines: none")
        << QByteArray("; a\r\n\r\n  \r\n\t; b\r\n[A]\r\nx=1;c") << qint64(0) << qint64(0) << QString();
    QTest::addRow("blank before ; with = is a value")
        << QByteArray("[A]\r\n ;x=1") << qint64(0) << qint64(0) << QString();
    QTest::addRow("line without =") << QByteArray("[A]\r\nhello") << qint64(1) << qint64(2) << u"hello"_s;
    QTest::addRow("value before the first header") << QByteArray("x=1\r\n[A]") << qint64(1) << qint64(1) << u"x=1"_s;
    // Only the header line counts. The x=1 below it is held in the nameless slot and adds nothing
    // to the count.
    QTest::addRow("header without ]") << QByteArray("[A\r\nx=1") << qint64(1) << qint64(1) << u"[A"_s;
    QTest::addRow("header without a name") << QByteArray("[A]\r\n[]") << qint64(1) << qint64(2) << u"[]"_s;
    QTest::addRow("value without a name") << QByteArray("[A]\r\n=1") << qint64(1) << qint64(2) << u"=1"_s;
    // Unlike the tab before a remark, a tab before a header loses something a caller would miss,
    // so it counts.
    QTest::addRow("tab before a header") << QByteArray("[A]\n\t[B]") << qint64(1) << qint64(2) << u"\t[B]"_s;
    QTest::addRow("every line end counts")
        << QByteArray("[A]\rx=1\n\r\nfoo\r\nbar") << qint64(2) << qint64(4) << u"foo"_s;
}

// What the document does not hold is counted, with the first such line, so that a caller
// can refuse to rewrite the file without it.
void tst_IniReader::linesARewriteWouldDrop()
{
    QFETCH(QByteArray, file);
    QFETCH(qint64, count);
    QFETCH(qint64, first);
    QFETCH(QString, text);
    const IniReader::Outcome read = IniReader::parse(file);
    QCOMPARE(read.skippedLines, count);
    QCOMPARE(read.firstSkipped.number, first);
    QCOMPARE(read.firstSkipped.text, text);
}

void tst_IniReader::fileNameAsPassed()
{
    // The folder must exist for the system to resolve the "sub/.." in the path below.
    QVERIFY(QDir(m_dir.path()).mkpath(u"sub"_s));
    const QString path = m_dir.path() + u"/sub/../remarks.ini"_s;
    clsINI ini;
    readBytes(ini, path, "; nothing usable\r\n");
    // The name is kept in the spelling given, not shortened, and it is set even though the file
    // yields no section.
    QCOMPARE(ini.FileName, path);
    QCOMPARE(IniTestAccess::dump(ini), u"0"_s);
}

void tst_IniReader::absentLeavesDocumentUntouched_data()
{
    QTest::addColumn<QString>("path");
    QTest::addRow("empty path") << QString();
    QTest::addRow("missing file") << m_dir.filePath(u"missing.ini"_s);
    // A folder exists but cannot be read as a file, and it gets the same answer as a missing one.
    QTest::addRow("folder") << m_dir.path();
}

void tst_IniReader::absentLeavesDocumentUntouched()
{
    QFETCH(QString, path);

    clsINI ini;
    // The document gets a name and content beforehand, so that clearing or renaming it on a failed
    // read would show.
    ini.FileName = u"before.ini"_s;
    ini.AddSection(u"Kept"_s);
    ini.AddValue(u"Kept"_s, u"x"_s, {1});
    const QString before = IniTestAccess::dump(ini);
    QCOMPARE(ini.ReadFile(path).status, IniReadResult::Absent);
    QCOMPARE(IniTestAccess::dump(ini), before);
    QCOMPARE(ini.FileName, u"before.ini"_s);
}

void tst_IniReader::namedPipeIsNotWaitedFor()
{
    // Opening a pipe would wait for a writer that never comes.
    const QString fifo = m_dir.filePath(u"pipe.ini"_s);
    if (::mkfifo(QFile::encodeName(fifo).constData(), 0600) != 0)
        QSKIP("cannot make a named pipe here");
    clsINI ini;
    // If the reader opened the pipe, this call would hang instead of failing.
    QCOMPARE(ini.ReadFile(fifo).status, IniReadResult::Absent);
    QCOMPARE(ini.FileName, QString());
}

void tst_IniReader::overflowKeepsWhatWasRead_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<int>("sections");
    QTest::addColumn<int>("valuesInLast");
    QTest::addColumn<QString>("lastValue");

    QByteArray values("[S]\r\n");
    for (int i = 0; i <= 32767; ++i)
        values += QByteArray::number(i) + "=x\r\n";
    // The loop writes names 0 to 32767, one more than fits. The first 32767 are kept, so the last
    // one is 32766.
    QTest::addRow("32768 values") << values << 1 << 32767 << u"32766"_s;

    QByteArray sections;
    for (int i = 0; i <= 32767; ++i)
        sections += '[' + QByteArray::number(i) + "]\r\n";
    // The last section kept has no values, so its last value name is expected to be empty.
    QTest::addRow("32768 sections") << sections << 32767 << 0 << QString();

    QByteArray parameters("[S]\r\nkept=1\r\nlost=");
    // 32767 commas make 32768 parameters, one too many. The value "lost" is dropped whole and
    // "after" is not read, which leaves "kept" as the only value.
    parameters += QByteArray(32767, ',') + "\r\nafter=1\r\n";
    QTest::addRow("32768 parameters") << parameters << 1 << 1 << u"kept"_s;
}

void tst_IniReader::overflowKeepsWhatWasRead()
{
    QFETCH(QByteArray, file);
    QFETCH(int, sections);
    QFETCH(int, valuesInLast);
    QFETCH(QString, lastValue);

    const QString path = m_dir.filePath(u"big.ini"_s);
    writeFile(path, file);
    clsINI ini;
    const IniReadResult read = ini.ReadFile(path);
    // An overflow does not make the read fail: the status stays Read, and the overflow text tells
    // that something is missing.
    QCOMPARE(read.status, IniReadResult::Read);
    QVERIFY2(read.overflow.contains(path) && read.overflow.contains(u"more than 32767"_s), qPrintable(read.overflow));
    QCOMPARE(ini.FileName, path);
    QCOMPARE(ini.GetSectionCount(), qint16(sections));
    const QString last = ini.GetSectionName(qint16(sections - 1));
    QCOMPARE(ini.GetValueCount(last), qint16(valuesInLast));
    // Positions count from 0, so the last is the count less one. For the section without values
    // this asks for position -1, which must give an empty name.
    QCOMPARE(ini.GetValueName(last, qint16(valuesInLast - 1)), lastValue);

    // The same bytes from memory, many blocks of them, read the same; the name given stands
    // for the file, which stays unnamed.
    clsINI inMemory;
    const IniReadResult fromMemory = inMemory.ReadBytes(file, path);
    QCOMPARE(fromMemory.status, IniReadResult::Read);
    QCOMPARE(fromMemory.overflow, read.overflow);
    QCOMPARE(fromMemory.bytes, read.bytes);
    QCOMPARE(IniTestAccess::dump(inMemory), IniTestAccess::dump(ini));
    QVERIFY(inMemory.FileName.isEmpty());
}

namespace {

// Everything a reading gives: the slots, what it skipped and how it classified each line.
QString describe(const IniReader::Outcome &read, const IniLineReport &report)
{
    // Each arg call fills the lowest markers left, so the calls must keep the order of the text.
    QString out = u"utf8 %1, skipped %2 from %3 \"%4\", overflow \"%5\" at %6\n"_s.arg(read.utf8)
                      .arg(read.skippedLines)
                      .arg(read.firstSkipped.number)
                      .arg(read.firstSkipped.text, read.overflow)
                      .arg(report.overflowLine);
    for (const IniSection &section : read.sections) {
        // A nameless slot shows as "[]" with its count, so a lost or extra slot changes the text.
        out += u'[' + section.Name + u']' + QString::number(section.ValueCount);
        for (const IniValue &value : section.Values)
            out += u' ' + value.Name + u'=' + value.Parameters().join(u'|');
        out += u'\n';
    }
    for (const IniLine &line : report.lines)
        out += u"%1 %2 %3 %4;"_s.arg(line.kind).arg(line.cut).arg(line.section).arg(line.value);
    return out;
}

} // namespace

void tst_IniReader::blocksSplitAnywhere_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addRow("CR LF lines") << QByteArray("[A]\r\nx=1,2\r\n;r\r\n\r\ny= 3 ;c\r\nz=\t4\r\n");
    // The LF, LF, CR run is three line ends, as only CR followed by LF forms a pair.
    QTest::addRow("lone CR and LF, no end on the last line") << QByteArray("[A]\rx=1\n\n\r[B]\r\ny=2");
    // Blocks of one or two bytes split the three-byte mark, and they also split the two- and
    // three-byte characters after it.
    QTest::addRow("UTF-8 mark") << QByteArray("\xEF\xBB\xBF[\xC3\x84]\r\n\xC3\xA4=\xE2\x82\xAC\r\n");
    // Two bytes of the mark are followed by "[", so a reader on small blocks cannot decide before
    // it has the third byte.
    QTest::addRow("part of a UTF-8 mark") << QByteArray("\xEF\xBB[A]\r\nx=1");
    QTest::addRow("Windows-1252 text") << QByteArray("[\xC4]\r\n\x80=\x81\x9F\xFF\r\n");
    QTest::addRow("skipped lines") << QByteArray("x=1\r\n[A\r\nhello\r\n[B]\r\n=1");
    QByteArray longLine("[S]\r\nkept=1\r\nlost=");
    // The largest block is 64 bytes, so this line spans more than 500 of them before the limit is
    // passed.
    longLine += QByteArray(32767, ',') + "\r\nafter=1\r\n";
    QTest::addRow("a line past the parameter limit, longer than any block") << longLine;
}

// Reading from a file a block at a time gives what one reading of all its bytes gives,
// wherever the blocks end: inside a line, between the CR and the LF, inside the UTF-8 mark.
void tst_IniReader::blocksSplitAnywhere()
{
    QFETCH(QByteArray, file);

    IniLineReport whole;
    // The report is passed by reference, so describe sees it filled: parse has finished before the
    // body of describe runs.
    const QString expected = describe(IniReader::parse(file, &whole), whole);
    // Size 1 splits every CR LF pair, and 64 holds each of the short rows in one block.
    for (qsizetype block : {1, 2, 3, 4, 5, 7, 64}) {
        // A new buffer for each size starts again at the first byte; a used one would stand at its
        // end.
        QBuffer device(&file);
        QVERIFY(device.open(QIODevice::ReadOnly));
        IniLineReport report;
        const IniReader::Outcome read = IniReader::read(device, file.size(), &report, block);
        QCOMPARE(describe(read, report), expected);
    }
}

QTEST_GUILESS_MAIN(tst_IniReader)
#include "tst_inireader.moc"
