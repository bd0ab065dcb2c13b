// Text for a terminal. A name from a data file can hold control characters (an ESC
// sequence can move the cursor or rewrite what the terminal shows), so on a terminal they
// are written as visible escapes such as "\x1b"; to a pipe or a file the text goes as it
// is, so that scripts see the real names.
#pragma once

#include <QString>

#include <cstdio>

class TerminalText
{
public:
    // Every control character but the line feed and the tab (the output's own layout) as
    // "\xNN".
    static QString visible(const QString &text);
    // Every control character as "\xNN": for a text quoted inside a line.
    static QString escaped(const QString &text);
    // Writes the text by length (a NUL byte must not cut it), made visible when the
    // stream is a terminal.
    static void write(FILE *stream, const QString &text);
};
