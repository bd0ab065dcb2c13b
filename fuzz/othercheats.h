// Whether a cheat file's text plainly holds a cheat that no export of ours wrote, read by
// each format's own syntax (independently of CheatFormats):
// - a cheat whose lines hold one that is no code line: a cheat start (a quoted line in
//   plain text, a "$" line for Project64 / RMG, a "cn" line for mupen64plus) followed, before
//   the next start, by a non-blank line that, trimmed, is not "XXXXXXXX YYYY" (remark lines
//   "//" of Project64 / RMG pass: they are no cheat);
// - more than the three cheats one export writes, counting starts with lines under them;
// - in RetroArch, a "cheatN_" key other than desc, code and enable, which only RetroArch's
//   own cheats use, or a code value with a piece that is no code line.
// Code lines are never taken as someone else's, whatever their address or blanks.
#pragma once

#include "codegen/cheatformats.h"

#include <QString>

class OtherCheats
{
public:
    static bool held(CheatFormats::Format format, const QString &text);
};
