#include "tests/hostile/bitmap_file_builder.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr int bandCount = 6;

template <typename T>
void Append(std::vector<BYTE>& bytes, const T& value) {
  const auto* first = reinterpret_cast<const BYTE*>(&value);
  bytes.insert(bytes.end(), first, first + sizeof value);
}

// Band 0 is black; the others are the table entries 1 to 5.
int BandAt(const BitmapLayout& layout, int x, int y) {
  const int bands = layout.bitCount <= 8 ? std::min(bandCount, 1 << layout.bitCount) : bandCount;
  return ((x / 5) + (y / 10)) % bands;
}

int TableEntriesWritten(const BitmapLayout& layout) { return layout.bitCount <= 8 ? 1 << layout.bitCount : 0; }

LONG HeaderWidth(const BitmapLayout& layout) {
  return layout.claimedWidth != 0 ? layout.claimedWidth : pictureSize;
}

LONG HeaderHeight(const BitmapLayout& layout) {
  if (layout.claimedHeight != 0) return layout.claimedHeight;
  return layout.topDown ? -pictureSize : pictureSize;
}

WORD HeaderBitCount(const BitmapLayout& layout) {
  return layout.claimedBitCount != 0 ? layout.claimedBitCount : layout.bitCount;
}

void AppendInfoHeader(std::vector<BYTE>& bytes, const BitmapLayout& layout) {
  if (layout.headerSize == sizeof(BITMAPCOREHEADER)) {
    BITMAPCOREHEADER core = {};
    core.bcSize = sizeof core;
    core.bcWidth = static_cast<WORD>(HeaderWidth(layout));
    core.bcHeight = static_cast<WORD>(HeaderHeight(layout));
    core.bcPlanes = 1;
    core.bcBitCount = HeaderBitCount(layout);
    Append(bytes, core);
    return;
  }
  BITMAPV5HEADER header = {};
  header.bV5Size = layout.headerSize;
  header.bV5Width = HeaderWidth(layout);
  header.bV5Height = HeaderHeight(layout);
  header.bV5Planes = 1;
  header.bV5BitCount = HeaderBitCount(layout);
  header.bV5Compression = BI_RGB;
  header.bV5ClrUsed = layout.colourCount;
  header.bV5CSType = 0x73524742;  // LCS_sRGB, "sRGB"
  const auto* first = reinterpret_cast<const BYTE*>(&header);
  bytes.insert(bytes.end(), first, first + layout.headerSize);
}

// The pixel's value as the file stores it: a table index, 5-5-5 or blue-green-red.
DWORD PixelValue(const BitmapLayout& layout, int x, int y) {
  if (layout.bitCount <= 8) return static_cast<DWORD>(BandAt(layout, x, y));
  const COLORREF colour = PictureColour(layout, x, y);
  if (layout.bitCount == 16) {
    return (GetRValue(colour) >> 3) << 10 | (GetGValue(colour) >> 3) << 5 | GetBValue(colour) >> 3;
  }
  return GetRValue(colour) << 16 | GetGValue(colour) << 8 | GetBValue(colour);
}

// Pixels of fewer than 8 bits fill each byte from its high bits down.
void PutPixel(BYTE* row, int x, int bitCount, DWORD value) {
  if (bitCount < 8) {
    const int bit = x * bitCount;
    row[bit / 8] |= static_cast<BYTE>(value << (8 - bitCount - bit % 8));
    return;
  }
  for (int i = 0; i < bitCount / 8; ++i) row[x * (bitCount / 8) + i] = static_cast<BYTE>(value >> (8 * i));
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
  return RGBQUAD{static_cast<BYTE>(index), static_cast<BYTE>(255 - index), static_cast<BYTE>(index * 7), 0};
}

COLORREF PictureColour(const BitmapLayout& layout, int x, int y) {
  const RGBQUAD entry = TableEntry(BandAt(layout, x, y));
  return RGB(entry.rgbRed, entry.rgbGreen, entry.rgbBlue);
}

size_t PixelOffset(const BitmapLayout& layout) {
  const size_t entrySize = layout.headerSize == sizeof(BITMAPCOREHEADER) ? sizeof(RGBTRIPLE) : sizeof(RGBQUAD);
  return sizeof(BITMAPFILEHEADER) + layout.headerSize + TableEntriesWritten(layout) * entrySize;
}

size_t RowBytes(const BitmapLayout& layout) { return (pictureSize * layout.bitCount + 31) / 32 * 4; }

std::vector<BYTE> BuildBitmapFile(const BitmapLayout& layout) {
  std::vector<BYTE> bytes(sizeof(BITMAPFILEHEADER));
  AppendInfoHeader(bytes, layout);
  for (int i = 0; i < TableEntriesWritten(layout); ++i) {
    const RGBQUAD entry = TableEntry(i);
    if (layout.headerSize == sizeof(BITMAPCOREHEADER)) {
      Append(bytes, RGBTRIPLE{entry.rgbBlue, entry.rgbGreen, entry.rgbRed});
    } else {
      Append(bytes, entry);
    }
  }
  const size_t rowBytes = RowBytes(layout);
  for (int row = 0; row < pictureSize; ++row) {
    const int y = layout.topDown ? row : pictureSize - 1 - row;
    const size_t rowStart = bytes.size();
    bytes.resize(rowStart + rowBytes, 0);
    for (int x = 0; x < pictureSize; ++x) {
      PutPixel(&bytes[rowStart], x, layout.bitCount, PixelValue(layout, x, y));
    }
  }

  BITMAPFILEHEADER fileHeader = {};
  fileHeader.bfType = 0x4D42;
  fileHeader.bfSize = static_cast<DWORD>(bytes.size());
  fileHeader.bfOffBits = static_cast<DWORD>(PixelOffset(layout));
  std::memcpy(bytes.data(), &fileHeader, sizeof fileHeader);
  return bytes;
}
