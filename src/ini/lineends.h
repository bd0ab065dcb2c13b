// The files and the codes end their lines with CR LF; widgets, terminals and pipes with LF.
#pragma once

#include <QString>

#include <utility>

namespace LineEnds {

inline QString toLf(QString text)
{
    return text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

// Text pasted or read from anywhere: CR LF and a lone CR become LF.
inline QString unified(QString text)
{
    return toLf(std::move(text)).replace(u'\r', u'\n');
}

inline QString toCrLf(QString text)
{
    return text.replace(u'\n', QStringLiteral("\r\n"));
}

} // namespace LineEnds
