#ifndef QK_WEB_PAGE_KEYS_H
#define QK_WEB_PAGE_KEYS_H

#include <cstdint>

// The keys down for the next step, bit 7 per scan code, as the page's script writes them.
extern uint8_t pageKeys[256];

#endif
