/*
 * Records key events by scan code, ignoring codes outside 1 to 255.
 */
#include "sdl/sdl_keys.h"

namespace {

constexpr uint8_t keyDown = 0x80;

bool Valid(int scanCode) { return scanCode > 0 && scanCode < 256; }

}  // namespace

void SdlKeys::Press(int scanCode) {
  if (!Valid(scanCode)) return;
  keys.down[scanCode] = keyDown;
  keys.tapped[scanCode] = keyDown;
}

// Only down is cleared; the tap stays for the next read.
void SdlKeys::Release(int scanCode) {
  if (Valid(scanCode)) keys.down[scanCode] = 0;
}

void SdlKeys::ReleaseAll() {
  keys = HeldKeys{};
}
