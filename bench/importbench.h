// wse-cli saved import of many codes into an empty store, the real program on a file of
// plain codes: the time grows with the number of codes, not with its square.
#pragma once

void registerImportBenchmarks();
