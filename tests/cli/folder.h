// A working folder for wse-cli: the game data, maybe a savedWS.ini, and wse-cli run in it,
// to its end or started and left running. Each suite that includes it defines WSE_CLI.
#pragma once

#include "app/gamedata.h"
#include "codefile.h"
#include "ini/clsini.h"
#include "programrun.h"
#include "testfiles.h"

#include <QProcess>
#include <QTemporaryDir>

#include <memory>

// Two saved sets of the example game data, the file most cli suites start from.
inline const QByteArray twoSets = "[Saved]\r\n"
                                  "0=Alpha,0,1,2,0,0,0,0,0,0\r\n"
                                  "1=Beta,1,3,0,0,0,0,0,0,0";

class Folder
{
public:
    explicit Folder(const QByteArray &data = exampleGameData()) { write(QStringLiteral("dataWSE.ini"), data); }

    void write(const QString &name, const QByteArray &bytes) const { writeFile(dir.filePath(name), bytes); }

    QString savedPath() const { return dir.filePath(QStringLiteral("savedWS.ini")); }
    QString lockPath() const { return savedPath() + QStringLiteral(".lock"); }
    QByteArray saved() const { return fileBytes(savedPath()); }

    ProgramRun cli(const QStringList &arguments) const
    {
        return runProgram(QStringLiteral(WSE_CLI), QStringList{QStringLiteral("--dir"), dir.path()} + arguments);
    }

    // Started and left running: the caller starts all before it waits for any.
    std::unique_ptr<QProcess> start(const QStringList &arguments) const
    {
        auto process = std::make_unique<QProcess>();
        process->start(QStringLiteral(WSE_CLI), QStringList{QStringLiteral("--dir"), dir.path()} + arguments);
        process->closeWriteChannel();
        return process;
    }

    // The codes of this folder's game data, as one file.
    QString codeText(const QList<CodeReader::Code> &codes) const
    {
        clsINI data;
        data.ReadFile(dir.filePath(QStringLiteral("dataWSE.ini")));
        return plainCodes(GameData::rowsOf(data), codes);
    }

    ProgramRun import(const QList<CodeReader::Code> &codes) const
    {
        write(QStringLiteral("codes.txt"), codeText(codes).toUtf8());
        return cli({QStringLiteral("saved"), QStringLiteral("import"), dir.filePath(QStringLiteral("codes.txt"))});
    }

    QTemporaryDir dir;
};

// How a wse-cli process ended; exitCode stays -1 when it crashed, was killed or hung.
struct Ended
{
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

// Generous: under the sanitizers dozens of processes start at once and queue for the lock.
constexpr int processTimeout = 120000;

// Waits for a process that Folder::start started.
inline Ended finish(QProcess &process)
{
    Ended ended;
    if (process.waitForFinished(processTimeout) && process.exitStatus() == QProcess::NormalExit)
        ended.exitCode = process.exitCode();
    ended.out = process.readAllStandardOutput();
    ended.err = process.readAllStandardError();
    return ended;
}
