#include "killharness.h"

#include "ini/clsini.h"
#include "inplacewriter.h"
#include "savedgenerations.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

void writeAll(int fd, const QByteArray &text)
{
    qsizetype done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.constData() + done, size_t(text.size() - done));
        if (n <= 0)
            return;
        done += n;
    }
}

void restore(const QString &path, qint64 g)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(SavedGenerations::bytes(g)) < 0)
        qFatal("cannot restore %s", qPrintable(path));
}

} // namespace

KillHarness::KillHarness(const QString &folder, Writer writer, quint32 seed)
    : m_folder(folder), m_path(QDir(folder).filePath(u"savedWS.ini"_s)), m_writer(writer), m_seed(seed)
{
}

// The loop a killed program would have run: read the file, save or delete one set, write it.
void KillHarness::childLoop(int pipeWrite) const
{
    try {
        for (;;) {
            clsINI ini;
            ini.ReadFile(m_path);
            const qint64 g = SavedGenerations::generationOf(ini.toBytes());
            if (g < 0) {
                writeAll(pipeWrite, "bad read\n");
                ::_exit(3);
            }
            SavedGenerations::step(ini, g + 1);
            const IoResult result = m_writer == Writer::Atomic ? ini.WriteToFile(m_path)
                                                               : InPlaceWriter::write(m_path, ini.toBytes());
            if (!result.ok) {
                writeAll(pipeWrite, "save failed: " + result.reason.toUtf8() + '\n');
                ::_exit(4);
            }
            writeAll(pipeWrite, "ok " + QByteArray::number(g + 1) + '\n');
        }
    } catch (...) {
        writeAll(pipeWrite, "exception\n");
    }
    ::_exit(5);
}

int KillHarness::spawn(int pipeWrite) const
{
    // A forked child goes on with the parent's random numbers, so every child would pick the
    // same temporary file names, and run into those a killed one left behind. A program of its
    // own starts elsewhere in the sequence: so does each child, a thousand draws further on.
    QRandomGenerator::global()->discard(1000);
    std::fflush(nullptr);
    const pid_t pid = ::fork();
    if (pid == 0)
        childLoop(pipeWrite);
    if (pid < 0) // never go on to kill(-1, ...)
        qFatal("fork failed");
    return pid;
}

// Reads what the loop reported until the pipe closes; returns the last generation reported done.
qint64 KillHarness::collect(int pipeRead, Report &report) const
{
    QByteArray out;
    char buffer[4096];
    for (;;) {
        const ssize_t n = ::read(pipeRead, buffer, sizeof buffer);
        if (n > 0)
            out.append(buffer, n);
        else if (n == 0 || errno != EINTR)
            break;
    }
    qint64 last = -1;
    for (const QByteArray &line : out.split('\n')) {
        if (line.startsWith("ok "))
            last = line.mid(3).toLongLong();
        else if (!line.isEmpty() && report.firstProblem.isEmpty())
            report.firstProblem = QString::fromUtf8(line);
    }
    return last;
}

void KillHarness::check(qint64 reported, Report &report)
{
    const QByteArray bytes = fileBytes(m_path);
    const qint64 g = SavedGenerations::generationOf(bytes);
    const qint64 mustHave = qMax(reported, m_lastGood);
    if (g < 0 || bytes != SavedGenerations::bytes(g)) {
        ++report.torn;
        if (report.firstProblem.isEmpty()) {
            report.firstProblem = u"kill %1: a file of %2 bytes that is no generation's complete file"_s
                                      .arg(report.kills)
                                      .arg(bytes.size());
        }
        restore(m_path, mustHave); // go on from the last save the loop had completed
        m_lastGood = mustHave;
        return;
    }
    if (g < mustHave) {
        ++report.lost;
        if (report.firstProblem.isEmpty())
            report.firstProblem =
                u"kill %1: generation %2 reported saved, file holds %3"_s.arg(report.kills).arg(mustHave).arg(g);
    }
    m_lastGood = qMax(g, m_lastGood);
}

// How long one save of the loop takes, in microseconds, so that kills land across a few saves.
qint64 KillHarness::calibrate()
{
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0)
        qFatal("pipe");
    QElapsedTimer timer;
    timer.start();
    const pid_t pid = spawn(fds[1]);
    ::close(fds[1]);
    ::usleep(100000);
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
    const qint64 micros = timer.nsecsElapsed() / 1000;
    Report ignored;
    const qint64 saves = collect(fds[0], ignored) - m_lastGood;
    ::close(fds[0]);
    check(-1, ignored);
    return saves > 0 ? micros / saves : micros;
}

KillHarness::Report KillHarness::run(int kills, int stopAfterTorn)
{
    restore(m_path, 0);
    const qint64 perSave = calibrate();
    // From the loop's very start to a few saves in; never much longer than 10 ms.
    const auto maxDelay = static_cast<quint32>(qBound(qint64(200), 4 * perSave, qint64(10000)));
    QRandomGenerator random(m_seed);

    Report report;
    const qint64 first = m_lastGood;
    while (report.kills < kills && report.torn < stopAfterTorn) {
        int fds[2];
        if (::pipe2(fds, O_CLOEXEC) != 0)
            qFatal("pipe");
        const pid_t pid = spawn(fds[1]);
        ::close(fds[1]);
        ::usleep(random.bounded(maxDelay));
        ::kill(pid, SIGKILL);
        int status = 0;
        ::waitpid(pid, &status, 0);
        ++report.kills;
        if (!WIFSIGNALED(status))
            ++report.childErrors;
        const qint64 reported = collect(fds[0], report);
        ::close(fds[0]);
        check(reported, report);
    }
    report.generations = m_lastGood - first;
    const QStringList files = QDir(m_folder).entryList(QDir::Files | QDir::Hidden);
    report.leftovers = int(files.size()) - 1;
    if (report.leftovers > 0)
        qInfo("left beside: %s", qPrintable(files.join(u' ')));
    return report;
}
