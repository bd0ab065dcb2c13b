// The lookups that start-up and the windows make on the two files (the weapon sets and
// weapons of the game data, the saved sets), each answer held against a walk of the slots.
#pragma once

class clsINI;

class StartupLookups
{
public:
    static void run(const clsINI &ini);
};
