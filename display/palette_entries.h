#ifndef QK_DISPLAY_PALETTE_ENTRIES_H
#define QK_DISPLAY_PALETTE_ENTRIES_H

#include <windows.h>

#include "display/display_device.h"

constexpr int kPaletteSize = 256;

// Fills the 256 entries from the colour table of a bitmap resource or, for a name
// string that is no resource, of a bitmap file. S_OK or E_FAIL.
HRESULT ReadPaletteEntries(BitmapName bitmap, PALETTEENTRY (&entries)[kPaletteSize]);

#endif
