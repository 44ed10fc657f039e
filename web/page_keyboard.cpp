// The keyboard device of the page: the page's script writes the keys down and the keys
// tapped since the last read, which a read hands over together.
#include <cstring>

#include "web/page_keys.h"

uint8_t pageKeysDown[256];
uint8_t pageKeysTapped[256];

bool PageKeysPending() {
  for (int key = 0; key < 256; ++key) {
    if ((pageKeysDown[key] | pageKeysTapped[key]) != 0) return true;
  }
  return false;
}

KeyRead ReadPageKeys(uint8_t snapshot[256]) {
  for (int key = 0; key < 256; ++key) snapshot[key] = pageKeysDown[key] | pageKeysTapped[key];
  std::memset(pageKeysTapped, 0, sizeof pageKeysTapped);
  return KeyRead::Read;
}
