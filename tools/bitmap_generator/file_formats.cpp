/*
 * Serialises palette-indexed pictures into the bytes of .bmp and .ico files. Small writers append
 * little-endian fields to a growing buffer, so the order of the calls is the file layout and
 * nothing is patched afterwards; sizes and offsets are computed before the data they describe. The
 * bitmap and icon encoders share the info header, colour table and row stride code. The readers at
 * the end undo the integer writers.
 */
#include "file_formats.h"

namespace bitmap_generator {

namespace {

constexpr uint32_t kInfoHeaderSize = 40;

void PutU8(Bytes& out, uint32_t v) { out.push_back(static_cast<uint8_t>(v & 0xFF)); }

void PutU16(Bytes& out, uint32_t v) {
    PutU8(out, v);
    PutU8(out, v >> 8);
}

void PutU32(Bytes& out, uint32_t v) {
    PutU16(out, v & 0xFFFF);
    PutU16(out, v >> 16);
}

// Rounds a row up to whole 32-bit words, as the bitmap format requires: 30 pixels at 8 bits are
// 240 bits, (240 + 31) / 32 = 8 words, 32 bytes.
uint32_t RowStride(uint32_t width, uint32_t bitsPerPixel) {
    return (width * bitsPerPixel + 31) / 32 * 4;
}

void PutInfoHeader(Bytes& out, uint32_t width, uint32_t height, uint32_t bitsPerPixel,
                   uint32_t imageSize) {
    PutU32(out, kInfoHeaderSize);
    PutU32(out, width);
    PutU32(out, height);
    PutU16(out, 1);  // planes
    PutU16(out, bitsPerPixel);
    PutU32(out, 0);  // no compression
    PutU32(out, imageSize);
    PutU32(out, 0);  // pixels per metre, x
    PutU32(out, 0);  // pixels per metre, y
    PutU32(out, 0);  // colours used: all that the bit depth allows
    PutU32(out, 0);  // colours important: all
}

template <class Table>
void PutColourTable(Bytes& out, const Table& table) {
    for (const Rgb& c : table) {
        PutU8(out, static_cast<uint32_t>(c.b));
        PutU8(out, static_cast<uint32_t>(c.g));
        PutU8(out, static_cast<uint32_t>(c.r));
        // The format stores a colour as blue, green, red and a zero byte, four bytes per entry.
        PutU8(out, 0);
    }
}

Bytes EncodeIconImage(const IconImage& image, const std::array<Rgb, 16>& table) {
    const uint32_t size = static_cast<uint32_t>(image.size);
    const uint32_t colourStride = RowStride(size, 4);
    const uint32_t maskStride = RowStride(size, 1);
    Bytes out;
    // The doubled height counts the colour rows and the mask rows together. A 32-pixel image has
    // strides 16 and 4, so its data takes (16 + 4) * 32 = 640 bytes.
    PutInfoHeader(out, size, 2 * size, 4, (colourStride + maskStride) * size);
    PutColourTable(out, table);
    for (int y = image.size - 1; y >= 0; --y) {
        Bytes row(colourStride, 0);
        for (int x = 0; x < image.size; ++x) {
            const uint8_t index = image.pixels[y * image.size + x] & 0x0F;
            // The left pixel of a pair goes into the high nibble: indices 1 and 15 give the byte
            // 0x1F.
            row[x / 2] |= (x % 2 == 0) ? static_cast<uint8_t>(index << 4) : index;
        }
        out.insert(out.end(), row.begin(), row.end());
    }
    for (int y = image.size - 1; y >= 0; --y) {
        Bytes row(maskStride, 0);
        for (int x = 0; x < image.size; ++x) {
            // A set mask bit means transparent, and the leftmost pixel is the top bit: x = 3 sets
            // 0x10 in byte 0.
            if (image.transparent[y * image.size + x]) row[x / 8] |= static_cast<uint8_t>(0x80 >> (x % 8));
        }
        out.insert(out.end(), row.begin(), row.end());
    }
    return out;
}

}  // namespace

Bytes EncodeCellBitmap(const CellPicture& picture, const ColourTable& table) {
    const uint32_t stride = RowStride(kCellSize, 8);
    const uint32_t imageSize = stride * kCellSize;
    const uint32_t pixelOffset = 14 + kInfoHeaderSize + 256 * 4;
    Bytes out;
    PutU8(out, 'B');
    PutU8(out, 'M');
    PutU32(out, pixelOffset + imageSize);
    PutU32(out, 0);  // reserved
    PutU32(out, pixelOffset);
    PutInfoHeader(out, kCellSize, kCellSize, 8, imageSize);
    PutColourTable(out, table);
    for (int y = kCellSize - 1; y >= 0; --y) {
        for (int x = 0; x < kCellSize; ++x) PutU8(out, picture[y][x]);
        for (uint32_t pad = kCellSize; pad < stride; ++pad) PutU8(out, 0);
    }
    return out;
}

Bytes EncodeIcon(const std::vector<IconImage>& images, const std::array<Rgb, 16>& table) {
    std::vector<Bytes> encoded;
    for (const IconImage& image : images) encoded.push_back(EncodeIconImage(image, table));
    Bytes out;
    PutU16(out, 0);  // reserved
    PutU16(out, 1);  // icon
    PutU16(out, static_cast<uint32_t>(images.size()));
    // Image data starts after the 6-byte header and one 16-byte entry per image. With a 32- and a
    // 16-pixel image the first starts at 38 and, being 744 bytes long, puts the second at 782.
    uint32_t offset = 6 + 16 * static_cast<uint32_t>(images.size());
    for (size_t i = 0; i < images.size(); ++i) {
        PutU8(out, static_cast<uint32_t>(images[i].size));  // width
        PutU8(out, static_cast<uint32_t>(images[i].size));  // height
        PutU8(out, 16);                                      // colours
        PutU8(out, 0);                                       // reserved
        PutU16(out, 1);                                      // planes
        PutU16(out, 4);                                      // bits per pixel
        PutU32(out, static_cast<uint32_t>(encoded[i].size()));
        PutU32(out, offset);
        offset += static_cast<uint32_t>(encoded[i].size());
    }
    // Must append in the order of the directory entries, because their offsets were summed in that
    // order.
    for (const Bytes& image : encoded) out.insert(out.end(), image.begin(), image.end());
    return out;
}

std::string CellBitmapFileName(int resourceId) {
    return "bitmap_" + std::to_string(resourceId) + ".bmp";
}

uint16_t ReadU16(const Bytes& bytes, size_t offset) {
    // at() throws std::out_of_range when the data is too short for the field.
    return static_cast<uint16_t>(bytes.at(offset) | (bytes.at(offset + 1) << 8));
}

uint32_t ReadU32(const Bytes& bytes, size_t offset) {
    // The cast comes before the shift because a uint16_t would be promoted to int, where a high
    // half of 0x8000 or more does not fit.
    return ReadU16(bytes, offset) | (static_cast<uint32_t>(ReadU16(bytes, offset + 2)) << 16);
}

int32_t ReadI32(const Bytes& bytes, size_t offset) {
    return static_cast<int32_t>(ReadU32(bytes, offset));
}

}  // namespace bitmap_generator
