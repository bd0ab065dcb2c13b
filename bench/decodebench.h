#pragma once

#include <QString>

void registerDecodeBenchmarks();
// Child mode of the decode peak row: reads the codes of FILE as wse-cli decode does
// ("reader"), or only the game data ("none"). 0 when every code was read.
int decodeForPeak(const QString &mode, const QString &path);
