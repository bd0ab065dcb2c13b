// Broken game-data files, one table run twice: through the real `wse-cli check` (exit code,
// "FILE:LINE: message" lines) and through the editor's start-up (the message it gives, or
// none, and the lists it fills). Nothing crashes, and nothing is cut off without a word.
#include "app/editor.h"
#include "app/savedsetsession.h"
#include "app/workingfolder.h"
#include "recordingnotifier.h"
#include "saved/savedsetstore.h"
#include "testfiles.h"
#include "unprivilegedrun.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

// What stands at the path of dataWSE.ini: a file with the row's bytes, a folder, a link to
// nothing, or a file stripped of its permissions.
enum class Kind { Bytes, Folder, DanglingLink, Unreadable };

// One line the check must print. The line number fixes how it starts, and the fragment may stand
// anywhere in it.
struct Expected
{
    int line; // 0: about the whole file
    QString fragment;
};

using Diagnosis = QList<Expected>;

// A sound file: sets on lines 2 and 3, weapons on lines 5 and 6. The fault, where a row
// puts one in, is a bad byte ("0G") in weapon 1, on its last line.
QByteArrayList soundLines(const QByteArray &weapon1 = "Weapon 1", const QByteArray &byte = "00")
{
    return {"[WeaponSets]",
            "0=Set A,12340,23450,8,1,1,0,0,0,0,0,0",
            "1=Set B,12400,23470,6,0,0,0,0,0,0,0,0",
            "[Weapons]",
            "0=Nothing,00,00,00,00,0",
            "1=" + weapon1 + ",01," + byte + ",10,00,1"};
}

QByteArray joined(const QByteArrayList &lines, const QByteArray &end = "\r\n")
{
    // The end also follows the last line; the row without a last line end calls join() itself.
    return lines.join(end) + end;
}

const QStringList soundSets{u"Set A"_s, u"Set B"_s};
const QStringList soundWeapons{u"Nothing"_s, u"Weapon 1"_s};
const QStringList noItem{QString()}; // a missing section shows as one empty item

QByteArray utf16(const QByteArray &latin1, QStringEncoder::Flags flags)
{
    // Each ASCII character becomes two bytes, the second of them zero. The flag decides whether a
    // byte-order mark goes in front.
    QStringEncoder encoder(QStringEncoder::Utf16LE, flags);
    return encoder.encode(QString::fromLatin1(latin1));
}

QByteArray manySections(int count)
{
    QByteArray out = joined(soundLines());
    for (int i = 0; i < count; ++i)
        out += "[S" + QByteArray::number(i) + "]\r\n";
    return out;
}

QByteArray manyWeapons(int count)
{
    QByteArray out = "[WeaponSets]\r\n0=Set A,12340,23450,8,1,1,0,0,0,0,0,0\r\n1=Set B,12400,23470,6\r\n[Weapons]\r\n";
    for (int i = 0; i < count; ++i)
        out += QByteArray::number(i) + "=W" + QByteArray::number(i) + ",00,00,00,00,0\r\n";
    return out;
}

QStringList weaponNames(int count)
{
    // The names manyWeapons() writes, from W0 on; a smaller count gives the part of the list that
    // is kept.
    QStringList names;
    for (int i = 0; i < count; ++i)
        names.append(u"W"_s + QString::number(i));
    return names;
}

} // namespace

// QTest columns and QFETCH carry these types as meta types, which needs the declarations.
Q_DECLARE_METATYPE(Kind)
Q_DECLARE_METATYPE(Diagnosis)

class tst_BrokenData : public QObject
{
    Q_OBJECT
private slots:
    // Both tests take their rows from table(), so a new row must state what the check prints and
    // also what start-up tells and fills.
    void check_data() { table(); }
    void check();
    void startUp_data() { table(); }
    void startUp();
    void savedFileOverflowAtStartUp();
    void nulByteSurvivesTheListOutput();

private:
    static void table();
    // The folder holding dataWSE.ini in the row's form; empty (with skip set) when it cannot be made.
    static QString makeFolder(const QTemporaryDir &root, Kind kind, const QByteArray &bytes, QString &skip);
};

void tst_BrokenData::table()
{
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("exitCode");        // of wse-cli check
    QTest::addColumn<Diagnosis>("diagnosis"); // lines check must print, among others
    QTest::addColumn<QString>("told");        // a part of start-up's one message; empty: no message
    QTest::addColumn<QStringList>("sets");    // the set list after start-up
    QTest::addColumn<QStringList>("weapons"); // every weapon list after start-up

    const Diagnosis none;
    const Diagnosis noSections{{0, u"no section [WeaponSets]"_s}, {0, u"no section [Weapons]"_s}};
    const QByteArray sound = joined(soundLines());
    const QByteArrayList faulty = soundLines("Weapon 1", "0G");
    const Expected badByteOn6{6, u"offset 4 (parameter 3) of weapon 1 is not two hexadecimal digits"_s};

    QTest::addRow("sound file") << Kind::Bytes << sound << 0 << none << QString() << soundSets << soundWeapons;
    QTest::addRow("empty file") << Kind::Bytes << QByteArray() << 1 << noSections << u"(it is empty)"_s << noItem
                                << noItem;
    QTest::addRow("UTF-8 byte-order mark before [WeaponSets]")
        << Kind::Bytes << "\xEF\xBB\xBF" + joined(faulty) << 1 << Diagnosis{badByteOn6} << QString() << soundSets
        << soundWeapons;
    QTest::addRow("CR-only line ends") << Kind::Bytes << joined(faulty, "\r") << 1 << Diagnosis{badByteOn6}
                                       << QString() << soundSets << soundWeapons;
    // LF then CR is two line ends: an empty line 5 pushes the fault to line 7.
    QTest::addRow("mixed line ends") << Kind::Bytes
                                     << faulty[0] + "\n" + faulty[1] + "\r" + faulty[2] + "\r\n" + faulty[3] + "\n\r"
                                            + faulty[4] + "\r\n" + faulty[5] + "\n"
                                     << 1 << Diagnosis{{7, badByteOn6.fragment}} << QString() << soundSets
                                     << soundWeapons;
    // The faulty line is the one without an end, so it is found only if the last line is read all
    // the same.
    QTest::addRow("no line end after the last line")
        << Kind::Bytes << faulty.join("\r\n") << 1 << Diagnosis{badByteOn6} << QString() << soundSets << soundWeapons;
    // The NUL is read as a character like any other byte: the name keeps all of it.
    QTest::addRow("NUL byte in a name") << Kind::Bytes << joined(soundLines(QByteArray("Weap\0on 1", 9))) << 1
                                        << Diagnosis{{6, u"NUL byte (column 7)"_s}} << QString() << soundSets
                                        << QStringList{u"Nothing"_s, u"Weap\0on 1"_s};
    QTest::addRow("all-NUL file") << Kind::Bytes << QByteArray(4096, '\0') << 1
                                  << noSections + Diagnosis{{1, u"NUL byte (column 1)"_s}}
                                  << u"nothing in it could be read"_s << noItem << noItem;
    // The name alone has 65,536 characters and must reach the weapon list whole, without any
    // problem being reported.
    QTest::addRow("64 KiB line") << Kind::Bytes << joined(soundLines(QByteArray(64 << 10, 'W'))) << 0 << none
                                 << QString() << soundSets << QStringList{u"Nothing"_s, QString(64 << 10, u'W')};
    QTest::addRow("16 MiB line") << Kind::Bytes << joined(soundLines(QByteArray(16 << 20, 'W'))) << 0 << none
                                 << QString() << soundSets << QStringList{u"Nothing"_s, QString(16 << 20, u'W')};
    // The check names UTF-16 with or without the mark. Start-up names it only in this row; without
    // the mark it tells of the two missing sections.
    QTest::addRow("UTF-16 text with byte-order mark")
        << Kind::Bytes << utf16(sound, QStringEncoder::Flag::WriteBom) << 1 << Diagnosis{{0, u"UTF-16"_s}}
        << u"such as UTF-16"_s << noItem << noItem;
    QTest::addRow("UTF-16 text without byte-order mark")
        << Kind::Bytes << utf16(sound, QStringEncoder::Flag::Default) << 1 << Diagnosis{{0, u"UTF-16"_s}}
        << u"no section [WeaponSets] and no section [Weapons]"_s << noItem << noItem;
    QTest::addRow("unterminated [ before the sets")
        << Kind::Bytes << "[WeaponSets\r\n" + joined(soundLines().mid(1)) << 1
        << Diagnosis{{0, u"no section [WeaponSets]"_s}, {1, u"no closing \"]\""_s}}
        << u"no section [WeaponSets], so the set list holds one empty item"_s << noItem << soundWeapons;
    QTest::addRow("a lone [") << Kind::Bytes << QByteArray("[") << 1
                              << noSections + Diagnosis{{1, u"no closing \"]\""_s}}
                              << u"no section [WeaponSets] and no section [Weapons]"_s << noItem << noItem;
    // The stray value is a problem for the check only: both sections are read in full after it, so
    // start-up gives no message.
    QTest::addRow("values before any section")
        << Kind::Bytes << "0=Stray,12340\r\n" + sound << 1 << Diagnosis{{1, u"before the first section header"_s}}
        << QString() << soundSets << soundWeapons;
    QTest::addRow("duplicate section") << Kind::Bytes << sound + "[weaponsets]\r\n0=Other,12340,23450\r\n"
                                       << 1
                                       << Diagnosis{{7, u"section [weaponsets] appears again (first on line 1)"_s}}
                                       << QString() << soundSets << soundWeapons;
    // The count takes in the repeat, so weapon 2 is an empty item: told by the check only.
    QTest::addRow("duplicate value") << Kind::Bytes << sound + "1=Weapon 1b,01,00,10,00,1\r\n"
                                     << 1
                                     << Diagnosis{{4, u"no value \"2\""_s},
                                                  {7, u"value \"1\" appears again (first on line 6)"_s}}
                                     << QString() << soundSets << QStringList{u"Nothing"_s, u"Weapon 1"_s, QString()};
    // Header 32768 is [S32765] on line 32772; value 32768 of [Weapons] also stands there.
    QTest::addRow("40,000 sections") << Kind::Bytes << manySections(40000) << 1
                                     << Diagnosis{{32772, u"more than 32767 sections"_s}}
                                     << u"more than 32767 sections"_s << soundSets << soundWeapons;
    // Values 0 to 32766 are kept, which makes 32767 names ending with W32766; the rest are
    // dropped, and start-up says so.
    QTest::addRow("40,000 values") << Kind::Bytes << manyWeapons(40000) << 1
                                   << Diagnosis{{32772, u"more than 32767 values in section \"Weapons\""_s}}
                                   << u"more than 32767 values"_s << soundSets << weaponNames(32767);
    QTest::addRow("folder in place of the file")
        << Kind::Folder << QByteArray() << 1 << Diagnosis{{0, u"not an ordinary file"_s}}
        << u"is not an ordinary file"_s << noItem << noItem;
    // The check tells of the link's missing target, while start-up reports the file as not found.
    QTest::addRow("dangling link in place of the file")
        << Kind::DanglingLink << QByteArray() << 1 << Diagnosis{{0, u"which does not exist"_s}} << u"was not found"_s
        << noItem << noItem;
    QTest::addRow("unreadable file") << Kind::Unreadable << sound << 1 << Diagnosis{{0, u"cannot be read"_s}}
                                     << u"could not be read: Permission denied"_s << noItem << noItem;
}

// Puts the row's form of dataWSE.ini into the root folder and returns that folder's path. The
// caller must keep root alive, as the files go when it is destroyed.
QString tst_BrokenData::makeFolder(const QTemporaryDir &root, Kind kind, const QByteArray &bytes, QString &skip)
{
    ::chmod(QFile::encodeName(root.path()).constData(), 0755); // nobody reads the unreadable row's folder
    const QString path = root.filePath(u"dataWSE.ini"_s);
    switch (kind) {
    case Kind::Bytes:
        writeFile(path, bytes);
        break;
    case Kind::Folder:
        QDir().mkdir(path);
        break;
    case Kind::DanglingLink:
        // gone.ini is not created, so the link leads nowhere.
        QFile::link(root.filePath(u"gone.ini"_s), path);
        break;
    case Kind::Unreadable:
        writeFile(path, bytes);
        QFile::setPermissions(path, QFileDevice::Permissions());
        // Root opens the file even with its permissions removed, and the row would then test an
        // ordinary sound file. The probe catches this and sets skip.
        if (QFile probe(path); probe.open(QIODevice::ReadOnly)) {
            skip = u"this user reads a file without read permission"_s;
            return {};
        }
        break;
    }
    return root.path();
}

// Runs wse-cli on the row's file and tests the output both ways: each line must have the right
// form, and each expected diagnosis must be among the lines. Further problem lines are allowed
// once a row expects at least one.
void tst_BrokenData::check()
{
    QFETCH(Kind, kind);
    QFETCH(QByteArray, bytes);
    QFETCH(int, exitCode);
    QFETCH(Diagnosis, diagnosis);

    if (kind == Kind::Unreadable && !UnprivilegedRun::possible())
        QSKIP("running as root without setpriv: cannot read the file as an unprivileged user");
    QTemporaryDir root;
    QString skip;
    // An unreadable file is first made as a plain one, because makeFolder() would probe it as this
    // user and, for root, return an empty path. The permissions are taken away just below instead.
    const QString file = QDir(makeFolder(root, kind == Kind::Unreadable ? Kind::Bytes : kind, bytes, skip))
                             .filePath(u"dataWSE.ini"_s);
    if (kind == Kind::Unreadable)
        QFile::setPermissions(file, QFileDevice::Permissions());

    const QStringList check{u"check"_s, file};
    // The unreadable row needs a process that permission bits bind, so it goes through
    // UnprivilegedRun; the other rows run as the present user.
    const ProgramRun run = kind == Kind::Unreadable ? UnprivilegedRun::run(QStringLiteral(WSE_CLI), check)
                                                    : runProgram(QStringLiteral(WSE_CLI), check);
    QVERIFY2(run.exited, qPrintable(run.describe()));
    QCOMPARE(run.exitCode, exitCode);
    QVERIFY2(run.err.isEmpty(), run.err.constData());

    // Every line names the file, and the line where there is one.
    const QStringList lines = QString::fromUtf8(run.out).split(u'\n', Qt::SkipEmptyParts);
    // The path is escaped because its dots would match any character. A line number may be left
    // out but cannot begin with 0, so "FILE:0: " is refused, and some text must follow the space.
    const QRegularExpression form(u"^"_s + QRegularExpression::escape(file) + u"(:[1-9][0-9]*)?: \\S"_s);
    for (const QString &line : lines)
        QVERIFY2(form.match(line).hasMatch(), qPrintable(line.left(300)));
    // Notes (how the file was read, lines the emulator formats split) are no problem.
    const qsizetype problems = std::count_if(lines.begin(), lines.end(),
                                             [](const QString &line) { return !line.contains(u": note: "_s); });
    // Works in both directions: a row without diagnoses allows no problem line, and a row with
    // some needs at least one.
    QCOMPARE(problems == 0, diagnosis.isEmpty());
    for (const Expected &e : diagnosis) {
        const QString where = e.line > 0 ? u"%1:%2: "_s.arg(file).arg(e.line) : file + u": "_s;
        const bool found = std::any_of(lines.begin(), lines.end(), [&](const QString &line) {
            return line.startsWith(where) && line.contains(e.fragment);
        });
        QVERIFY2(found,
                 qPrintable(u"no \"%1...%2\" among:\n%3"_s.arg(where, e.fragment, lines.join(u'\n').left(3000))));
    }
}

// Loads the row's folder into an Editor in this process and compares the messages, both lists and
// the chosen indexes. For root, the unreadable row is handed to a second run of this test program.
void tst_BrokenData::startUp()
{
    QFETCH(Kind, kind);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, told);
    QFETCH(QStringList, sets);
    QFETCH(QStringList, weapons);

    if (kind == Kind::Unreadable && ::geteuid() == 0) {
        // Root reads every file: the row runs again as user "nobody".
        if (!UnprivilegedRun::asAnotherUser())
            QSKIP("running as root without setpriv: cannot read the file as an unprivileged user");
        // The data tag picks out this one row for the second run, whose outcome stands for the row
        // here; nothing is left to do after it.
        QVERIFY(UnprivilegedRun::rerunPasses(u"tst_BrokenData"_s, u"startUp"_s,
                                             QString::fromUtf8(QTest::currentDataTag())));
        return;
    }
    QTemporaryDir root;
    QString skip;
    const QString folder = makeFolder(root, kind, bytes, skip);
    // The folder is empty when skip is set, so this must come before the editor loads it.
    if (!skip.isEmpty())
        QSKIP(qPrintable(skip));

    // Declared before the editor, which is given it, so that it also outlives the editor.
    RecordingNotifier notifier;
    Editor editor(notifier);
    editor.Load(folder);

    QStringList texts;
    for (const RecordingNotifier::Message &m : notifier.messages)
        texts.append(m.text);
    if (told.isEmpty()) {
        QVERIFY2(notifier.messages.isEmpty(), qPrintable(texts.join(u'\n')));
    } else {
        // Exactly one message, even where two sections are missing: the faults of one file are
        // told together.
        QVERIFY2(notifier.messages.size() == 1, qPrintable(texts.join(u'\n')));
        const RecordingNotifier::Message &m = notifier.messages.first();
        QCOMPARE(m.style, Notifier::Error);
        QVERIFY2(m.text.contains(QDir::toNativeSeparators(folder)) && m.text.contains(u"dataWSE.ini"_s)
                     && m.text.contains(told),
                 qPrintable(m.text));
    }
    QCOMPARE(editor.setItems(), sets);
    QCOMPARE(editor.weaponItems(), weapons);
    // One filled list is enough. In the row with the unterminated "[" the sets are a single empty
    // item but the weapons are read, so this is true.
    QCOMPARE(editor.hasGameData(), sets != noItem || weapons != noItem);
    // The set and all eight weapon slots start at item 0, also when the lists hold just the one
    // empty item.
    QCOMPARE(editor.setIndex(), qint16(0));
    for (int i = 0; i < 8; ++i)
        QCOMPARE(editor.weaponIndex(i), qint16(0));
}

// The saved sets past the limit: start-up tells, keeps what it read, and goes on; the file,
// of which it holds only a part, is never written over.
void tst_BrokenData::savedFileOverflowAtStartUp()
{
    QTemporaryDir root;
    // Sound game data gives no message of its own, so the single message expected below can come
    // only from the saved sets.
    writeFile(root.filePath(u"dataWSE.ini"_s), joined(soundLines()));
    QByteArray saved = "[Saved]\r\n";
    for (int i = 0; i < 40000; ++i)
        saved += QByteArray::number(i) + "=Set " + QByteArray::number(i) + ",0,0,0,0,0,0,0,0,0\r\n";
    writeFile(root.filePath(u"savedWS.ini"_s), saved);

    RecordingNotifier notifier;
    Editor editor(notifier);
    editor.Load(root.path());
    // The path comes from the editor's folder, so the editor must have loaded before the store is
    // made.
    SavedSetStore store(WorkingFolder::savedFile(editor.folder()));
    SavedSetSession session(editor, store);
    session.Load();
    QCOMPARE(notifier.messages.size(), 1);
    const QString text = notifier.messages.first().text;
    QVERIFY2(text.contains(QDir::toNativeSeparators(root.filePath(u"savedWS.ini"_s)))
                 && text.contains(u"more than 32767 values"_s),
             qPrintable(text));
    // The overflow in savedWS.ini leaves the game's own set list as it was read.
    QCOMPARE(editor.setItems(), soundSets);
    // 32767 is the largest qint16. Counting from 0, the last set kept is number 32766.
    QCOMPARE(store.count(), qint16(32767));
    QCOMPARE(store.name(32766), u"Set 32766"_s);
    // Start-up's message is removed so that the next count covers the refused save alone.
    notifier.messages.clear();
    QVERIFY(!session.saveClick());
    QCOMPARE(notifier.messages.size(), 1);
    const QString refusal = notifier.messages.first().text;
    QVERIFY2(refusal.contains(u"is left as it is"_s), qPrintable(refusal));
    QFile file(root.filePath(u"savedWS.ini"_s));
    QVERIFY(file.open(QIODevice::ReadOnly));
    // Writing back what the store holds would lose 7,233 of the 40,000 sets, so the file must
    // match byte for byte.
    QCOMPARE(file.readAll(), saved);
}

// wse-cli prints what start-up read: a NUL inside a name must not cut the rest of the output.
void tst_BrokenData::nulByteSurvivesTheListOutput()
{
    QTemporaryDir root;
    // The length 9 is given because a QByteArray made from the bare literal would end at the NUL.
    writeFile(root.filePath(u"dataWSE.ini"_s), joined(soundLines(QByteArray("Weap\0on 1", 9))));
    const ProgramRun run = runProgram(QStringLiteral(WSE_CLI), {u"--dir"_s, root.path(), u"weapons"_s});
    QVERIFY2(run.exited && run.exitCode == 0, qPrintable(run.describe()));
    // The first line takes 10 bytes and the second 12, its NUL included, which makes 22. The
    // comparison covers them all and does not stop at the NUL.
    QCOMPARE(run.out, QByteArray("0\tNothing\n1\tWeap\0on 1\n", 22));
}

// Editor and store run here without a window, so a core application is enough and no display is
// needed.
QTEST_GUILESS_MAIN(tst_BrokenData)
#include "tst_brokendata.moc"
