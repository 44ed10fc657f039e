#include "tests/display/bitmap_files.h"

#include <cstdio>
#include <cstring>

namespace {

template <typename T>
void Append(std::vector<BYTE>& bytes, const T& value) {
  const BYTE* first = reinterpret_cast<const BYTE*>(&value);
  bytes.insert(bytes.end(), first, first + sizeof value);
}

void PatchFileHeader(std::vector<BYTE>& bytes, DWORD pixelOffset) {
  BITMAPFILEHEADER fileHeader = {};
  fileHeader.bfType = 0x4D42;
  fileHeader.bfSize = static_cast<DWORD>(bytes.size());
  fileHeader.bfOffBits = pixelOffset;
  std::memcpy(bytes.data(), &fileHeader, sizeof fileHeader);
}

BITMAPINFOHEADER InfoHeader(DWORD size, LONG width, LONG height, WORD bitCount, DWORD colours) {
  BITMAPINFOHEADER header = {};
  header.biSize = size;
  header.biWidth = width;
  header.biHeight = height;
  header.biPlanes = 1;
  header.biBitCount = bitCount;
  header.biCompression = BI_RGB;
  header.biClrUsed = colours;
  return header;
}

}  // namespace

RGBQUAD TestTableEntry(int index) {
  return RGBQUAD{static_cast<BYTE>(index), static_cast<BYTE>(255 - index),
                 static_cast<BYTE>(index * 37), 0xA5};
}

std::vector<BYTE> BuildPaletteFile(const PaletteFileLayout& layout) {
  std::vector<BYTE> bytes(sizeof(BITMAPFILEHEADER));
  Append(bytes, InfoHeader(layout.headerSize, 32, 32, layout.bitCount, layout.colourCount));
  bytes.resize(bytes.size() + layout.headerSize - sizeof(BITMAPINFOHEADER), 0x7E);
  for (int i = 0; i < layout.tableEntries; ++i) Append(bytes, TestTableEntry(i));
  const DWORD pixelOffset = static_cast<DWORD>(bytes.size());
  bytes.resize(bytes.size() + layout.pixelBytes, 0xEE);
  PatchFileHeader(bytes, pixelOffset);
  return bytes;
}

std::vector<BYTE> BuildPictureFile(int width, int height,
                                   const std::function<COLORREF(int x, int y)>& colourAt) {
  std::vector<BYTE> bytes(sizeof(BITMAPFILEHEADER));
  Append(bytes, InfoHeader(sizeof(BITMAPINFOHEADER), width, height, 24, 0));
  const DWORD pixelOffset = static_cast<DWORD>(bytes.size());
  const int rowBytes = (width * 3 + 3) / 4 * 4;
  for (int y = height - 1; y >= 0; --y) {
    for (int x = 0; x < width; ++x) {
      const COLORREF colour = colourAt(x, y);
      bytes.push_back(GetBValue(colour));
      bytes.push_back(GetGValue(colour));
      bytes.push_back(GetRValue(colour));
    }
    bytes.resize(bytes.size() + rowBytes - width * 3, 0);
  }
  PatchFileHeader(bytes, pixelOffset);
  return bytes;
}

std::string WriteTestFile(const std::string& name, const std::vector<BYTE>& bytes) {
  std::FILE* file = std::fopen(name.c_str(), "wb");
  if (file != nullptr) {
    std::fwrite(bytes.data(), 1, bytes.size(), file);
    std::fclose(file);
  }
  return name;
}
