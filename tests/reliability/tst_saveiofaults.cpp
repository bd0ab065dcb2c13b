// Saves whose system calls fail: for each kind of call (write, sync, open, linkat, rename),
// the 1st, 2nd, ... call of one save fails with ENOSPC or EIO, once or from then on, until
// a save runs without meeting the fault. A save that reports failure leaves the file as it
// was and says why; a save that reports success has written the whole new file.
#include "programrun.h"
#include "savedgenerations.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

#if defined(__SANITIZE_ADDRESS__)
#define WSE_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define WSE_SANITIZED 1
#endif
#endif

namespace {

struct Outcome
{
    bool ok = false;
    QString reason;
    int fired = 0;
    bool kept = false;
    QByteArray after;
};

struct Tally
{
    int saves = 0;
    int reportedFailures = 0;
    int successDespiteFault = 0; // a fault that cannot harm the file: Qt's own second sync, or after the rename
    QStringList wrong;
};

QByteArray fileOrAbsent(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<absent>");
}

} // namespace

class tst_SaveIoFaults : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void faultLoop_data();
    void faultLoop();
    void naiveWriterIsCaught();

private:
    Outcome save(const QString &path, qint64 g, const QString &call, int nth, const QString &error,
                 const QString &mode, bool naive);
    Tally loop(const QString &call, const QString &error, const QString &mode, qint64 g, bool naive);
};

void tst_SaveIoFaults::initTestCase()
{
#ifdef WSE_SANITIZED
    QSKIP("a preloaded library conflicts with the address sanitizer's own interposition");
#endif
}

Outcome tst_SaveIoFaults::save(const QString &path, qint64 g, const QString &call, int nth, const QString &error,
                               const QString &mode, bool naive)
{
    ProgramRun::Options options;
    options.environment.insert(u"LD_PRELOAD"_s, QStringLiteral(FAILIO_LIBRARY));
    options.environment.insert(u"FAILIO_CALL"_s, call);
    options.environment.insert(u"FAILIO_NTH"_s, QString::number(nth));
    options.environment.insert(u"FAILIO_ERRNO"_s, error);
    options.environment.insert(u"FAILIO_MODE"_s, mode);
    QStringList args{path, QString::number(g)};
    if (naive)
        args.append(u"naive"_s);
    const ProgramRun child = runProgram(QStringLiteral(FAILIO_SAVE), args, options);
    if (!child.exited || child.exitCode != 0)
        qFatal("the save crashed or hung: %s", qPrintable(child.describe()));

    const QStringList lines = QString::fromUtf8(child.out).split(u'\n');
    Outcome out;
    out.ok = lines.value(0) == u"ok";
    out.reason = lines.value(0).startsWith(u"failed: ") ? lines.value(0).mid(8) : QString();
    out.fired = lines.value(1).mid(6).toInt();
    out.kept = lines.value(2) == u"kept";
    out.after = fileOrAbsent(path);
    return out;
}

// Fails the 1st, 2nd, ... call until a save no longer meets the fault.
Tally tst_SaveIoFaults::loop(const QString &call, const QString &error, const QString &mode, qint64 g, bool naive)
{
    QTemporaryDir dir;
    const QString path = QDir(dir.path()).filePath(u"savedWS.ini"_s);
    const QByteArray before = g == 0 ? QByteArray("<absent>") : SavedGenerations::bytes(g - 1);
    const QByteArray wanted = SavedGenerations::bytes(g);
    Tally tally;
    for (int nth = 1; nth <= 100; ++nth) {
        QFile::remove(path);
        for (const QString &left : QDir(dir.path()).entryList(QDir::Files | QDir::Hidden))
            QFile::remove(QDir(dir.path()).filePath(left)); // a temporary file a failed save left
        if (g > 0) {
            QFile file(path);
            if (!file.open(QIODevice::WriteOnly) || file.write(before) != before.size())
                qFatal("cannot write %s", qPrintable(path));
        }
        const Outcome o = save(path, g, call, nth, error, mode, naive);
        ++tally.saves;
        const QString where = u"%1 #%2 %3 %4"_s.arg(call).arg(nth).arg(error, mode);
        if (o.ok && o.after != wanted)
            tally.wrong.append(where + u": reported success but the file differs"_s);
        if (!o.ok && o.after != before)
            tally.wrong.append(where + u": reported failure but the file changed"_s);
        if (!o.ok && o.reason.isEmpty())
            tally.wrong.append(where + u": a failure without a reason"_s);
        if (!o.kept)
            tally.wrong.append(where + u": the change was lost from memory"_s);
        if (!o.ok)
            ++tally.reportedFailures;
        else if (o.fired > 0)
            ++tally.successDespiteFault;
        if (o.fired == 0) {
            if (!o.ok)
                tally.wrong.append(where + u": failed without a fault: "_s + o.reason);
            return tally;
        }
    }
    tally.wrong.append(call + u": still meeting the fault after 100 calls"_s);
    return tally;
}

void tst_SaveIoFaults::faultLoop_data()
{
    QTest::addColumn<QString>("call");
    QTest::addColumn<QString>("error");
    QTest::addColumn<QString>("mode");
    QTest::addColumn<qint64>("generation");
    for (const char *call : {"write", "sync", "open", "linkat", "rename"}) {
        for (const char *error : {"ENOSPC", "EIO"}) {
            for (const char *mode : {"once", "persist"}) {
                QTest::addRow("%s %s %s, save", call, error, mode)
                    << QString::fromLatin1(call) << QString::fromLatin1(error) << QString::fromLatin1(mode)
                    << qint64(6);
            }
        }
        QTest::addRow("%s ENOSPC once, delete", call)
            << QString::fromLatin1(call) << u"ENOSPC"_s << u"once"_s << qint64(18);
        QTest::addRow("%s EIO persist, first file", call)
            << QString::fromLatin1(call) << u"EIO"_s << u"persist"_s << qint64(0);
    }
}

void tst_SaveIoFaults::faultLoop()
{
    QFETCH(QString, call);
    QFETCH(QString, error);
    QFETCH(QString, mode);
    QFETCH(qint64, generation);
    const Tally t = loop(call, error, mode, generation, false);
    qInfo("%d saves: %d reported failures, %d successes despite a harmless fault, %lld wrong", t.saves,
          t.reportedFailures, t.successDespiteFault, qint64(t.wrong.size()));
    QVERIFY2(t.wrong.isEmpty(), qPrintable(t.wrong.join(u'\n')));
    // A first file is linked into place under its name: there is no rename to fail.
    if (call != u"rename" || generation > 0)
        QVERIFY2(t.saves > 1, "the save never met the fault: the library is not in effect");
    // Syncing and opening the folder come after the rename, where a failure no longer matters.
    if (call == u"open" || call == u"sync")
        QVERIFY2(t.successDespiteFault > 0, "no fault landed on the folder sync after the rename");
}

// A bare QSaveFile (write, then commit, nothing checked): the loop must catch it lying.
void tst_SaveIoFaults::naiveWriterIsCaught()
{
    int wrong = 0;
    QStringList seen;
    for (const char *call : {"write", "sync"}) {
        const Tally t = loop(QString::fromLatin1(call), u"ENOSPC"_s, u"once"_s, 6, true);
        wrong += int(t.wrong.size());
        seen += t.wrong;
    }
    qInfo("%s", qPrintable(seen.join(u'\n')));
    if (wrong == 0)
        QSKIP("this Qt's QSaveFile caught every failed write and sync by itself");
    QVERIFY(wrong > 0);
}

QTEST_GUILESS_MAIN(tst_SaveIoFaults)
#include "tst_saveiofaults.moc"
