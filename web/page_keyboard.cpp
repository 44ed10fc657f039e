// The keyboard device of the page: the page's script writes the keys down (and the keys
// tapped since the last step) into one 256-byte snapshot, which a read hands over.
#include <cstring>

#include "platform/keyboard_device.h"
#include "web/page_keys.h"

uint8_t pageKeys[256];

int32_t OpenKeyboardDevice(InstanceHandle, WindowHandle) { return 0; }

int32_t ReadKeyboardDevice(uint8_t snapshot[256]) {
  std::memcpy(snapshot, pageKeys, sizeof pageKeys);
  return 0;
}

int32_t AcquireKeyboardDevice() { return 0; }

void CloseKeyboardDevice() {}
