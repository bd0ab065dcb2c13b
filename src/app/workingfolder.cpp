#include "workingfolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

QString WorkingFolder::dataFile(const QString &folder)
{
    return QDir(folder).filePath(QStringLiteral("dataWSE.ini"));
}

QString WorkingFolder::savedFile(const QString &folder)
{
    return QDir(folder).filePath(QStringLiteral("savedWS.ini"));
}

QString WorkingFolder::resolve(const QString &dirOption)
{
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
    if (!QFileInfo::exists(data) && !example.isEmpty())
        QFile::copy(example, data);
    return folder;
}

// Installed programs keep the example under <prefix>/share/brannox-wse beside <prefix>/bin.
QString WorkingFolder::installedExample()
{
    const QString path = QDir(QCoreApplication::applicationDirPath())
                             .filePath(QStringLiteral("../share/brannox-wse/dataWSE.ini"));
    return QFileInfo::exists(path) ? QDir::cleanPath(path) : QString();
}
