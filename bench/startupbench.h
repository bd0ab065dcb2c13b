// Start-up to the first painted main window, offscreen, against a minimal Qt Widgets
// program with as many controls; wall time and peak memory of the child process.
#pragma once

void registerStartupBenchmarks();
