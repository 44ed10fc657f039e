/*
 * Builds the bytes of a small banded test picture as a bitmap file in the layout asked for. A
 * pixel's position gives a band number, which is stored as a table index or turned by TableEntry
 * into a direct colour, so PictureColour agrees with the stored pixels. Header fields take nonzero
 * claimed values, while the table, the offset and the rows follow the real bitCount.
 */
#include "tests/hostile/bitmap_file_builder.h"

#include <algorithm>

#include "tests/support/bitmap_files.h"

namespace {

constexpr int bandCount = 6;

// Band 0 is black; the others are the table entries 1 to 5.
int BandAt(const BitmapLayout& layout, int x, int y) {
  // At 1 bit the table has two entries, so the bands shrink to min(6, 2) = 2 and each index fits
  // its pixel. At 8 bits pixel (27, 25) gives 5 + 2 = 7, and 7 % 6 is band 1.
  const int bands = layout.bitCount <= 8 ? std::min(bandCount, 1 << layout.bitCount) : bandCount;
  return ((x / 5) + (y / 10)) % bands;
}

int TableEntriesWritten(const BitmapLayout& layout) { return layout.bitCount <= 8 ? 1 << layout.bitCount : 0; }

LONG HeaderWidth(const BitmapLayout& layout) {
  return layout.claimedWidth != 0 ? layout.claimedWidth : pictureSize;
}

LONG HeaderHeight(const BitmapLayout& layout) {
  // A claimed height keeps its own sign and topDown is ignored, so a top-down claim must already
  // be negative.
  if (layout.claimedHeight != 0) return layout.claimedHeight;
  return layout.topDown ? -pictureSize : pictureSize;
}

WORD HeaderBitCount(const BitmapLayout& layout) {
  return layout.claimedBitCount != 0 ? layout.claimedBitCount : layout.bitCount;
}

// The pixel's value as the file stores it: a table index, 5-5-5 or blue-green-red.
DWORD PixelValue(const BitmapLayout& layout, int x, int y) {
  if (layout.bitCount <= 8) return static_cast<DWORD>(BandAt(layout, x, y));
  const COLORREF colour = PictureColour(layout, x, y);
  if (layout.bitCount == 16) {
    // Each channel keeps its upper five bits: red 128 in band 1 becomes 128 >> 3 = 16, stored as
    // 16 << 10 = 16384.
    return (GetRValue(colour) >> 3) << 10 | (GetGValue(colour) >> 3) << 5 | GetBValue(colour) >> 3;
  }
  return GetRValue(colour) << 16 | GetGValue(colour) << 8 | GetBValue(colour);
}

}  // namespace

std::string Describe(const BitmapLayout& layout) {
  std::string text = "header " + std::to_string(layout.headerSize) + ", " + std::to_string(layout.bitCount) +
                     " bits, colour count " + std::to_string(layout.colourCount);
  if (layout.topDown) text += ", top-down";
  if (ClaimsOtherPixels(layout)) {
    text += ", claims " + std::to_string(HeaderWidth(layout)) + " x " + std::to_string(HeaderHeight(layout)) +
            " x " + std::to_string(HeaderBitCount(layout)) + " bits";
  }
  return text;
}

bool ClaimsOtherPixels(const BitmapLayout& layout) {
  return layout.claimedWidth != 0 || layout.claimedHeight != 0 || layout.claimedBitCount != 0;
}

RGBQUAD TableEntry(int index) {
  static const RGBQUAD bands[bandCount] = {
      {0, 0, 0, 0}, {0, 0, 128, 0}, {192, 128, 0, 0}, {64, 128, 128, 0}, {128, 0, 128, 0}, {0, 128, 0, 0}};
  if (index < bandCount) return bands[index];
  // The red byte wraps at 256: entry 100 has blue 100, green 155 and red 700 - 512 = 188.
  return RGBQUAD{static_cast<BYTE>(index), static_cast<BYTE>(255 - index), static_cast<BYTE>(index * 7), 0};
}

COLORREF PictureColour(const BitmapLayout& layout, int x, int y) {
  const RGBQUAD entry = TableEntry(BandAt(layout, x, y));
  return RGB(entry.rgbRed, entry.rgbGreen, entry.rgbBlue);
}

size_t PixelOffset(const BitmapLayout& layout) {
  // Core headers take 3-byte entries: at 8 bits the pixels start at 14 + 12 + 768 = 794, against
  // 14 + 40 + 1024 = 1078 with a 40-byte header.
  const size_t entrySize = layout.headerSize == sizeof(BITMAPCOREHEADER) ? sizeof(RGBTRIPLE) : sizeof(RGBQUAD);
  return sizeof(BITMAPFILEHEADER) + layout.headerSize + TableEntriesWritten(layout) * entrySize;
}

size_t RowBytes(const BitmapLayout& layout) { return BitmapRowBytes(pictureSize, layout.bitCount); }

std::vector<BYTE> BuildBitmapFile(const BitmapLayout& layout) {
  const bool core = layout.headerSize == sizeof(BITMAPCOREHEADER);
  std::vector<RGBQUAD> table;
  for (int i = 0; i < TableEntriesWritten(layout); ++i) table.push_back(TableEntry(i));
  return BitmapFile(
      BitmapInfoHeader(layout.headerSize, HeaderWidth(layout), HeaderHeight(layout), HeaderBitCount(layout),
                       layout.colourCount),
      BitmapColourTable(table, core),
      BitmapPixelRows(pictureSize, pictureSize, layout.bitCount, layout.topDown,
                      [&](int x, int y) { return PixelValue(layout, x, y); }));
}
