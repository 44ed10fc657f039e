// The check a bitmap file passes before the system's loader sees it: every byte the
// headers announce is in the file, whatever the header's numbers multiply to.
#include "display/bitmap_file_check.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "tests/display/bitmap_files.h"

namespace {

// Offsets of the fields changed below, in a file with a 40-byte header.
constexpr size_t kPixelOffsetField = 10;
constexpr size_t kHeaderSizeField = 14;
constexpr size_t kWidthField = 18;
constexpr size_t kHeightField = 22;
constexpr size_t kCompressionField = 30;
constexpr size_t kImageSizeField = 34;
constexpr size_t kColoursUsedField = 46;

template <typename T>
void Put(std::vector<BYTE>& bytes, size_t offset, T value) {
  std::memcpy(bytes.data() + offset, &value, sizeof value);
}

TEST(BitmapFileCheckTest, HoldsWhatTheHeadersAnnounceOrIsRefused) {
  // 32 x 32 at 8 bits: 14 + 40 bytes of headers, 1024 of table, 1024 of pixels.
  const std::vector<BYTE> eightBit = BuildPaletteFile({40, 8, 0, 256, 32 * 32});
  // 32 x 32 at 32 bits with three colour masks behind the header.
  const std::vector<BYTE> masked = BuildPaletteFile({40, 32, 0, 3, 32 * 32 * 4});
  // 100 bytes of run-length code behind the table.
  const std::vector<BYTE> runLength = BuildPaletteFile({40, 8, 0, 256, 100});
  const struct Case {
    const char* what;
    const std::vector<BYTE>& base;
    std::function<void(std::vector<BYTE>&)> change;
    bool holds;
  } cases[] = {
      {"the whole 8-bit file", eightBit, [](std::vector<BYTE>&) {}, true},
      {"one pixel byte short", eightBit, [](std::vector<BYTE>& b) { b.pop_back(); }, false},
      {"no pixel offset: the pixels follow the table", eightBit,
       [](std::vector<BYTE>& b) { Put<DWORD>(b, kPixelOffsetField, 0); }, true},
      {"no pixel offset, one byte short", eightBit,
       [](std::vector<BYTE>& b) {
         Put<DWORD>(b, kPixelOffsetField, 0);
         b.pop_back();
       },
       false},
      {"a pixel offset past the end", eightBit,
       [](std::vector<BYTE>& b) { Put<DWORD>(b, kPixelOffsetField, static_cast<DWORD>(b.size() + 1)); }, false},
      {"top-down", eightBit, [](std::vector<BYTE>& b) { Put<LONG>(b, kHeightField, -32); }, true},
      {"top-down, a row more than held", eightBit, [](std::vector<BYTE>& b) { Put<LONG>(b, kHeightField, -33); },
       false},
      {"the lowest height", eightBit, [](std::vector<BYTE>& b) { Put<LONG>(b, kHeightField, LONG(0x80000000u)); },
       false},
      // 2^29 pixels of 8 bits make a row of 2^32 bits, 0 in 32-bit arithmetic.
      {"a row of 2^32 bits", eightBit, [](std::vector<BYTE>& b) { Put<LONG>(b, kWidthField, 0x20000000); }, false},
      // 2^27 rows of 32 bytes make 2^32 bytes.
      {"2^32 bytes of rows", eightBit, [](std::vector<BYTE>& b) { Put<LONG>(b, kHeightField, 0x08000000); },
       false},
      {"a negative width", eightBit, [](std::vector<BYTE>& b) { Put<LONG>(b, kWidthField, -32); }, false},
      {"a colour count of 2^31: a loader reads 256 entries", eightBit,
       [](std::vector<BYTE>& b) { Put<DWORD>(b, kColoursUsedField, 0x80000000u); }, true},
      {"a header of 20 bytes, of no known kind", eightBit,
       [](std::vector<BYTE>& b) { Put<DWORD>(b, kHeaderSizeField, 20); }, false},
      {"a header longer than the file", eightBit,
       [](std::vector<BYTE>& b) { Put<DWORD>(b, kHeaderSizeField, static_cast<DWORD>(b.size())); }, false},
      {"an unknown compression", eightBit, [](std::vector<BYTE>& b) { Put<DWORD>(b, kCompressionField, 7); },
       false},
      {"32 bits with colour masks", masked,
       [](std::vector<BYTE>& b) { Put<DWORD>(b, kCompressionField, BI_BITFIELDS); }, true},
      {"32 bits with colour masks, one byte short", masked,
       [](std::vector<BYTE>& b) {
         Put<DWORD>(b, kCompressionField, BI_BITFIELDS);
         b.pop_back();
       },
       false},
      {"run-length code all there", runLength,
       [](std::vector<BYTE>& b) {
         Put<DWORD>(b, kCompressionField, BI_RLE8);
         Put<DWORD>(b, kImageSizeField, 100);
       },
       true},
      {"run-length code a byte longer than held", runLength,
       [](std::vector<BYTE>& b) {
         Put<DWORD>(b, kCompressionField, BI_RLE8);
         Put<DWORD>(b, kImageSizeField, 101);
       },
       false},
  };
  for (const Case& c : cases) {
    std::vector<BYTE> bytes = c.base;
    c.change(bytes);
    const std::string path = WriteTestFile("checked.bmp", bytes);
    EXPECT_EQ(BitmapFileHoldsWhatItAnnounces(path.c_str()), c.holds) << c.what;
  }
  EXPECT_TRUE(DeleteFileA("checked.bmp")) << "the check closes the file";
  EXPECT_FALSE(BitmapFileHoldsWhatItAnnounces("checked.bmp")) << "a missing file";
}

}  // namespace
