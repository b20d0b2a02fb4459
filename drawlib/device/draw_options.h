// The drawing library's 32-bit option word.
#pragma once

#include <cstdint>

extern uint32_t DrawOptions;
inline constexpr uint32_t kDrawOptionHandles = 0x0040;       // handle squares on screen
inline constexpr uint32_t kDrawOptionPostScript = 0x0100;    // cleared while output draws steps
inline constexpr uint32_t kDrawOptionNoFileDialog = 0x2000;  // file dialogs are not shown
inline constexpr uint32_t kDrawOptionStateStored = 0x40000;  // the file layer stored its state
