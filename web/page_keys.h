#ifndef QK_WEB_PAGE_KEYS_H
#define QK_WEB_PAGE_KEYS_H

#include <cstdint>

#include "platform/platform_types.h"

// The keyboard device of the page. What the page's script writes for the next frame's read,
// bit 7 per scan code: the keys down now, and the keys that went down since the last read (a
// tap between two frames is down in the next one). A read takes both and then forgets the taps.
struct PageKeys {
  // Any key down or tapped for the next read.
  bool Pending() const;
  // The keys down and tapped, the taps then forgotten.
  KeyRead Read(uint8_t snapshot[256]);

  uint8_t down[256] = {};
  uint8_t tapped[256] = {};
};

#endif
