#ifndef QK_BITMAP_GENERATOR_FILE_FORMATS_H
#define QK_BITMAP_GENERATOR_FILE_FORMATS_H

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "palette.h"
#include "pictures.h"

namespace bitmap_generator {

using Bytes = std::vector<uint8_t>;

// An uncompressed 8-bit bottom-up bitmap file with a 40-byte info header and
// the full 256-entry colour table: 14 + 40 + 1024 + 30 rows of 32 bytes.
Bytes EncodeCellBitmap(const CellPicture& picture, const ColourTable& table);

// An icon file holding the given images at 4 bits per pixel, each stored as
// an info header of doubled height, the sixteen colours, the colour rows and
// the transparency mask.
Bytes EncodeIcon(const std::vector<IconImage>& images, const std::array<Rgb, 16>& table);

std::string CellBitmapFileName(int resourceId);

// Little-endian readers for the checks.
uint16_t ReadU16(const Bytes& bytes, size_t offset);
uint32_t ReadU32(const Bytes& bytes, size_t offset);
int32_t ReadI32(const Bytes& bytes, size_t offset);

}  // namespace bitmap_generator

#endif
