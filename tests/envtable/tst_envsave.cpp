// Saving and deleting when the machine gets in the way: an immutable or read-only folder, a
// read-only savedWS.ini, a full disk, a folder in place of the file. Each is told with the
// file and the cause, leaves the old file byte for byte, and the next save after the fault
// is gone works; in the editor the change waits in memory meanwhile.
#include "app/editor.h"
#include "app/savedsetsession.h"
#include "app/workingfolder.h"
#include "faultguard.h"
#include "recordingnotifier.h"
#include "saved/savedsetstore.h"
#include "testfiles.h"
#include "unprivilegedrun.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

const QByteArray twoSets = "[Saved]\r\n"
                           "0=Alpha,0,1,2,0,0,0,0,0,0\r\n"
                           "1=Beta,1,3,0,0,0,0,0,0,0";
// The new set every row saves: "Gamma", replacing set 1, weapon 2 in slot 1.
const QByteArray gammaLine = "Gamma,1,2,0,0,0,0,0,0,0";

enum class Fault {
    ImmutableFolder, // chattr +i on the folder: even root cannot create the temporary file
    ImmutableFile,   // chattr +i on savedWS.ini
    FullDisk,        // the folder is a 64 KiB tmpfs, filled up
    FolderInPlace,   // a folder named savedWS.ini
    ReadOnlyFolder,  // mode 555, as nobody
    ReadOnlyFile,    // savedWS.ini mode 444, as nobody
};

enum class Through { Store, Cli };

bool setMode(const QString &path, mode_t mode)
{
    return ::chmod(QFile::encodeName(path).constData(), mode) == 0;
}

// Fills the disk holding folder with one file until it refuses more.
void fillDisk(const QString &folder)
{
    QFile file(QDir(folder).filePath(u"filler"_s));
    if (!file.open(QIODevice::WriteOnly))
        return;
    const QByteArray chunk(1024, 'f');
    while (file.write(chunk) == chunk.size() && file.flush()) {
    }
}

bool needsRoot(Fault fault)
{
    return fault == Fault::ImmutableFolder || fault == Fault::ImmutableFile || fault == Fault::FullDisk;
}

bool asNobody(Fault fault)
{
    return fault == Fault::ReadOnlyFolder || fault == Fault::ReadOnlyFile;
}

} // namespace

Q_DECLARE_METATYPE(Fault)
Q_DECLARE_METATYPE(Through)

class tst_EnvSave : public QObject
{
    Q_OBJECT
private slots:
    void faultThenFixed_data();
    void faultThenFixed();

private:
    static QString prepare(Fault fault, const QTemporaryDir &root, FaultGuard &disk, QString &skip);
    static FaultGuard apply(Fault fault, const QString &folder, QString &skip);
    void storeRow(Fault fault, const QString &folder, FaultGuard &guard, const QString &cause);
    void cliRow(Fault fault, const QString &folder, FaultGuard &guard, const QString &cause);
};

void tst_EnvSave::faultThenFixed_data()
{
    QTest::addColumn<Fault>("fault");
    QTest::addColumn<Through>("through");
    QTest::addColumn<QString>("cause"); // a part of the reason the message must give

    // A folder in place of the file is tested at the store level in tst_savedsetstore; a
    // read-only folder or file binds only an unprivileged user, whom only wse-cli can be here.
    QTest::addRow("immutable folder, store") << Fault::ImmutableFolder << Through::Store << u"not permitted"_s;
    QTest::addRow("immutable folder, wse-cli") << Fault::ImmutableFolder << Through::Cli << u"not permitted"_s;
    QTest::addRow("immutable savedWS.ini, store") << Fault::ImmutableFile << Through::Store << u"read-only"_s;
    QTest::addRow("immutable savedWS.ini, wse-cli") << Fault::ImmutableFile << Through::Cli << u"read-only"_s;
    QTest::addRow("full disk, store") << Fault::FullDisk << Through::Store << u"No space left"_s;
    QTest::addRow("full disk, wse-cli") << Fault::FullDisk << Through::Cli << u"No space left"_s;
    QTest::addRow("folder in place of savedWS.ini, wse-cli")
        << Fault::FolderInPlace << Through::Cli << u"not an ordinary file"_s;
    QTest::addRow("read-only folder (mode 555) as nobody, wse-cli")
        << Fault::ReadOnlyFolder << Through::Cli << u"Permission denied"_s;
    QTest::addRow("read-only savedWS.ini (mode 444) as nobody, wse-cli")
        << Fault::ReadOnlyFile << Through::Cli << u"read-only"_s;
}

void tst_EnvSave::faultThenFixed()
{
    QFETCH(Fault, fault);
    QFETCH(Through, through);
    QFETCH(QString, cause);

    if (needsRoot(fault) && ::geteuid() != 0)
        QSKIP("needs root to set the immutable flag or to mount a tmpfs");
    if (asNobody(fault) && !UnprivilegedRun::possible())
        QSKIP("running as root without setpriv: cannot run wse-cli as an unprivileged user");

    // Declared in this order so that the fault goes first, then the disk, then the folder.
    QTemporaryDir root;
    FaultGuard disk;
    QString skip;
    const QString folder = prepare(fault, root, disk, skip);
    if (!skip.isEmpty())
        QSKIP(qPrintable(skip));
    FaultGuard guard = apply(fault, folder, skip);
    if (!skip.isEmpty())
        QSKIP(qPrintable(skip));
    if (through == Through::Store)
        storeRow(fault, folder, guard, cause);
    else
        cliRow(fault, folder, guard, cause);
}

// The working folder with the game data and, unless the fault is a folder in its place,
// two saved sets. Sets skip when the machine cannot give the row what it needs.
QString tst_EnvSave::prepare(Fault fault, const QTemporaryDir &root, FaultGuard &disk, QString &skip)
{
    const QString folder = root.filePath(u"work"_s);
    if (!QDir().mkpath(folder))
        qFatal("cannot make %s", qPrintable(folder));
    if (fault == Fault::FullDisk) {
        QString why;
        disk = FaultGuard::smallTmpfs(folder, u"64k"_s, why);
        if (!why.isEmpty()) {
            skip = u"cannot mount a small tmpfs: "_s + why;
            return {};
        }
    }
    // nobody must reach the folder, and may write in it once the fault is gone.
    setMode(root.path(), 0755);
    setMode(folder, 0777);
    writeFile(QDir(folder).filePath(u"dataWSE.ini"_s), exampleGameData());
    if (fault != Fault::FolderInPlace) {
        const QString saved = QDir(folder).filePath(u"savedWS.ini"_s);
        writeFile(saved, twoSets);
        setMode(saved, 0666);
    }
    return folder;
}

FaultGuard tst_EnvSave::apply(Fault fault, const QString &folder, QString &skip)
{
    const QString saved = QDir(folder).filePath(u"savedWS.ini"_s);
    QString why;
    FaultGuard guard;
    switch (fault) {
    case Fault::ImmutableFolder:
        guard = FaultGuard::immutable(folder, why);
        break;
    case Fault::ImmutableFile:
        guard = FaultGuard::immutable(saved, why);
        break;
    case Fault::FullDisk:
        fillDisk(folder);
        guard = FaultGuard([folder] { QFile::remove(QDir(folder).filePath(u"filler"_s)); });
        break;
    case Fault::FolderInPlace:
        if (!QDir().mkdir(saved))
            why = u"cannot make the folder"_s;
        guard = FaultGuard([saved] { QDir().rmdir(saved); });
        break;
    case Fault::ReadOnlyFolder:
        setMode(folder, 0555);
        guard = FaultGuard([folder] { setMode(folder, 0777); });
        break;
    case Fault::ReadOnlyFile:
        setMode(saved, 0444);
        guard = FaultGuard([saved] { setMode(saved, 0666); });
        break;
    }
    if (!why.isEmpty())
        skip = u"cannot set up the fault: "_s + why;
    return guard;
}

namespace {

// The message of a failed save or delete: an error naming the file and the cause, no success.
void verifyFailureMessage(const RecordingNotifier &notifier, const QString &title, const QString &path,
                          const QString &cause)
{
    QCOMPARE(notifier.messages.size(), 1);
    const RecordingNotifier::Message &m = notifier.messages.first();
    QCOMPARE(m.style, Notifier::Error);
    QCOMPARE(m.title, title);
    QVERIFY2(m.text.contains(QDir::toNativeSeparators(path)), qPrintable(m.text));
    QVERIFY2(m.text.contains(cause), qPrintable(m.text));
    QVERIFY2(m.text.contains(u"kept in memory"_s), qPrintable(m.text));
}

} // namespace

// In the editor: save, then delete, both failing and kept as actions while the store shows
// the file as it is; once the fault is gone, saving again writes everything the user did.
void tst_EnvSave::storeRow(Fault, const QString &folder, FaultGuard &guard, const QString &cause)
{
    RecordingNotifier notifier;
    Editor editor(notifier);
    editor.Load(folder);
    QVERIFY(editor.hasGameData());
    QVERIFY(notifier.messages.isEmpty());
    SavedSetStore store(WorkingFolder::savedFile(editor.folder()));
    SavedSetSession session(editor, store);
    session.Load();
    const QString path = store.filePath();

    editor.setSetIndex(1);
    editor.setName(u"Gamma"_s);
    editor.setWeaponIndex(0, 2);
    QVERIFY(!session.saveClick());
    verifyFailureMessage(notifier, u"Save"_s, path, cause);
    QCOMPARE(fileBytes(path), twoSets);
    QCOMPARE(store.WSExists(u"Gamma"_s), -1);
    QCOMPARE(store.unwrittenCount(), 1);

    notifier.messages.clear();
    QVERIFY(!session.removeShown(0)); // told as not written, kept
    verifyFailureMessage(notifier, u"Delete"_s, path, cause);
    QCOMPARE(fileBytes(path), twoSets);
    QCOMPARE(store.count(), qint16(2));
    QCOMPARE(store.name(0), u"Alpha"_s);
    QCOMPARE(store.unwrittenCount(), 2);

    guard.undo();
    notifier.messages.clear();
    QVERIFY(session.saveClick());
    QCOMPARE(notifier.messages.size(), 1);
    QCOMPARE(notifier.messages.first().text, u"\"Gamma\" updated! … and 2 waiting changes were written."_s);
    // The delete freed the last value slot, so the last line ends with CR LF.
    QCOMPARE(fileBytes(path), "[Saved]\r\n0=Beta,1,3,0,0,0,0,0,0,0\r\n1=" + gammaLine + "\r\n");
}

// Through the real wse-cli: each run fails with exit 1 and the message on stderr; once the
// fault is gone the same save works.
void tst_EnvSave::cliRow(Fault fault, const QString &folder, FaultGuard &guard, const QString &cause)
{
    const auto cli = [fault](const QStringList &arguments) {
        return asNobody(fault) ? UnprivilegedRun::run(QStringLiteral(WSE_CLI), arguments)
                               : runProgram(QStringLiteral(WSE_CLI), arguments);
    };
    const QString path = QDir(folder).filePath(u"savedWS.ini"_s);
    const QStringList save{u"--dir"_s, folder, u"saved"_s, u"save"_s, u"Gamma"_s, u"1"_s, u"2,0,0,0,0,0,0,0"_s};
    const QStringList remove{u"--dir"_s, folder, u"saved"_s, u"delete"_s, u"0"_s, u"--yes"_s};
    const bool hadFile = fault != Fault::FolderInPlace;
    const QByteArray old = hadFile ? twoSets : QByteArray();

    QList<QStringList> failing{save};
    if (hadFile)
        failing.append(remove);
    for (const QStringList &arguments : failing) {
        const ProgramRun run = cli(arguments);
        QVERIFY2(run.exited && run.exitCode == 1, qPrintable(run.describe()));
        QVERIFY2(run.out.isEmpty(), qPrintable(run.describe()));
        const QString err = QString::fromUtf8(run.err);
        QVERIFY2(err.contains(QDir::toNativeSeparators(path)) && err.contains(cause), qPrintable(run.describe()));
        QCOMPARE(fileBytes(path), old);
    }

    guard.undo();
    const ProgramRun run = cli(save);
    QVERIFY2(run.exited && run.exitCode == 0, qPrintable(run.describe()));
    QCOMPARE(run.out, QByteArray("\"Gamma\" saved!\n"));
    const QByteArray expected = hadFile ? twoSets + "\r\n2=" + gammaLine : "[Saved]\r\n0=" + gammaLine;
    QCOMPARE(fileBytes(path), expected);
}

QTEST_GUILESS_MAIN(tst_EnvSave)
#include "tst_envsave.moc"
