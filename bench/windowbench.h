// The saved-sets window at 16 and 32766 saved sets, offscreen: opening it to its first
// paint, and a delete of the first set to the next paint of its list.
#pragma once

void registerWindowBenchmarks();
