#include "display/bitmap_file_check.h"

#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace {

// What the headers announce, widened so that no product below can overflow.
struct Announced {
  uint64_t headerBytes;  // the info header and, behind a 40-byte header, the colour masks
  uint64_t tableBytes;
  uint64_t width;        // below 2^31
  uint64_t height;       // rows, top-down or not: at most 2^31
  uint64_t bitCount;     // below 2^16
  DWORD compression;
  uint64_t imageBytes;   // biSizeImage
};

// The colour table as loaders read it: the count given, or every colour of 8 bits
// or fewer, and never more than 256 entries.
uint64_t TableEntries(DWORD coloursUsed, uint64_t bitCount) {
  if (coloursUsed != 0) return std::min<uint64_t>(coloursUsed, 256);
  return bitCount <= 8 ? uint64_t{1} << bitCount : 0;
}

bool ReadHeaders(const BYTE* bytes, size_t length, Announced& announced) {
  DWORD headerSize = 0;
  std::memcpy(&headerSize, bytes + sizeof(BITMAPFILEHEADER), sizeof headerSize);
  const BYTE* header = bytes + sizeof(BITMAPFILEHEADER);
  if (headerSize == sizeof(BITMAPCOREHEADER)) {
    BITMAPCOREHEADER core;
    std::memcpy(&core, header, sizeof core);
    announced = {headerSize, TableEntries(0, core.bcBitCount) * sizeof(RGBTRIPLE), core.bcWidth,
                 core.bcHeight, core.bcBitCount, BI_RGB, 0};
    return true;
  }
  if (headerSize < sizeof(BITMAPINFOHEADER) || length < sizeof(BITMAPFILEHEADER) + sizeof(BITMAPINFOHEADER)) {
    return false;
  }
  BITMAPINFOHEADER info;
  std::memcpy(&info, header, sizeof info);
  if (info.biWidth < 0) return false;
  const int64_t height = info.biHeight;
  // Behind a 40-byte header the three colour masks come first; longer headers hold them.
  const uint64_t masksEnd =
      info.biCompression == BI_BITFIELDS ? sizeof(BITMAPINFOHEADER) + 3 * sizeof(DWORD) : 0;
  announced = {std::max<uint64_t>(headerSize, masksEnd),
               TableEntries(info.biClrUsed, info.biBitCount) * sizeof(RGBQUAD),
               static_cast<uint64_t>(info.biWidth),
               static_cast<uint64_t>(height < 0 ? -height : height),
               info.biBitCount,
               info.biCompression,
               info.biSizeImage};
  return true;
}

// The bytes from the pixel offset on; false for a compression of no known kind.
bool PixelBytesHeld(const Announced& announced, uint64_t available) {
  switch (announced.compression) {
    case BI_RGB:
    case BI_BITFIELDS: {
      const uint64_t rowBytes = (announced.width * announced.bitCount + 31) / 32 * 4;
      return rowBytes == 0 || announced.height <= available / rowBytes;
    }
    case BI_RLE8:
    case BI_RLE4:
    case BI_JPEG:
    case BI_PNG:
      return announced.imageBytes <= available;
    default:
      return false;
  }
}

}  // namespace

bool BitmapFileHoldsWhatItAnnounces(const char* path) {
  HANDLE file = CreateFileA(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  LARGE_INTEGER size = {};
  BYTE bytes[sizeof(BITMAPFILEHEADER) + sizeof(BITMAPINFOHEADER)] = {};
  DWORD length = 0;
  const bool read = GetFileSizeEx(file, &size) && ReadFile(file, bytes, sizeof bytes, &length, nullptr);
  CloseHandle(file);
  if (!read || length < sizeof(BITMAPFILEHEADER) + sizeof(DWORD)) return false;

  const uint64_t fileSize = static_cast<uint64_t>(size.QuadPart);
  Announced announced;
  if (!ReadHeaders(bytes, length, announced)) return false;
  const uint64_t tableEnd = sizeof(BITMAPFILEHEADER) + announced.headerBytes + announced.tableBytes;
  if (tableEnd > fileSize) return false;

  BITMAPFILEHEADER fileHeader;
  std::memcpy(&fileHeader, bytes, sizeof fileHeader);
  // Without an offset the pixels follow the colour table.
  const uint64_t pixelStart = fileHeader.bfOffBits != 0 ? fileHeader.bfOffBits : tableEnd;
  return pixelStart <= fileSize && PixelBytesHeld(announced, fileSize - pixelStart);
}
