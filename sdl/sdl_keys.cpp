#include "sdl/sdl_keys.h"

#include <cstring>

namespace {

constexpr uint8_t keyDown = 0x80;

bool Valid(int scanCode) { return scanCode > 0 && scanCode < 256; }

}  // namespace

void SdlKeys::Press(int scanCode) {
  if (!Valid(scanCode)) return;
  down[scanCode] = keyDown;
  tapped[scanCode] = keyDown;
}

void SdlKeys::Release(int scanCode) {
  if (Valid(scanCode)) down[scanCode] = 0;
}

void SdlKeys::ReleaseAll() {
  std::memset(down, 0, sizeof down);
  std::memset(tapped, 0, sizeof tapped);
}

bool SdlKeys::Pending() const {
  for (int key = 0; key < 256; ++key) {
    if ((down[key] | tapped[key]) != 0) return true;
  }
  return false;
}

KeyRead SdlKeys::Read(uint8_t snapshot[256]) {
  for (int key = 0; key < 256; ++key) snapshot[key] = down[key] | tapped[key];
  std::memset(tapped, 0, sizeof tapped);
  return KeyRead::Read;
}
