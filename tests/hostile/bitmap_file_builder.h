#ifndef QK_TESTS_HOSTILE_BITMAP_FILE_BUILDER_H
#define QK_TESTS_HOSTILE_BITMAP_FILE_BUILDER_H

#include <windows.h>

#include <string>
#include <vector>

// A 30 x 30 bitmap file as a loader might meet it. 8-bit files carry a full table
// of 256 entries whatever colourCount claims; the pixel offset in the file header
// always points just past the table.
struct BitmapLayout {
  DWORD headerSize;   // 12 (core header), 40, 108 or 124
  WORD bitCount;      // 8 or 24
  DWORD colourCount;  // biClrUsed; a core header has none
};

constexpr int pictureSize = 30;

std::string Describe(const BitmapLayout& layout);
std::vector<BYTE> BuildBitmapFile(const BitmapLayout& layout);

// The picture every file holds, as a GDI colour: a few colour bands on black.
COLORREF PictureColour(int x, int y);

// The colour-table entry i of the 8-bit files.
RGBQUAD TableEntry(int index);

#endif
