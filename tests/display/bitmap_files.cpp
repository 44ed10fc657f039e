/*
 * Builds small bitmap files with predictable bytes, so a test can tell which part of the file a
 * reader took.
 */
#include "tests/display/bitmap_files.h"

#include <algorithm>

// The casts keep the low byte: entry 7 is blue 7, green 248, red 3, as 7 * 37 = 259.
RGBQUAD TestTableEntry(int index) {
  return RGBQUAD{static_cast<BYTE>(index), static_cast<BYTE>(255 - index),
                 static_cast<BYTE>(index * 37), 0xA5};
}

std::vector<BYTE> BuildPaletteFile(const PaletteFileLayout& layout) {
  std::vector<BYTE> header = BitmapInfoHeader(layout.headerSize, 32, 32, layout.bitCount, layout.colourCount);
  // Empty for a 40-byte header.
  std::fill(header.begin() + sizeof(BITMAPINFOHEADER), header.end(), 0x7E);
  std::vector<RGBQUAD> table;
  for (int i = 0; i < layout.tableEntries; ++i) table.push_back(TestTableEntry(i));
  return BitmapFile(header, BitmapColourTable(table, false), std::vector<BYTE>(layout.pixelBytes, 0xEE));
}

std::string WriteTestFile(const std::string& name, const std::vector<BYTE>& bytes) {
  WriteBytes(name, bytes);
  return name;
}
