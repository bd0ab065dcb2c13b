// Holds the game-data check's report against the document and the reader's line report it
// was made from: ordered by line, on lines the file has, every problem the reader found
// on its line, every problem of a set or weapon on that value's line, a missing section
// said of the whole file, a passed limit on its line. Fails the harness otherwise.
#pragma once

#include "app/diagnostic.h"
#include "ini/inilinereport.h"

#include <QString>

class clsINI;

class GameDataCheckAgreement
{
public:
    static void verify(const clsINI &data, const IniLineReport &lines, const QString &overflow,
                       const Diagnostics &found);
};
