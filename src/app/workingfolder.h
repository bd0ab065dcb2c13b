// The one folder both programs work in, holding dataWSE.ini and savedWS.ini.
#pragma once

#include <QString>

class WorkingFolder
{
public:
    // --dir when given; else the executable's folder when it holds dataWSE.ini (portable
    // use); else the user's data folder, seeded with the installed example dataWSE.ini.
    static QString resolve(const QString &dirOption);

    static QString dataFile(const QString &folder);
    static QString savedFile(const QString &folder);

private:
    static QString userFolder();
    static QString installedExample();
};
