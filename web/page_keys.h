#ifndef QK_WEB_PAGE_KEYS_H
#define QK_WEB_PAGE_KEYS_H

#include <cstdint>

#include "platform/platform_types.h"

// What the page's script writes for the next frame's read, bit 7 per scan code: the keys
// down now, and the keys that went down since the last read (a tap between two frames is
// down in the next one). A read takes both and then forgets the taps.
extern uint8_t pageKeysDown[256];
extern uint8_t pageKeysTapped[256];

// Any key down or tapped for the next read.
bool PageKeysPending();
// The seam's keyboard read on the page: the keys down and tapped, the taps then forgotten.
KeyRead ReadPageKeys(uint8_t snapshot[256]);

#endif
