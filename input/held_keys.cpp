/*
 * Joins held and tapped keys, so a key released before the read still shows as down once.
 */
#include <cstring>

#include "input/held_keys.h"

bool HeldKeys::Pending() const {
  for (int key = 0; key < 256; ++key) {
    if ((down[key] | tapped[key]) != 0) return true;
  }
  return false;
}

KeyRead HeldKeys::Read(uint8_t snapshot[256]) {
  for (int key = 0; key < 256; ++key) snapshot[key] = down[key] | tapped[key];
  std::memset(tapped, 0, sizeof tapped);
  return KeyRead::Read;
}
