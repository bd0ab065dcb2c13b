// What the reader made of each line of a file, for callers that point at lines: the
// game-data checker names them, and its fuzz harness holds them against the document.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QtGlobal>

struct IniLine
{
    enum Kind : quint8 {
        Header,  // opens section slot `section`; a header without a name opens a free slot
        Value,   // value slot `value` of section slot `section`
        Remark,  // ";" first
        Blank,   // nothing but blanks and tabs
        Ignored, // the document does not hold it; `problem` says why
    };
    // Where the parameter text of a value line was cut off.
    enum Cut : quint8 { NotCut, AtRemark, AtTab };

    Kind kind = Blank;
    Cut cut = NotCut;
    qint32 section = -1;
    qint32 value = -1;
    // What is wrong with the line as read, none when nothing: why it is ignored, a header
    // without a name, a NUL byte, text that is not UTF-8 in a file that says it is.
    QStringList problems;
};
// Moved in memory when a report grows: one per line.
Q_DECLARE_TYPEINFO(IniLine, Q_RELOCATABLE_TYPE);

struct IniLineReport
{
    QList<IniLine> lines;    // line k of the file is lines[k - 1]
    bool utf8 = false;       // the file began with the UTF-8 byte-order mark and was read as UTF-8
    qint64 overflowLine = 0; // the line at which a 16-bit limit was passed, 0 when none was
};
