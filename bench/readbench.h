// Reading rows: ReadFile against inih and against reading the bytes and finding the line ends.
#pragma once

#include <QString>

void registerReadBenchmarks();
// Child mode for the peak-memory rows: reads `path` with `reader` ("ours", "inih" or
// "none") and exits. Returns the exit code.
int readForPeak(const QString &reader, const QString &path);
