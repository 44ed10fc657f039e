#ifndef QK_TESTS_HOSTILE_BITMAP_FILE_BUILDER_H
#define QK_TESTS_HOSTILE_BITMAP_FILE_BUILDER_H

#include <windows.h>

#include <string>
#include <vector>

#include "game/layout.h"

// A bitmap file of a sprite's size (30 x 30), as a loader might meet it. Files of 8 bits
// or fewer carry a full table of 2^bitCount entries whatever colourCount claims; the
// pixel offset in the file header always points just past the table. The header may
// claim another size or depth than the pixels the file holds.
struct BitmapLayout {
  DWORD headerSize;   // 12 (core header), 40, 108 or 124
  WORD bitCount;      // of the pixels written: 1, 4, 8, 16 (5-5-5), 24 or 32
  DWORD colourCount;  // biClrUsed; a core header has none
  bool topDown = false;      // a negative height, the top row first
  LONG claimedWidth = 0;     // in the header instead of 30 when not 0
  LONG claimedHeight = 0;    // in the header instead of 30 (or -30) when not 0
  WORD claimedBitCount = 0;  // in the header instead of bitCount when not 0
};

constexpr int pictureSize = CellSize;

std::string Describe(const BitmapLayout& layout);
std::vector<BYTE> BuildBitmapFile(const BitmapLayout& layout);

// Where the pixel rows start in the file, and how long each row is.
size_t PixelOffset(const BitmapLayout& layout);
size_t RowBytes(const BitmapLayout& layout);

// Whether the header claims another size or depth than the pixels the file holds.
bool ClaimsOtherPixels(const BitmapLayout& layout);

// The picture every file holds, as a GDI colour: a few colour bands on black (two
// bands at 1 bit per pixel).
COLORREF PictureColour(const BitmapLayout& layout, int x, int y);

// The colour-table entry i of the indexed files.
RGBQUAD TableEntry(int index);

#endif
