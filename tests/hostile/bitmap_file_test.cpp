// Bitmap files cut short at every length and with unusual headers, read by the
// palette loader and by the sprite loader on a real display under Wine. Each one
// gives a failure code or a usable result; none crashes or leaks.
#include <gtest/gtest.h>

#include <windows.h>
#include <ddraw.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "display/display_device.h"
#include "display/sprite.h"
#include "game/layout.h"
#include "tests/hostile/bitmap_file_builder.h"
#include "tests/hostile/process_counters.h"
#include "tests/presentation/frame_fixture.h"

namespace {

constexpr const char* fileName = "hostile.bmp";
// The palette loader reads the file header, a 40-byte info header and 256 table entries.
constexpr size_t paletteBytesRead = sizeof(BITMAPFILEHEADER) + sizeof(BITMAPINFOHEADER) + 256 * sizeof(RGBQUAD);

// The first is a valid bitmap of the kind the game's pictures are; it is cut at every
// length. The others are cut around every boundary of their structure. The last ones
// claim more pixels than the file holds: a 100 x 100 picture, and sizes and depths whose
// products overflow 32 bits (to 0 or to little); no length of them may reach the system.
const BitmapLayout layouts[] = {
    {40, 8, 0},     {12, 8, 0},      {108, 8, 0},          {124, 8, 0},
    {40, 8, 256},   {108, 8, 256},   {124, 8, 256},        {40, 8, 257},
    {108, 8, 257},  {124, 8, 257},   {40, 8, 0x80000000u}, {108, 8, 0x80000000u},
    {124, 8, 0x80000000u}, {40, 24, 0}, {108, 24, 0},      {124, 24, 0},
    {40, 1, 0},     {40, 4, 0},      {40, 16, 0},          {40, 32, 0},
    {12, 24, 0},    {40, 8, 0, true}, {40, 24, 0, true},
    {40, 8, 0, false, 100, 100},     {40, 24, 0, false, 100, 100},  {12, 8, 0, false, 100, 100},
    {40, 8, 0, true, 100, -100},     {12, 24, 0, false, 0xFFFF, 0xFFFF},
    {40, 8, 0, false, 0x20000000},   {40, 32, 0, false, 0x08000000},
    {40, 8, 0, false, 0, 0x40000000}, {40, 8, 0, true, 0, -0x40000000},
    {40, 8, 0, false, 0, LONG(0x80000000u)}, {40, 8, 0, false, 0x10000, 0x10000},
    {40, 8, 0, false, 0x7FFFFFFF, 0x7FFFFFFF}, {40, 8, 0, false, 0x20000, 0, 0x8000},
    {40, 8, 0, false, 0, 0, 0xFFFF}, {40, 8, 0, false, -pictureSize},
};

// Every length through the file header and the info header's size field, and the
// lengths next to the end of the info header, of the colour table and of every pixel row.
std::vector<size_t> BoundaryLengths(const BitmapLayout& layout, size_t fullLength) {
  const size_t headerEnd = sizeof(BITMAPFILEHEADER) + layout.headerSize;
  const size_t pixelStart = PixelOffset(layout);
  std::vector<size_t> ends = {headerEnd, pixelStart};
  for (int row = 1; row <= pictureSize; ++row) ends.push_back(pixelStart + row * RowBytes(layout));
  std::vector<size_t> lengths;
  for (size_t length = 0; length < sizeof(BITMAPFILEHEADER) + 4; ++length) lengths.push_back(length);
  for (size_t end : ends) {
    for (size_t length = end - 1; length <= end + 1 && length <= fullLength; ++length) lengths.push_back(length);
  }
  std::sort(lengths.begin(), lengths.end());
  lengths.erase(std::unique(lengths.begin(), lengths.end()), lengths.end());
  return lengths;
}

// A header that claims more colours than an 8-bit table holds: a loader may refuse the file.
bool ClaimsTooManyColours(const BitmapLayout& layout) { return layout.colourCount > 256; }

void WriteBytes(const std::vector<BYTE>& bytes, size_t length) {
  std::FILE* file = std::fopen(fileName, "wb");
  ASSERT_NE(nullptr, file);
  ASSERT_EQ(length, std::fwrite(bytes.data(), 1, length, file));
  ASSERT_EQ(0, std::fclose(file));
}

struct Tally {
  int tried = 0;
  int loaded = 0;
  int refused = 0;
};

class BitmapFileTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    device = new DisplayDevice();
    ASSERT_EQ(S_OK, device->CreateWindowedDisplay(SharedTestWindow(), PictureWidth, PictureHeight));
  }
  static void TearDownTestSuite() {
    delete device;
    device = nullptr;
  }

  // A palette, or a failure with no palette. A file that holds the whole read gives
  // a palette; with the 40-byte header the loader understands, its 256 entries are the
  // file's table, also when the header claims more colours than that.
  static void LoadPalette(const BitmapLayout& layout, size_t length, Tally& tally) {
    IDirectDrawPalette* palette = reinterpret_cast<IDirectDrawPalette*>(1);
    const HRESULT result = device->LoadBitmapPalette(&palette, fileName);
    ++tally.tried;
    if (FAILED(result)) {
      ++tally.refused;
      EXPECT_EQ(nullptr, palette);
      EXPECT_LT(length, paletteBytesRead) << std::hex << result;
      return;
    }
    ++tally.loaded;
    EXPECT_GE(length, paletteBytesRead);
    ASSERT_NE(nullptr, palette);
    if (layout.headerSize == sizeof(BITMAPINFOHEADER) && layout.bitCount == 8 && layout.claimedBitCount == 0) {
      PALETTEENTRY entries[256] = {};
      ASSERT_EQ(DD_OK, palette->GetEntries(0, 0, 256, entries));
      // Without DDPCAPS_ALLOW256 the system keeps entry 0 black and entry 255 white.
      for (int i = 1; i < 255; ++i) {
        const RGBQUAD expected = TableEntry(i);
        ASSERT_EQ(expected.rgbRed, entries[i].peRed) << "entry " << i;
        ASSERT_EQ(expected.rgbGreen, entries[i].peGreen) << "entry " << i;
        ASSERT_EQ(expected.rgbBlue, entries[i].peBlue) << "entry " << i;
      }
    }
    EXPECT_EQ(0u, palette->Release());
  }

  // A 30 x 30 sprite, or a failure. A file cut short, or one whose header claims more
  // pixels than it holds, is refused; a whole file of a format the system reads gives
  // the picture itself.
  static void LoadSprite(const BitmapLayout& layout, size_t length, size_t fullLength, Tally& tally) {
    const bool holdsWhatItClaims = length == fullLength && !ClaimsOtherPixels(layout);
    Sprite* sprite = nullptr;
    const HRESULT result = device->LoadSprite(&sprite, fileName, pictureSize, pictureSize);
    ++tally.tried;
    if (FAILED(result)) {
      ++tally.refused;
      delete sprite;  // a picture that could not be copied leaves the sprite with the caller
      EXPECT_FALSE(holdsWhatItClaims && !ClaimsTooManyColours(layout)) << std::hex << result;
      return;
    }
    ++tally.loaded;
    EXPECT_TRUE(holdsWhatItClaims) << "loaded from " << length << " of " << fullLength << " bytes";
    ASSERT_NE(nullptr, sprite);
    ASSERT_NE(nullptr, sprite->SurfaceObject());
    DDSURFACEDESC2 description = {};
    description.dwSize = sizeof description;
    ASSERT_EQ(DD_OK, sprite->SurfaceObject()->GetSurfaceDesc(&description));
    EXPECT_EQ(static_cast<DWORD>(pictureSize), description.dwWidth);
    EXPECT_EQ(static_cast<DWORD>(pictureSize), description.dwHeight);
    // Wine 8 misreads the colour table of a core-header file loaded as a DIB
    // section (colours shifted) and gives a top-down file as all black; only the
    // size of such a picture is checked.
    if (length == fullLength && layout.headerSize != sizeof(BITMAPCOREHEADER) && !layout.topDown) {
      Frame pixels;
      ASSERT_TRUE(pixels.Read(sprite->SurfaceObject()));
      // A 5-bit channel comes back widened, 128 as 132.
      const int tolerance = layout.bitCount == 16 ? 7 : 3;
      for (int y = 2; y < pictureSize; y += 5) {
        for (int x = 2; x < pictureSize; x += 5) {
          const Rgb expected = FromColorRef(PictureColour(layout, x, y));
          ASSERT_TRUE(Near(expected, pixels.At(x, y), tolerance)) << "(" << x << ", " << y << ") is "
                                                                   << ::Describe(pixels.At(x, y));
        }
      }
    }
    delete sprite;
  }

  static DisplayDevice* device;
};

DisplayDevice* BitmapFileTest::device = nullptr;

TEST_F(BitmapFileTest, EveryLengthOfEveryLayoutGivesAFailureOrAUsableResult) {
  // Once before counting, so that what the system makes on first use is not taken for a leak.
  const std::vector<BYTE> valid = BuildBitmapFile(layouts[0]);
  WriteBytes(valid, valid.size());
  Tally warmUp;
  LoadPalette(layouts[0], valid.size(), warmUp);
  LoadSprite(layouts[0], valid.size(), valid.size(), warmUp);
  const int gdiObjectsBefore = LiveGdiObjects();

  Tally palettes;
  Tally sprites;
  for (const BitmapLayout& layout : layouts) {
    SCOPED_TRACE(Describe(layout));
    const std::vector<BYTE> bytes = BuildBitmapFile(layout);
    std::vector<size_t> lengths = BoundaryLengths(layout, bytes.size());
    if (&layout == &layouts[0]) {
      lengths.clear();
      for (size_t length = 0; length <= bytes.size(); ++length) lengths.push_back(length);
    }
    Tally layoutPalettes;
    Tally layoutSprites;
    for (size_t length : lengths) {
      SCOPED_TRACE("length " + std::to_string(length));
      WriteBytes(bytes, length);
      LoadPalette(layout, length, layoutPalettes);
      LoadSprite(layout, length, bytes.size(), layoutSprites);
      if (HasFatalFailure()) return;
    }
    std::printf("%-44s %4zu lengths up to %zu: palette %4d loaded, %4d refused; sprite %4d loaded, %2d refused\n",
                Describe(layout).c_str(), lengths.size(), bytes.size(), layoutPalettes.loaded,
                layoutPalettes.refused, layoutSprites.loaded, layoutSprites.refused);
    for (auto [total, part] : {std::pair{&palettes, &layoutPalettes}, std::pair{&sprites, &layoutSprites}}) {
      total->tried += part->tried;
      total->loaded += part->loaded;
      total->refused += part->refused;
    }
  }
  std::remove(fileName);

  const int gdiObjectsAfter = LiveGdiObjects();
  EXPECT_EQ(gdiObjectsBefore, gdiObjectsAfter) << "GDI objects left behind";
  std::printf("bitmap files tried: %d (%zu layouts); palette %d loaded, %d refused; sprite %d loaded, %d refused; "
              "GDI objects %d before, %d after\n",
              palettes.tried, std::size(layouts), palettes.loaded, palettes.refused, sprites.loaded,
              sprites.refused, gdiObjectsBefore, gdiObjectsAfter);
}

}  // namespace
