// The limits every document keeps: counts and positions are 16-bit, so a document holds at
// most this many sections, a section this many values and a value this many parameters.
#pragma once

#include <QtGlobal>

namespace IniLimits {

constexpr qint16 MaxSlots = 32767;

} // namespace IniLimits
