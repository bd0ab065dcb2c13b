// Many wse-cli saves on one folder at once against one save alone: all of them are
// stored, and the lock between them shares the file without starving or spinning.
#pragma once

void registerSharedSaveBenchmarks();
