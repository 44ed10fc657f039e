#ifndef QK_DISPLAY_PALETTE_ENTRIES_H
#define QK_DISPLAY_PALETTE_ENTRIES_H

#include <windows.h>

#include "display/display_device.h"

constexpr int kPaletteSize = 256;

// Fills the entries from the colour table of a bitmap resource or, for a name
// string that is no resource, of a bitmap file. A resource gives only the colours
// its header announces and leaves the other entries as they were; a file gives all
// 256 entries as read, turned into palette order up to the announced count.
// S_OK or E_FAIL.
HRESULT ReadPaletteEntries(BitmapName bitmap, PALETTEENTRY (&entries)[kPaletteSize]);

#endif
