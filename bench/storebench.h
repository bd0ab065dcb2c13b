// The saved-set store at 1024, 8192 and 32766 saved sets: Save of a new and of an existing
// name, the same save without the lock and the check of the file's version, delete of the
// first set, WSExists of a missing name, a fill of the saved-sets list, and the plain write
// of the same document for comparison.
#pragma once

void registerStoreBenchmarks();
