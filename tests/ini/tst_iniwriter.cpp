// WriteToFile: the exact bytes, and bytes and documents surviving a read back.
#include "ini/clsini.h"
#include "ini/windows1252.h"
#include "inifiles.h"
#include "initestaccess.h"
#include "twosections.h"

#include <QTemporaryDir>
#include <QTest>

#include <functional>

using namespace Qt::StringLiterals;

using Build = std::function<void(clsINI &)>;
Q_DECLARE_METATYPE(Build)

class tst_IniWriter : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test runs each _data slot before the test of the same name, then calls that test once for
    // each row it added.
    void exactBytes_data();
    void exactBytes();
    void everyByteWritesBack();
    void readWriteRead_data();
    void readWriteRead();
    void editsOfAReadDocument_data();
    void editsOfAReadDocument();

private:
    QTemporaryDir m_dir;
};

namespace {

// Gives a step that fills the document from these file bytes. Path and bytes are captured by value
// because the step runs in exactBytes, after the data function and its locals are gone.
Build reading(const QString &path, const QByteArray &bytes)
{
    return [path, bytes](clsINI &ini) { readBytes(ini, path, bytes); };
}

} // namespace

void tst_IniWriter::exactBytes_data()
{
    QTest::addColumn<Build>("build");
    QTest::addColumn<QByteArray>("bytes");
    const QString in = m_dir.filePath(u"in.ini"_s);

    QTest::addRow("new document") << Build([](clsINI &) {}) << QByteArray();
    QTest::addRow("free slots only") << Build([](clsINI &ini) { ini.NewINI(); }) << QByteArray();
    QTest::addRow("no line end after the last parameter") << Build([](clsINI &ini) {
        ini.AddSection(A);
        ini.AddValue(A, u"x"_s, {1, 2});
    }) << QByteArray("[A]\r\nx=1,2");
    // The header brings its own line end even where nothing follows; only value lines depend on
    // what comes after.
    QTest::addRow("named section without values")
        << Build([](clsINI &ini) { ini.AddSection(A); }) << QByteArray("[A]\r\n");
    QTest::addRow("sections read without values") << reading(in, "[A]\r\n[B]") << QByteArray("[A]\r\n\r\n[B]\r\n");
    QTest::addRow("separator between sections") << Build(twoSections) << QByteArray("[A]\r\nx=1\r\n\r\n[B]\r\ny=2");
    // B keeps slot 1 after A is deleted, and a section beyond slot 0 gets a separator whether or
    // not anything was written before it.
    QTest::addRow("free slot 0 gives a leading empty line") << Build([](clsINI &ini) {
        twoSections(ini);
        ini.DelSection(A);
    }) << QByteArray("\r\n[B]\r\ny=2");
    QTest::addRow("last section slot free") << Build([](clsINI &ini) {
        twoSections(ini);
        ini.DelSection(u"B"_s);
    }) << QByteArray("[A]\r\nx=1\r\n");
    // Deleting z frees its slot without removing it, so y is not in the last slot and keeps its
    // line end.
    QTest::addRow("last value slot free") << Build([](clsINI &ini) {
        twoSections(ini);
        ini.AddValue(u"B"_s, u"z"_s, {3});
        ini.DelValue(u"B"_s, u"z"_s);
    }) << QByteArray("[A]\r\nx=1\r\n\r\n[B]\r\ny=2\r\n");
    QTest::addRow("three empty parameters") << Build([](clsINI &ini) {
        ini.AddSection(A);
        ini.AddValue(A, u"v"_s, {QString(), QString(), QString()});
    }) << QByteArray("[A]\r\nv=,,");
    QTest::addRow("one empty parameter") << Build([](clsINI &ini) {
        ini.AddSection(A);
        ini.AddValue(A, u"v"_s, {});
        ini.AddValue(A, u"w"_s, {1});
    }) << QByteArray("[A]\r\nv=\r\nw=1");
    QTest::addRow("names and parameters as stored") << Build([](clsINI &ini) {
        ini.AddSection(u" My Sec "_s);
        ini.AddValue(u" My Sec "_s, u" Mixed Val "_s, {u" a "_s, u"B c"_s});
    }) << QByteArray("[ My Sec ]\r\n Mixed Val = a ,B c");
    QTest::addRow("syntax characters written unchanged") << Build([](clsINI &ini) {
        ini.AddSection(u"[x]"_s);
        ini.AddValue(u"[x]"_s, u";a=b"_s, {u"c,d;e\tf"_s});
    }) << QByteArray("[[x]]\r\n;a=b=c,d;e\tf");
    // Without its closing bracket, [A names no section: x=1 falls into a nameless slot 0 and is
    // dropped with it, while B in slot 1 still gets its separator.
    QTest::addRow("free section left out with its values")
        << reading(in, "[A\r\nx=1\r\n[B]\r\ny=2") << QByteArray("\r\n[B]\r\ny=2");
    QTest::addRow("free value slot left out")
        << reading(in, "[A]\r\nx=1\r\n=2\r\ny=3") << QByteArray("[A]\r\nx=1\r\ny=3");
    // The blank before = belongs to the value name and stays; the one after it and the remark go.
    QTest::addRow("layout and remarks not kept")
        << reading(in, "; r\n[A] ; c\n\n  \nx = 1 ; c\n") << QByteArray("[A]\r\nx =1");
    // The euro sign becomes 0x80 and U+00E4 becomes 0xE4; the omega has no Windows-1252 byte and
    // becomes ?, while U+0081 passes through as 0x81.
    QTest::addRow("Windows-1252, others become ?") << Build([](clsINI &ini) {
        ini.AddSection(A);
        ini.AddValue(A, u"x"_s, {u"\u20AC\u00E4\u03A9\u0081"_s});
    }) << QByteArray("[A]\r\nx=\x80\xE4?\x81");
}

void tst_IniWriter::exactBytes()
{
    QFETCH(Build, build);
    QFETCH(QByteArray, bytes);

    clsINI ini;
    build(ini);
    const QString out = m_dir.filePath(u"out.ini"_s);
    // Existing longer content shows up in the comparison if the writer leaves any of the old tail
    // behind.
    writeFile(out, "an older and longer file that must go entirely\r\n");
    const IoResult result = ini.WriteToFile(out);
    QVERIFY2(result.ok, qPrintable(result.reason));
    QCOMPARE(fileBytes(out), bytes);
    QCOMPARE(ini.toBytes(), bytes);
}

void tst_IniWriter::everyByteWritesBack()
{
    // Every byte but CR and LF in a section name; every byte but "=" in a value name;
    // every byte without a meaning to the syntax in a parameter, blank kept inside.
    QByteArray section, value, parameter;
    // An int counter, since a char could not reach 256 to end the loop. Byte 0 stays out.
    for (int b = 1; b < 256; ++b) {
        const char c = char(b);
        if (c == '\r' || c == '\n')
            continue;
        // ] and ; are among these bytes, so the name comes back whole only if the reader does not
        // stop at the first ] or treat ; as a remark there.
        section += c;
        if (c != '=')
            value += c;
        if (c != ',' && c != ';' && c != '\t')
            parameter += c;
    }
    // Already in the writer's own layout, without a final line end, so the output can be compared
    // with the input byte for byte.
    const QByteArray file = '[' + section + "]\r\n" + value + '=' + parameter + ',' + parameter;

    clsINI ini;
    readBytes(ini, m_dir.filePath(u"bytes.ini"_s), file);
    QCOMPARE(ini.GetSectionCount(), qint16(1));
    QCOMPARE(ini.GetParameterCount(ini.GetSectionName(0), ini.GetValueName(ini.GetSectionName(0), 0)), qint16(2));
    const QString out = m_dir.filePath(u"bytes-out.ini"_s);
    QVERIFY(ini.WriteToFile(out).ok);
    QCOMPARE(fileBytes(out), file);
}

void tst_IniWriter::readWriteRead_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addRow("saved sets") << QByteArray("[Saved]\r\n0=First,1,2,3,4,5,6,7,8,9\r\n1=Second,0,0,0,0,0,0,0,0,0\r\n");
    QTest::addRow("duplicates, empty parameters, blanks, bytes")
        << QByteArray("; remark\r\n[A]\n x y =a b, c ,,\n[a]\r[Empty]\r\n[B]\r\nv=\r\nv=1=2\r\n"
                      "[\xC4\x80]\r\n\xE4=\xFF,[;\r\n");
    // The writer hands the file 64 KiB at a time: many lines, and one line longer than that.
    QByteArray many = "[Saved]\r\n";
    // About 262,000 bytes in all, close to four pieces of 64 KiB.
    for (int k = 0; k < 8000; ++k)
        many += QByteArray::number(k) + "=Set " + QByteArray::number(k) + ",1,2,3,4,5,6,7,8,9\r\n";
    QTest::addRow("many lines") << many;
    // 100,000 characters exceed one piece of 65,536 bytes; the short values on both sides show
    // whether the neighbours keep their order and content.
    QTest::addRow("a long line") << "[A]\r\nshort=1\r\nlong=" + QByteArray(100000, 'x') + "\r\nafter=2";
}

void tst_IniWriter::readWriteRead()
{
    QFETCH(QByteArray, file);

    clsINI first;
    readBytes(first, m_dir.filePath(u"first.ini"_s), file);
    const QString written = m_dir.filePath(u"written.ini"_s);
    QVERIFY(first.WriteToFile(written).ok);
    clsINI second;
    second.ReadFile(written);
    // The documents are compared, not the bytes of the input, since the first write may change the
    // layout: remarks and lone CRs are not kept.
    QCOMPARE(IniTestAccess::dump(second), IniTestAccess::dump(first));
    // A second write must change nothing more.
    QCOMPARE(second.toBytes(), fileBytes(written));
}

namespace {

// The writer's layout, from a plain walk of the slots: what a read document must give
// after any edit as much as one built by edits alone.
QByteArray slotWalk(const clsINI &ini)
{
    const QList<IniSection> &sections = IniTestAccess::Sections(ini);
    QByteArray out;
    for (qsizetype m = 0; m < sections.size(); ++m) {
        const IniSection &section = sections[m];
        // A nameless section is a free slot: its values are skipped too, and no separator is
        // written for it.
        if (section.Name.isEmpty())
            continue;
        if (m > 0)
            out += "\r\n";
        out += '[' + Windows1252::encode(section.Name) + "]\r\n";
        for (qsizetype o = 0; o < section.Values.size(); ++o) {
            const IniValue &value = section.Values[o];
            if (value.Name.isEmpty())
                continue;
            out += Windows1252::encode(value.Name) + '=' + Windows1252::encode(value.joinedParameters());
            // Position decides, not content: the line end is left out only for the last slot of
            // the last section, so a free slot at the end leaves one behind.
            if (o < section.Values.size() - 1 || m < sections.size() - 1)
                out += "\r\n";
        }
    }
    return out;
}

} // namespace

void tst_IniWriter::editsOfAReadDocument_data()
{
    QTest::addColumn<Build>("edit");
    const QString b = u"B"_s;
    QTest::addRow("none") << Build([](clsINI &) {});
    QTest::addRow("INISet") << Build([](clsINI &ini) { ini.INISet(A, u"y"_s, {u"new"_s, 5}); });
    QTest::addRow("INISet in the last section") << Build([b](clsINI &ini) { ini.INISet(b, u"z"_s, {7}); });
    QTest::addRow("DelValue") << Build([](clsINI &ini) { ini.DelValue(A, u"x"_s); });
    // v holds the last slot of B; once that is free, the line of w needs the end that a last line
    // goes without.
    QTest::addRow("DelValue of the file's last value") << Build([b](clsINI &ini) { ini.DelValue(b, u"v"_s); });
    QTest::addRow("AddValue appended") << Build([b](clsINI &ini) { ini.AddValue(b, u"s"_s, {1}); });
    QTest::addRow("INISet between the lines it leaves") << Build([](clsINI &ini) { ini.INISet(A, u"y"_s, {9}); });
    QTest::addRow("INISet of a name's letter case") << Build([](clsINI &ini) { ini.INISet(A, u"U"_s, {5}); });
    QTest::addRow("AddValue into a freed slot") << Build([](clsINI &ini) {
        ini.DelValue(A, u"x"_s);
        ini.AddValue(A, u"n"_s, {u"a,b"_s});
    });
    QTest::addRow("ShiftParameters") << Build([](clsINI &ini) { ini.ShiftParameters(A, {0, 1}); });
    QTest::addRow("DelSection, AddSection in its slot") << Build([b](clsINI &ini) {
        ini.DelSection(A);
        ini.AddSection(u"C"_s);
    });
    QTest::addRow("DelSection of the last section") << Build([b](clsINI &ini) { ini.DelSection(b); });
    QTest::addRow("NewINI") << Build([](clsINI &ini) { ini.NewINI(); });
}

// A document read from a file writes its unchanged sections straight from the text it read;
// every edit must make the writer go by the slots again.
void tst_IniWriter::editsOfAReadDocument()
{
    QFETCH(Build, edit);
    // Lone LFs and a last line without an end: the writer's layout differs from the file's.
    // A line without a name between z and w: a free slot the writer skips.
    const QByteArray file("[A]\r\nx=1\r\ny=2,3 ;r\r\nu=5\r\n\r\n[B]\nz=4\n=9\nw=\xC4\nv=6");

    clsINI ini;
    readBytes(ini, m_dir.filePath(u"edited.ini"_s), file);
    // Copied before the edit, so the last check can show that editing one document leaves the
    // other's bytes alone.
    const clsINI copy = ini;
    edit(ini);
    // The expected bytes come from the edited document's own slots, so a row needs no bytes of its
    // own; whether the edit itself did the right thing is not tested here.
    QCOMPARE(ini.toBytes(), slotWalk(ini));
    const QString out = m_dir.filePath(u"edited-out.ini"_s);
    QVERIFY(ini.WriteToFile(out).ok);
    QCOMPARE(fileBytes(out), slotWalk(ini));
    // Fixed bytes for the unedited copy: the remark and the nameless line are gone, lone LFs have
    // become CRLF, and v stays without a line end.
    QCOMPARE(copy.toBytes(), QByteArray("[A]\r\nx=1\r\ny=2,3\r\nu=5\r\n\r\n[B]\r\nz=4\r\nw=\xC4\r\nv=6"));
}

QTEST_GUILESS_MAIN(tst_IniWriter)
#include "tst_iniwriter.moc"
