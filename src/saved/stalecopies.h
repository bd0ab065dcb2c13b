// The copies of savedWS.ini that writes killed before their rename left behind (the atomic
// writer names them after the file and six random letters and digits).
#pragma once

#include <QElapsedTimer>
#include <QString>
#include <QStringView>

class StaleCopies
{
public:
    // Removes those beside `written` that are an hour old, when no write of ours can still be
    // making one; called under the lock. Looks at the first change and then hourly, so that a
    // change of many saves in a row reads the folder once.
    void removeBeside(const QString &written);

private:
    static bool isOwnCopyName(QStringView tail);

    QElapsedTimer m_looked; // when the copies of m_of were last looked for
    QString m_of;
};
