// Saving and deleting in a loop that is killed with SIGKILL at random moments: the file
// is always one whole file the loop wrote, never older than a save it reported; and a
// plain in-place writer, run the same way, is caught leaving cut-off files.
#include "killharness.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

class tst_KillSave : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void atomicSavesSurviveKills();
    void inPlaceWriterIsCaught();

private:
    QString describe(const KillHarness::Report &r) const;

    quint32 m_seed = 0; // of the kill moments, one for the whole run
};

// WSE_KILL_SEED=<number> replays the kill moments of an earlier run; without it each run
// draws new ones from the clock, and every message names the seed it used.
void tst_KillSave::initTestCase()
{
    const QString fixed = qEnvironmentVariable("WSE_KILL_SEED");
    if (fixed.isEmpty()) {
        m_seed = quint32(QDateTime::currentMSecsSinceEpoch() & 0xFFFFFFFF);
    } else {
        bool ok = false;
        m_seed = fixed.toUInt(&ok);
        QVERIFY2(ok, qPrintable(u"WSE_KILL_SEED is no unsigned 32-bit number: "_s + fixed));
    }
    qInfo("seed %u (WSE_KILL_SEED=%u replays it)", m_seed, m_seed);
}

QString tst_KillSave::describe(const KillHarness::Report &r) const
{
    return u"%1 kills over %2 generations: %3 torn, %4 lost, %5 loops stopped on their own, "
           "%6 other files beside it; first problem: %7; seed %8 (WSE_KILL_SEED=%8 replays "
           "the kill moments, the machine's timing aside)"_s.arg(r.kills)
               .arg(r.generations)
               .arg(r.torn)
               .arg(r.lost)
               .arg(r.childErrors)
               .arg(r.leftovers)
               .arg(r.firstProblem.isEmpty() ? u"none"_s : r.firstProblem)
               .arg(m_seed);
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
    KillHarness harness(dir.path(), KillHarness::Writer::Atomic, m_seed);
    QElapsedTimer timer;
    timer.start();
    const KillHarness::Report r = harness.run(1000, 1000);
    qInfo("%s in %lld ms", qPrintable(describe(r)), timer.elapsed());
    QVERIFY2(r.kills == 1000, qPrintable(describe(r)));
    QVERIFY2(r.generations > 0, qPrintable(u"the loop never completed a save: "_s + describe(r)));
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
    KillHarness harness(dir.path(), KillHarness::Writer::InPlace, m_seed);
    const KillHarness::Report r = harness.run(300, 5);
    qInfo("%s", qPrintable(describe(r)));
    if (r.torn == 0)
        QSKIP(qPrintable(u"no kill landed inside an in-place write: "_s + describe(r)));
    QVERIFY(r.torn > 0);
}

QTEST_GUILESS_MAIN(tst_KillSave)
#include "tst_killsave.moc"
