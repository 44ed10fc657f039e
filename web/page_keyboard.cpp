// The keyboard device of the page: the page keeps one 256-byte snapshot of the keys down
// (and of the keys tapped since the last step) and hands it over as the device's state.
#include <cstring>

#include "input/keyboard_device.h"
#include "web/page_keys.h"

struct DirectInputDevice {};

namespace {
DirectInputDevice pageDevice;
}  // namespace

uint8_t pageKeys[256];

int32_t OpenKeyboardDevice(Keyboard& keyboard) {
  keyboard.device = &pageDevice;
  return 0;
}

int32_t ReadKeyboardDevice(Keyboard& keyboard) {
  std::memcpy(keyboard.snapshot, pageKeys, sizeof keyboard.snapshot);
  return 0;
}

int32_t AcquireKeyboardDevice(Keyboard&) { return 0; }

void CloseKeyboardDevice(Keyboard& keyboard) { keyboard.device = nullptr; }
