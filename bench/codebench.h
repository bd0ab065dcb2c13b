// Create Code for a set with all eight slots changed, on the example game data.
#pragma once

void registerCodeBenchmarks();
