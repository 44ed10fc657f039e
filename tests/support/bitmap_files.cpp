/*
 * Builds bitmap files in memory and writes them to disk. The header, colour table and pixel
 * functions each return a byte vector, and BitmapFile joins them behind a file header computed
 * from the real lengths of the vectors. The parts are not compared with one another, so a header
 * may contradict the pixels behind it. BuildPictureFile takes the same path for a plain 24-bit
 * picture.
 */
#include "tests/support/bitmap_files.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

// The first size bytes of the value.
template <typename T>
std::vector<BYTE> BytesOf(const T& value, size_t size = sizeof(T)) {
  // size may be at most sizeof(T), as the bytes are read straight from the object.
  const auto* first = reinterpret_cast<const BYTE*>(&value);
  return std::vector<BYTE>(first, first + size);
}

template <typename T>
void Append(std::vector<BYTE>& bytes, const T& value) {
  const auto* first = reinterpret_cast<const BYTE*>(&value);
  bytes.insert(bytes.end(), first, first + sizeof value);
}

}  // namespace

std::vector<BYTE> BitmapInfoHeader(DWORD size, LONG width, LONG height, WORD bitCount,
                                   DWORD colourCount) {
  if (size == sizeof(BITMAPCOREHEADER)) {
    BITMAPCOREHEADER core = {};
    core.bcSize = sizeof core;
    // A core header has 16-bit dimensions, so a height of -2 is stored as 65534. It has no field
    // for colourCount, which is ignored.
    core.bcWidth = static_cast<WORD>(width);
    core.bcHeight = static_cast<WORD>(height);
    core.bcPlanes = 1;
    core.bcBitCount = bitCount;
    return BytesOf(core);
  }
  // The larger headers begin with the same fields, so one filled header is cut to size; at 40
  // bytes the colour space is cut off.
  BITMAPV5HEADER header = {};
  header.bV5Size = size;
  header.bV5Width = width;
  header.bV5Height = height;
  header.bV5Planes = 1;
  header.bV5BitCount = bitCount;
  header.bV5Compression = BI_RGB;
  header.bV5ClrUsed = colourCount;
  header.bV5CSType = 0x73524742;  // LCS_sRGB, "sRGB"
  return BytesOf(header, size);
}

std::vector<BYTE> BitmapColourTable(const std::vector<RGBQUAD>& entries, bool coreHeader) {
  std::vector<BYTE> bytes;
  for (const RGBQUAD& entry : entries) {
    if (coreHeader) {
      Append(bytes, RGBTRIPLE{entry.rgbBlue, entry.rgbGreen, entry.rgbRed});
    } else {
      Append(bytes, entry);
    }
  }
  return bytes;
}

size_t BitmapRowBytes(int width, int bitCount) {
  // Five pixels of 24 bits are 120 bits, which round up to 4 words: 16 bytes, one of them padding.
  return (static_cast<size_t>(width) * bitCount + 31) / 32 * 4;
}

std::vector<BYTE> BitmapPixelRows(int width, int height, int bitCount, bool topDown,
                                  const std::function<DWORD(int x, int y)>& valueAt) {
  const size_t rowBytes = BitmapRowBytes(width, bitCount);
  // The zeros matter: pixels below 8 bits are ORed in, and the padding is not written again.
  std::vector<BYTE> bytes(rowBytes * height, 0);
  for (int row = 0; row < height; ++row) {
    // With height 3 and the bottom row first, row 0 of the file holds y = 2.
    const int y = topDown ? row : height - 1 - row;
    BYTE* const rowStart = &bytes[row * rowBytes];
    for (int x = 0; x < width; ++x) {
      const DWORD value = valueAt(x, y);
      if (bitCount < 8) {
        const int bit = x * bitCount;
        // At 4 bits, x = 0 shifts by 4 and x = 1 by 0, both in byte 0. A value wider than bitCount
        // would spill into the pixel to its left.
        rowStart[bit / 8] |= static_cast<BYTE>(value << (8 - bitCount - bit % 8));
      } else {
        for (int i = 0; i < bitCount / 8; ++i) {
          rowStart[x * (bitCount / 8) + i] = static_cast<BYTE>(value >> (8 * i));
        }
      }
    }
  }
  return bytes;
}

std::vector<BYTE> BitmapFile(const std::vector<BYTE>& infoHeader, const std::vector<BYTE>& colourTable,
                             const std::vector<BYTE>& pixels) {
  BITMAPFILEHEADER fileHeader = {};
  fileHeader.bfType = 0x4D42;
  // With a 40-byte info header and no colour table this is 14 + 40 = 54.
  fileHeader.bfOffBits = static_cast<DWORD>(sizeof fileHeader + infoHeader.size() + colourTable.size());
  fileHeader.bfSize = static_cast<DWORD>(fileHeader.bfOffBits + pixels.size());
  std::vector<BYTE> bytes(fileHeader.bfSize);
  std::memcpy(bytes.data(), &fileHeader, sizeof fileHeader);
  auto next = std::copy(infoHeader.begin(), infoHeader.end(), bytes.begin() + sizeof fileHeader);
  next = std::copy(colourTable.begin(), colourTable.end(), next);
  std::copy(pixels.begin(), pixels.end(), next);
  return bytes;
}

std::vector<BYTE> BuildPictureFile(int width, int height,
                                   const std::function<COLORREF(int x, int y)>& colourAt) {
  const auto bgr = [&](int x, int y) {
    const COLORREF colour = colourAt(x, y);
    // COLORREF keeps red in its lowest byte, the file blue, so RGB(1, 2, 3), which is 0x030201,
    // becomes 0x010203.
    return static_cast<DWORD>(GetRValue(colour)) << 16 | GetGValue(colour) << 8 | GetBValue(colour);
  };
  return BitmapFile(BitmapInfoHeader(sizeof(BITMAPINFOHEADER), width, height, 24, 0), {},
                    BitmapPixelRows(width, height, 24, false, bgr));
}

bool WriteBytes(const std::string& path, const std::vector<BYTE>& bytes) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) return false;
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  // fclose comes first so that the file is closed even after a short write; its own result tells
  // whether the buffered bytes got out.
  return std::fclose(file) == 0 && written;
}
