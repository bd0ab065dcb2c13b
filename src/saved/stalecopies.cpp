#include "saved/stalecopies.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace {

constexpr qint64 staleCopyS = 3600; // a copy no live write has touched for an hour

} // namespace

void StaleCopies::removeBeside(const QString &written)
{
    if (m_looked.isValid() && m_looked.elapsed() < staleCopyS * 1000 && m_of == written)
        return;
    m_looked.start();
    m_of = written;
    const QFileInfo file(written);
    const QString prefix = file.fileName() + u'.';
    const QDateTime old = QDateTime::currentDateTimeUtc().addSecs(-staleCopyS);
    // The names first, the file's status only for a copy's name: a wildcard filter would cost
    // a pattern made (and compiled) for every look and the status of every file beside it.
    QDirIterator names(file.absolutePath(), QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    while (names.hasNext()) {
        names.next();
        const QString name = names.fileName();
        // Matched without regard to case, as the folder's wildcard filter did.
        if (!name.startsWith(prefix, Qt::CaseInsensitive) || !isOwnCopyName(QStringView(name).mid(prefix.size())))
            continue;
        const QFileInfo copy(names.filePath());
        if (copy.isFile() && !copy.isSymLink() && copy.lastModified().toUTC() < old)
            QFile::remove(copy.absoluteFilePath());
    }
}

// Six letters and digits that are no word ("backup", "Before") nor number ("202401"): a
// user's own copy is named so, a random name practically never.
bool StaleCopies::isOwnCopyName(QStringView tail)
{
    if (tail.size() != 6)
        return false;
    bool digit = false;
    bool laterUpper = false;
    bool letter = false;
    for (qsizetype i = 0; i < tail.size(); ++i) {
        const char16_t c = tail[i].unicode();
        const bool isDigit = c >= u'0' && c <= u'9';
        const bool isUpper = c >= u'A' && c <= u'Z';
        if (!isDigit && !isUpper && !(c >= u'a' && c <= u'z'))
            return false;
        digit = digit || isDigit;
        letter = letter || !isDigit;
        laterUpper = laterUpper || (isUpper && i > 0);
    }
    return letter && (digit || laterUpper);
}
