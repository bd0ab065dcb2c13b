// Holds every answer of clsINI's name index against a plain walk of the slots: the first
// slot of each name (in any letter case) and the first free slot, for sections and values.
#pragma once

class clsINI;

class IndexCheck
{
public:
    static void verify(const clsINI &ini);
};
