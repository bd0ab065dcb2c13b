/*
 * Overwrites a file in place with plain POSIX calls and reports failure at the first open or write
 * that falls short.
 */
#include "inplacewriter.h"

#include <QFile>

#include <fcntl.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

IoResult InPlaceWriter::write(const QString &path, const QByteArray &bytes)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        return IoResult::failure(u"cannot open"_s);
    constexpr qsizetype piece = 256;
    // The last piece may be shorter: 600 bytes go out as 256, 256 and 88.
    for (qsizetype done = 0; done < bytes.size(); done += piece) {
        const size_t n = size_t(qMin(piece, bytes.size() - done));
        if (::write(fd, bytes.constData() + done, n) != ssize_t(n)) {
            ::close(fd);
            return IoResult::failure(u"cannot write"_s);
        }
    }
    ::close(fd);
    return IoResult::success();
}
