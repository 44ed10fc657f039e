#ifndef QK_INPUT_HELD_KEYS_H
#define QK_INPUT_HELD_KEYS_H

#include <cstdint>

#include "platform/platform_types.h"

// A keyboard device fed by key events rather than read as a state: bit 7 per scan code, the
// keys down now and the keys that went down since the last read, so that a tap between two
// frames is down in the next one. A read takes both and then forgets the taps.
struct HeldKeys {
  // Any key down or tapped for the next read.
  bool Pending() const;
  // The keys down and tapped, the taps then forgotten.
  KeyRead Read(uint8_t snapshot[256]);

  uint8_t down[256] = {};
  uint8_t tapped[256] = {};
};

#endif
