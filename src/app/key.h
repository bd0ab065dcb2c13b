// The key codes the windows' logic acts on, as a key event carries them (the key's code,
// whatever the shift keys hold). The windows turn Qt's keys into these (ui/keycodes.h) and
// every other key into None.
#pragma once

namespace Key {

inline constexpr int None = 0;
inline constexpr int Enter = 13;  // anywhere in the main window: Create Code
inline constexpr int Delete = 46; // released over the saved-sets list: Delete

} // namespace Key
