/*
 * Settles on a folder from the option, the program's place and what is on disk, and builds the
 * file paths in it. No result is kept, so a later call can answer differently. The last resort
 * also writes: it can create a folder and copy a file.
 */
#include "app/workingfolder.h"

#include "app/programinfo.h"
#include "codegen/gamedatalayout.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

using namespace Qt::StringLiterals;

QString WorkingFolder::dataFile(const QString &folder)
{
    return QDir(folder).filePath(GameDataLayout::fileName());
}

QString WorkingFolder::savedFile(const QString &folder)
{
    return QDir(folder).filePath(u"savedWS.ini"_s);
}

QString WorkingFolder::resolve(const QString &dirOption)
{
    // A relative path counts from the current directory; whether the folder exists is not looked
    // at.
    if (!dirOption.isEmpty())
        return QDir(dirOption).absolutePath();
    const QString own = QCoreApplication::applicationDirPath();
    if (QFileInfo::exists(dataFile(own)))
        return own;
    return userFolder();
}

QString WorkingFolder::userFolder()
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    QDir().mkpath(folder);
    const QString data = dataFile(folder);
    const QString example = installedExample();
    // A file already there stays, with the user's changes. QFile::copy makes no folders, hence
    // mkpath first.
    if (!QFileInfo::exists(data) && !example.isEmpty())
        QFile::copy(example, data);
    return folder;
}

// Installed programs keep the example in the data folder the build computed from their own.
QString WorkingFolder::installedExample()
{
    const QString folder = QDir(QCoreApplication::applicationDirPath()).filePath(ProgramInfo::installedDataFolder());
    const QString path = dataFile(folder);
    return QFileInfo::exists(path) ? QDir::cleanPath(path) : QString();
}
