// Whether a game-data file can be checked at all: there, an ordinary file, readable, and
// not in an encoding of which the reader reads nothing.
#pragma once

#include <QString>

class GameDataFile
{
public:
    // Why the file at the path cannot be checked, as the check words it; empty when it can.
    static QString whyUnreadable(const QString &path);
};
