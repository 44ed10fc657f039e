// LoadBitmapPalette against Wine: a palette made by CreatePalette hands back the
// entries it was given through GetEntries, flags included, except that without
// DDPCAPS_ALLOW256 the colours of entries 0 and 255 are the system's black and white.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "display/display_device.h"
#include "game/layout.h"
#include "tests/display/bitmap_files.h"
#include "tests/display/test_bitmap_ids.h"
#include "tests/display/scoped_test_window.h"
#include "tests/display/shared_display_test.h"

namespace {

// 14 + 40 = 54, the place of the table behind a plain header. Behind a longer header these bytes
// still belong to the header.
constexpr size_t kFileTableOffset = sizeof(BITMAPFILEHEADER) + sizeof(BITMAPINFOHEADER);

// Leaves the flags out, because ExpectEntries compares them even where the colours may differ.
bool SameColour(const PALETTEENTRY& a, const PALETTEENTRY& b) {
  return a.peRed == b.peRed && a.peGreen == b.peGreen && a.peBlue == b.peBlue;
}

std::string Describe(const PALETTEENTRY& entry) {
  return "(" + std::to_string(entry.peRed) + ", " + std::to_string(entry.peGreen) + ", " +
         std::to_string(entry.peBlue) + ", flags " + std::to_string(entry.peFlags) + ")";
}

class BitmapPaletteTest : public SharedDisplayTest {
 protected:

  // Without a DirectDraw object a load is refused with E_INVALIDARG, so the test stops here
  // instead of failing on its palette.
  void SetUp() override { ASSERT_NE(device.DirectDrawObject(), nullptr); }

  // The entries of the palette made from the bitmap; empty when none was made.
  std::vector<PALETTEENTRY> PaletteOf(BitmapName bitmap) {
    IDirectDrawPalette* palette = nullptr;
    const HRESULT result = device.LoadBitmapPalette(&palette, bitmap);
    EXPECT_EQ(result, DD_OK);
    // The empty result then fails the caller's size check, and no null palette is followed.
    if (palette == nullptr) return {};
    std::vector<PALETTEENTRY> entries(256);
    EXPECT_EQ(palette->GetEntries(0, 0, 256, entries.data()), DD_OK);
    // Release returns the count that is left, so 0 means that nobody else holds the palette.
    EXPECT_EQ(palette->Release(), 0u) << "the caller receives the only reference";
    return entries;
  }

  void ExpectEntries(const std::vector<PALETTEENTRY>& actual,
                     const std::vector<PALETTEENTRY>& expected) {
    // Leaves this helper on a mismatch, so the loop cannot index past the shorter vector.
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < actual.size(); ++i) {
      // Just the colours of these two are excused; their flags must still match.
      const bool systemColour = i == 0 || i == 255;
      EXPECT_TRUE(actual[i].peFlags == expected[i].peFlags &&
                  (systemColour || SameColour(actual[i], expected[i])))
          << "entry " << i << " is " << Describe(actual[i]) << ", expected "
          << Describe(expected[i]);
    }
  }
};


// Reads one resource in two independent ways, through the device and through GDI, and compares the
// results.
TEST_F(BitmapPaletteTest, GamePaletteIsTheColourTableOfBitmap111) {
  const std::vector<PALETTEENTRY> entries = PaletteOf(MAKEINTRESOURCEA(111));
  ASSERT_EQ(entries.size(), 256u);

  // The same table as GDI reads it from the resource.
  HBITMAP picture = static_cast<HBITMAP>(LoadImageA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(111),
                                                    IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
  ASSERT_NE(picture, nullptr);
  // GetDIBColorTable reads from the bitmap selected into a context, so the picture needs one for a
  // moment.
  HDC context = CreateCompatibleDC(nullptr);
  HGDIOBJ previous = SelectObject(context, picture);
  RGBQUAD table[256] = {};
  const UINT tableSize = GetDIBColorTable(context, 0, 256, table);
  // The former object goes back first, since a bitmap cannot be deleted while it is selected into
  // a context.
  SelectObject(context, previous);
  DeleteDC(context);
  DeleteObject(picture);
  // Checked after the clean-up, so a failure here leaves no GDI object behind.
  ASSERT_EQ(tableSize, 256u);

  std::vector<PALETTEENTRY> expected;
  // RGBQUAD is stored blue first and PALETTEENTRY red first, so the fields are matched by name.
  // The flags are expected to be 0.
  for (const RGBQUAD& quad : table) {
    expected.push_back(PALETTEENTRY{quad.rgbRed, quad.rgbGreen, quad.rgbBlue, 0});
  }
  ExpectEntries(entries, expected);
  // ExpectEntries passes over the colour of entry 0, so it is checked by itself. The line after
  // shows that the bitmap has black there too, so the system's black hides no difference.
  EXPECT_TRUE(SameColour(entries[0], PALETTEENTRY{0, 0, 0, 0})) << "entry 0 is black";
  EXPECT_TRUE(SameColour(expected[0], PALETTEENTRY{0, 0, 0, 0})) << "so is the bitmap's";
}

// convertedEntries counts the leading entries that must come from the bitmap's table; the ones
// after it must stay black.
struct ResourceCase {
  const char* name;
  int id;
  int convertedEntries;
};

class ResourcePaletteTest : public BitmapPaletteTest,
                            public ::testing::WithParamInterface<ResourceCase> {};

// The table starts biSize bytes into the resource; entries past the announced
// colours are left black.
TEST_P(ResourcePaletteTest, ConvertsTheAnnouncedColoursBehindTheHeader) {
  // For a resource the fourth byte is dropped. Entry 7 is stored as blue 7, green 248, red 3, 0xA5
  // and is expected as red 3, green 248, blue 7, flags 0. With 16 converted entries, 16 to 255
  // keep the black set here.
  std::vector<PALETTEENTRY> expected(256, PALETTEENTRY{0, 0, 0, 0});
  for (int i = 0; i < GetParam().convertedEntries; ++i) {
    const RGBQUAD quad = TestTableEntry(i);
    expected[i] = PALETTEENTRY{quad.rgbRed, quad.rgbGreen, quad.rgbBlue, 0};
  }
  ExpectEntries(PaletteOf(MAKEINTRESOURCEA(GetParam().id)), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Headers, ResourcePaletteTest,
    ::testing::Values(ResourceCase{"FourBitsAllSixteen", kFourBitResource, 16},
                      ResourceCase{"TrueColourNone", kTrueColourResource, 0},
                      ResourceCase{"V4HeaderFourUsed", kV4HeaderResource, 4},
                      ResourceCase{"V5HeaderFourUsed", kV5HeaderResource, 4},
                      ResourceCase{"OverfullHeldAt256", kOverfullTableResource, 256},
                      ResourceCase{"TableToTheLastByte", kTableToTheEndResource, 256}),
    [](const ::testing::TestParamInfo<ResourceCase>& info) { return info.param.name; });

// Here the entries past convertedEntries must equal the raw bytes of the file, not black.
struct FileCase {
  const char* name;
  PaletteFileLayout layout;
  int convertedEntries;
};

class FilePaletteTest : public BitmapPaletteTest, public ::testing::WithParamInterface<FileCase> {};

// A file is read as 14 + 40 bytes of headers and 1024 bytes of table. Converted
// entries swap blue and red and keep the fourth byte as flags; the rest stay as
// read, whatever the bytes are.
TEST_P(FilePaletteTest, ConvertsOnlyBehindAPlainHeader) {
  const std::vector<BYTE> bytes = BuildPaletteFile(GetParam().layout);
  // 54 + 1024 = 1078 bytes, just what the copy below reads up to; ExactlyLongEnough has no byte
  // more.
  ASSERT_GE(bytes.size(), kFileTableOffset + 1024);
  const std::string path = WriteTestFile(std::string(GetParam().name) + ".bmp", bytes);

  std::vector<PALETTEENTRY> expected(256);
  // Starts from the raw bytes, so an unconverted entry keeps blue in peRed. With 16 colours used,
  // entry 20 stays 20, 235, 228, flags 165. With a 108-byte header the first 17 entries are the 68
  // header bytes of 0x7E, and the table comes after them.
  std::memcpy(expected.data(), bytes.data() + kFileTableOffset, 1024);
  for (int i = 0; i < GetParam().convertedEntries; ++i) {
    // Entry 7 is read as 7, 248, 3 and becomes 3, 248, 7; its flags stay 165.
    std::swap(expected[i].peRed, expected[i].peBlue);
  }
  ExpectEntries(PaletteOf(path.c_str()), expected);
  EXPECT_TRUE(DeleteFileA(path.c_str())) << "the file is closed";
}

// A colour count of 0 stands for the full table of the depth: 256 at 8 bits, 16 at 4 bits, none at
// 24. A count of 16 converts 16 entries, and 1000 is held to 256. The 108 and 124-byte headers
// convert nothing.
INSTANTIATE_TEST_SUITE_P(
    Layouts, FilePaletteTest,
    ::testing::Values(FileCase{"EightBits", {40, 8, 0, 256, 4}, 256},
                      FileCase{"SixteenOfEightBitsUsed", {40, 8, 16, 256, 4}, 16},
                      FileCase{"FourBits", {40, 4, 0, 16, 1024}, 16},
                      FileCase{"TrueColour", {40, 24, 0, 0, 1100}, 0},
                      FileCase{"V4Header", {108, 8, 0, 256, 4}, 0},
                      FileCase{"V5Header", {124, 8, 0, 256, 4}, 0},
                      FileCase{"OverfullHeldAt256", {40, 8, 1000, 256, 4}, 256},
                      FileCase{"ExactlyLongEnough", {40, 8, 0, 256, 0}, 256}),
    [](const ::testing::TestParamInfo<FileCase>& info) { return info.param.name; });

TEST_F(BitmapPaletteTest, ShortOrMissingBitmapsFailWithoutAPalette) {
  // The resource compiler keeps the cut resources exactly as long as they were written.
  const struct {
    int id;
    DWORD size;
  } cutResources[] = {
      {kTableToTheEndResource, 40 + 1024}, {kCutTableResource, 40 + 1020}, {kCutHeaderResource, 12}};
  // Proves the lengths first, so a failure below comes from the cut and not from a resource that
  // is absent or padded. The first one, with 1064 bytes, is the shortest that holds a full table
  // and loads in ResourcePaletteTest.
  for (const auto& cut : cutResources) {
    HRSRC resource = FindResourceA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(cut.id), RT_BITMAP);
    ASSERT_NE(resource, nullptr) << cut.id;
    EXPECT_EQ(SizeofResource(GetModuleHandleA(nullptr), resource), cut.size) << cut.id;
  }

  // 14 + 40 + 16 * 4 + 8 = 126 bytes, far below the 1078 that a file must hold, though its own
  // table is complete.
  const std::string fourBitFile =
      WriteTestFile("four_bit_small.bmp", BuildPaletteFile({40, 4, 0, 16, 8}));
  // 54 + 255 * 4 + 3 = 1077 bytes, one less than needed.
  const std::string oneByteShort =
      WriteTestFile("one_byte_short.bmp", BuildPaletteFile({40, 8, 0, 255, 3}));
  const struct {
    const char* name;
    BitmapName bitmap;
  } cases[] = {{"a valid 4-bit file of 126 bytes", fourBitFile.c_str()},
               {"a file of 1077 bytes", oneByteShort.c_str()},
               {"a missing file", "no_such_bitmap.bmp"},
               {"an id without a resource", MAKEINTRESOURCEA(999)},
               {"a resource whose table runs 4 bytes past it", MAKEINTRESOURCEA(kCutTableResource)},
               {"a resource whose header runs past it", MAKEINTRESOURCEA(kCutHeaderResource)}};

  for (const auto& test : cases) {
    // A value that is not null and is never followed: finding null afterwards proves that the
    // failing call cleared it.
    IDirectDrawPalette* palette = reinterpret_cast<IDirectDrawPalette*>(1);
    EXPECT_EQ(device.LoadBitmapPalette(&palette, test.bitmap), E_FAIL) << test.name;
    EXPECT_EQ(palette, nullptr) << test.name;
  }
  EXPECT_TRUE(DeleteFileA(fourBitFile.c_str())) << "the short file is closed";
  EXPECT_TRUE(DeleteFileA(oneByteShort.c_str())) << "the short file is closed";
}

// Either missing argument gives E_INVALIDARG, unlike the E_FAIL of a bitmap that cannot be used.
TEST_F(BitmapPaletteTest, NullArgumentsAreRejected) {
  IDirectDrawPalette* palette = nullptr;
  EXPECT_EQ(device.LoadBitmapPalette(nullptr, MAKEINTRESOURCEA(111)), E_INVALIDARG);
  EXPECT_EQ(device.LoadBitmapPalette(&palette, nullptr), E_INVALIDARG);
  EXPECT_EQ(palette, nullptr);
}

}  // namespace
