// Text from the user's data inside a message. A message box lays out every character it is
// given, and a clipboard line or a name can be megabytes long: what a message quotes of it
// is cut to what a reader takes in.
#pragma once

#include <QString>

namespace MessageText {

constexpr qsizetype QuotedAtMost = 100;
constexpr qsizetype MessageAtMost = 500;

// The text, or its first `most` characters followed by "...".
QString cut(const QString &text, qsizetype most);
// A line or a name as a message quotes it.
inline QString quoted(const QString &text)
{
    return cut(text, QuotedAtMost);
}
// A whole message built elsewhere, for a box: each run without a blank (which the box
// cannot wrap) cut as a quote is, and the whole cut to MessageAtMost.
QString bounded(const QString &message);

} // namespace MessageText
