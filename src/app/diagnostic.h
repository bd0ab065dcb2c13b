// One problem found in a file, with the line it stands on (0 when it concerns the whole file),
// or a note on how the file was read, which is no problem.
#pragma once

#include <QList>
#include <QString>

struct Diagnostic
{
    enum Kind { Problem, Note };

    Diagnostic(int lineNumber = 0, QString text = {}, Kind problemOrNote = Problem)
        : line(lineNumber), message(std::move(text)), kind(problemOrNote)
    {
    }

    int line = 0;
    QString message;
    Kind kind = Problem;
    // For a problem of one value (a set, a weapon): its section and name; else empty.
    QString section;
    QString value;
};
// Moved in memory when a report grows, and a file may have a problem on every line.
Q_DECLARE_TYPEINFO(Diagnostic, Q_RELOCATABLE_TYPE);

using Diagnostics = QList<Diagnostic>;
