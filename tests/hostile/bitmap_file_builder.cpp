#include "tests/hostile/bitmap_file_builder.h"

#include <cstring>

namespace {

constexpr int bandCount = 6;

template <typename T>
void Append(std::vector<BYTE>& bytes, const T& value) {
  const auto* first = reinterpret_cast<const BYTE*>(&value);
  bytes.insert(bytes.end(), first, first + sizeof value);
}

// Band 0 is black; bands 1 to 5 are the table entries 1 to 5.
int BandAt(int x, int y) { return ((x / 5) + (y / 10)) % bandCount; }

void AppendInfoHeader(std::vector<BYTE>& bytes, const BitmapLayout& layout) {
  if (layout.headerSize == sizeof(BITMAPCOREHEADER)) {
    BITMAPCOREHEADER core = {};
    core.bcSize = sizeof core;
    core.bcWidth = pictureSize;
    core.bcHeight = pictureSize;
    core.bcPlanes = 1;
    core.bcBitCount = layout.bitCount;
    Append(bytes, core);
    return;
  }
  BITMAPV5HEADER header = {};
  header.bV5Size = layout.headerSize;
  header.bV5Width = pictureSize;
  header.bV5Height = pictureSize;
  header.bV5Planes = 1;
  header.bV5BitCount = layout.bitCount;
  header.bV5Compression = BI_RGB;
  header.bV5ClrUsed = layout.colourCount;
  header.bV5CSType = 0x73524742;  // LCS_sRGB, "sRGB"
  const auto* first = reinterpret_cast<const BYTE*>(&header);
  bytes.insert(bytes.end(), first, first + layout.headerSize);
}

}  // namespace

std::string Describe(const BitmapLayout& layout) {
  return "header " + std::to_string(layout.headerSize) + ", " + std::to_string(layout.bitCount) +
         " bits, colour count " + std::to_string(layout.colourCount);
}

RGBQUAD TableEntry(int index) {
  static const RGBQUAD bands[bandCount] = {
      {0, 0, 0, 0}, {0, 0, 128, 0}, {192, 128, 0, 0}, {64, 128, 128, 0}, {128, 0, 128, 0}, {0, 128, 0, 0}};
  if (index < bandCount) return bands[index];
  return RGBQUAD{static_cast<BYTE>(index), static_cast<BYTE>(255 - index), static_cast<BYTE>(index * 7), 0};
}

COLORREF PictureColour(int x, int y) {
  const RGBQUAD entry = TableEntry(BandAt(x, y));
  return RGB(entry.rgbRed, entry.rgbGreen, entry.rgbBlue);
}

std::vector<BYTE> BuildBitmapFile(const BitmapLayout& layout) {
  std::vector<BYTE> bytes(sizeof(BITMAPFILEHEADER));
  AppendInfoHeader(bytes, layout);
  if (layout.bitCount <= 8) {
    for (int i = 0; i < 256; ++i) {
      const RGBQUAD entry = TableEntry(i);
      if (layout.headerSize == sizeof(BITMAPCOREHEADER)) {
        Append(bytes, RGBTRIPLE{entry.rgbBlue, entry.rgbGreen, entry.rgbRed});
      } else {
        Append(bytes, entry);
      }
    }
  }
  const DWORD pixelOffset = static_cast<DWORD>(bytes.size());
  const int bytesPerPixel = layout.bitCount / 8;
  const int rowBytes = (pictureSize * bytesPerPixel + 3) / 4 * 4;
  for (int y = pictureSize - 1; y >= 0; --y) {
    const size_t rowStart = bytes.size();
    for (int x = 0; x < pictureSize; ++x) {
      if (bytesPerPixel == 1) {
        bytes.push_back(static_cast<BYTE>(BandAt(x, y)));
      } else {
        const COLORREF colour = PictureColour(x, y);
        bytes.push_back(GetBValue(colour));
        bytes.push_back(GetGValue(colour));
        bytes.push_back(GetRValue(colour));
      }
    }
    bytes.resize(rowStart + rowBytes, 0);
  }

  BITMAPFILEHEADER fileHeader = {};
  fileHeader.bfType = 0x4D42;
  fileHeader.bfSize = static_cast<DWORD>(bytes.size());
  fileHeader.bfOffBits = pixelOffset;
  std::memcpy(bytes.data(), &fileHeader, sizeof fileHeader);
  return bytes;
}
