#ifndef QK_WEB_PAGE_KEYS_H
#define QK_WEB_PAGE_KEYS_H

#include "input/held_keys.h"

// The keyboard device of the page: what the page's script writes for the next frame's read.
using PageKeys = HeldKeys;

#endif
