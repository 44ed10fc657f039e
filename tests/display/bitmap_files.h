#ifndef QK_TESTS_DISPLAY_BITMAP_FILES_H
#define QK_TESTS_DISPLAY_BITMAP_FILES_H

#include <windows.h>

#include <string>
#include <vector>

#include "tests/support/bitmap_files.h"

// Colour-table entry i of every test bitmap, in file order (blue, green, red,
// reserved). The generated test resources use the same formula.
RGBQUAD TestTableEntry(int index);

struct PaletteFileLayout {
  DWORD headerSize;   // biSize: 40, 108 or 124
  WORD bitCount;      // biBitCount
  DWORD colourCount;  // biClrUsed
  int tableEntries;   // entries written after the header
  int pixelBytes;     // bytes of 0xEE after the table
};

// A 32 x 32 bitmap file of the layout: file header, info header (bytes past the
// first 40 hold 0x7E), colour table of TestTableEntry values, pixel bytes.
std::vector<BYTE> BuildPaletteFile(const PaletteFileLayout& layout);

// Writes the bytes into the working directory; returns the file name.
std::string WriteTestFile(const std::string& name, const std::vector<BYTE>& bytes);

#endif
