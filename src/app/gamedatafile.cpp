/*
 * Finds out whether a game-data file can be read at all, and words the reason when it cannot.
 * Obstacles of the file system are ruled out first; the same step hands over the bytes, which are
 * then tested for UTF-16. The first obstacle found is returned, and an empty string means there is
 * none.
 */
#include "app/gamedatafile.h"

#include <QByteArrayView>
#include <QFile>
#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace {

QString readProblem(const QString &path, QByteArray &bytes)
{
    const QFileInfo info(path);
    // exists() follows a link, so a link with a lost target counts as missing; isSymLink() tells
    // it from a path where nothing stands.
    if (!info.exists() && info.isSymLink())
        return u"file not found: it is a link to \"%1\", which does not exist"_s.arg(info.symLinkTarget());
    if (!info.exists())
        return u"file not found"_s;
    if (!info.isFile())
        return u"not an ordinary file"_s;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return u"file cannot be read (%1)"_s.arg(file.errorString());
    bytes = file.readAll();
    // readAll() returns what it got before a failure, so only error() tells a partial read from a
    // whole one.
    if (file.error() != QFileDevice::NoError)
        return u"file cannot be read (%1)"_s.arg(file.errorString());
    return {};
}

// Read byte by byte, UTF-16 text yields no header and no value: a byte-order mark, or a
// first character with a zero byte beside it, gives it away.
bool looksLikeUtf16(QByteArrayView bytes)
{
    if (bytes.startsWith(QByteArrayView("\xFF\xFE")) || bytes.startsWith(QByteArrayView("\xFE\xFF")))
        return true;
    // Exactly one of the first two bytes is zero: "[" is 5B 00 or 00 5B, by byte order.
    return bytes.size() >= 2 && (bytes[0] == '\0') != (bytes[1] == '\0');
}

} // namespace

QString GameDataFile::whyUnreadable(const QString &path)
{
    QByteArray bytes;
    if (const QString problem = readProblem(path, bytes); !problem.isEmpty())
        return problem;
    if (looksLikeUtf16(bytes)) {
        return u"file is UTF-16 text, of which nothing can be read: the editor reads "
               "Windows-1252 (ANSI) text, or UTF-8 that begins with its byte-order mark; "
               "save it in one of those"_s;
    }
    return QString();
}
