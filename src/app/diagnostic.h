// One problem found in a file, with the line it stands on (0 when it concerns the whole file).
#pragma once

#include <QList>
#include <QString>

struct Diagnostic
{
    int line = 0;
    QString message;
};

using Diagnostics = QList<Diagnostic>;
