// The keyboard device of the page: the page's script writes the keys down and the keys
// tapped since the last read, which a read hands over together.
#include <cstring>

#include "input/keyboard_device.h"
#include "web/page_keys.h"

struct DirectInputDevice {};

namespace {
DirectInputDevice pageDevice;
}  // namespace

uint8_t pageKeysDown[256];
uint8_t pageKeysTapped[256];

bool PageKeysPending() {
  for (int key = 0; key < 256; ++key) {
    if ((pageKeysDown[key] | pageKeysTapped[key]) != 0) return true;
  }
  return false;
}

int32_t OpenKeyboardDevice(Keyboard& keyboard) {
  keyboard.device = &pageDevice;
  return 0;
}

int32_t ReadKeyboardDevice(Keyboard& keyboard) {
  for (int key = 0; key < 256; ++key) keyboard.snapshot[key] = pageKeysDown[key] | pageKeysTapped[key];
  std::memset(pageKeysTapped, 0, sizeof pageKeysTapped);
  return 0;
}

int32_t AcquireKeyboardDevice(Keyboard&) { return 0; }

void CloseKeyboardDevice(Keyboard& keyboard) { keyboard.device = nullptr; }
