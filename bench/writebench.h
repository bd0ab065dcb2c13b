// Writing rows: WriteToFile of the 32767-value document against the same bytes, already
// encoded, written through QSaveFile with the same flush, fdatasync and folder sync.
#pragma once

void registerWriteBenchmarks();
