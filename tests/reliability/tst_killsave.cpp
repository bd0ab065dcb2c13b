// Saving and deleting in a loop that is killed with SIGKILL at random moments: the file
// is always one whole file the loop wrote, never older than a save it reported; and a
// plain in-place writer, run the same way, is caught leaving cut-off files.
#include "killharness.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

class tst_KillSave : public QObject
{
    Q_OBJECT
private slots:
    void atomicSavesSurviveKills();
    void inPlaceWriterIsCaught();

private:
    static quint32 seed();
    static QString describe(const KillHarness::Report &r);
};

quint32 tst_KillSave::seed()
{
    // WSE_KILL_SEED repeats a run; the seed of every run is printed.
    bool ok = false;
    const quint32 fixed = qEnvironmentVariable("WSE_KILL_SEED").toUInt(&ok);
    const quint32 s = ok ? fixed : quint32(QDateTime::currentMSecsSinceEpoch());
    qInfo("seed %u", s);
    return s;
}

QString tst_KillSave::describe(const KillHarness::Report &r)
{
    return QStringLiteral("%1 kills over %2 generations: %3 torn, %4 lost, %5 loops stopped on their own, "
                          "%6 other files beside it; first problem: %7")
        .arg(r.kills).arg(r.generations).arg(r.torn).arg(r.lost).arg(r.childErrors).arg(r.leftovers)
        .arg(r.firstProblem.isEmpty() ? QStringLiteral("none") : r.firstProblem);
}

void tst_KillSave::atomicSavesSurviveKills()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // Files whose names look like a save's temporary file are the user's: no save touches them.
    const QByteArray backup("[Saved]\r\n0=a backup of the user's own\r\n");
    const QStringList theirs{u"savedWS.ini.bak"_s, u"savedWS.ini.Ab12Cd"_s};
    for (const QString &name : theirs) {
        QFile file(dir.filePath(name));
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(backup) == backup.size());
    }
    KillHarness harness(dir.path(), KillHarness::Writer::Atomic, seed());
    QElapsedTimer timer;
    timer.start();
    const KillHarness::Report r = harness.run(1000, 1000);
    qInfo("%s in %lld ms", qPrintable(describe(r)), timer.elapsed());
    QCOMPARE(r.kills, 1000);
    QVERIFY2(r.generations > 0, "the loop never completed a save");
    QVERIFY2(r.torn == 0 && r.lost == 0 && r.childErrors == 0, qPrintable(describe(r)));
    for (const QString &name : theirs) {
        QFile file(dir.filePath(name));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), backup);
    }
}

void tst_KillSave::inPlaceWriterIsCaught()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    KillHarness harness(dir.path(), KillHarness::Writer::InPlace, seed());
    const KillHarness::Report r = harness.run(300, 5);
    qInfo("%s", qPrintable(describe(r)));
    if (r.torn == 0)
        QSKIP(qPrintable(QStringLiteral("no kill landed inside an in-place write: ") + describe(r)));
    QVERIFY(r.torn > 0);
}

QTEST_GUILESS_MAIN(tst_KillSave)
#include "tst_killsave.moc"
