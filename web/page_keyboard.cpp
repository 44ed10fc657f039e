// The keyboard device of the page: the page's script writes the keys down (and the keys
// tapped since the last step) into one 256-byte snapshot, which a read hands over.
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
