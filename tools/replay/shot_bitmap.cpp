/*
 * Writes a 24-bit bitmap by building its 54-byte header in memory and sending it, then the
 * caller's rows, to the file. The header fields have fixed places, so the order of the calls is
 * the layout.
 */
#include "tools/replay/shot_bitmap.h"

#include <cstdio>

namespace {

// The lowest byte goes first whatever the machine's own order: 54 in four bytes becomes 36 00 00
// 00 in hex.
void PutLittleEndian(std::vector<uint8_t>* out, uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out->push_back(static_cast<uint8_t>(value >> (8 * i)));
}

}  // namespace

bool WriteShotBitmap(const std::string& path, const std::vector<uint8_t>& rows, int width, int height) {
  constexpr uint32_t headerBytes = 14 + 40;  // the file's header, then the bitmap's
  std::vector<uint8_t> header = {'B', 'M'};
  PutLittleEndian(&header, headerBytes + static_cast<uint32_t>(rows.size()), 4);
  PutLittleEndian(&header, 0, 4);
  PutLittleEndian(&header, headerBytes, 4);
  PutLittleEndian(&header, 40, 4);
  PutLittleEndian(&header, static_cast<uint32_t>(width), 4);
  // A positive height tells readers that the rows are stored bottom first.
  PutLittleEndian(&header, static_cast<uint32_t>(height), 4);
  PutLittleEndian(&header, 1, 2);   // planes
  PutLittleEndian(&header, 24, 2);  // bits per pixel
  PutLittleEndian(&header, 0, 4);   // no compression
  PutLittleEndian(&header, static_cast<uint32_t>(rows.size()), 4);
  PutLittleEndian(&header, 0, 16);  // resolution and colour table counts
  std::FILE* out = std::fopen(path.c_str(), "wb");
  if (out == nullptr) return false;
  const bool written = std::fwrite(header.data(), 1, header.size(), out) == header.size() &&
                       std::fwrite(rows.data(), 1, rows.size(), out) == rows.size();
  // fclose comes first so that the file is closed even after a failed write. Its result counts
  // because buffered bytes may reach the file only then.
  return std::fclose(out) == 0 && written;
}
