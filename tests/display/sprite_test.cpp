// Sprites against Wine's DirectDraw in its 32-bit RGB mode on the test X server.
// Wine converts GDI colours into such a surface exactly and leaves the unused top
// byte of a pixel undefined; BltFast does not clip and refuses a rectangle that
// leaves the destination.
#include "display/sprite.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "display/display_device.h"
#include "game/layout.h"
#include "tests/display/bitmap_files.h"
#include "tests/display/scoped_test_window.h"
#include "tests/display/shared_display_test.h"
#include "tests/support/surface_pixels.h"

namespace {

// None of the four is black, so a drawn pixel stands out from a back buffer that was filled with
// zero.
constexpr COLORREF kTopLeft = RGB(200, 30, 30);
constexpr COLORREF kTopRight = RGB(30, 200, 30);
constexpr COLORREF kBottomLeft = RGB(30, 30, 200);
constexpr COLORREF kBottomRight = RGB(230, 230, 40);

// Splits at half the size, rounded down: at 30 pixels columns 0 to 14 are left and 15 to 29 right,
// and a 10 x 6 picture splits at column 5 and row 3. The tests call it with a scaled size too, to
// get the colour expected after stretching.
COLORREF Quadrant(int x, int y, int width, int height) {
  const bool right = x >= width / 2;
  const bool bottom = y >= height / 2;
  return bottom ? (right ? kBottomRight : kBottomLeft) : (right ? kTopRight : kTopLeft);
}

// A bitmap file of four coloured quadrants.
std::string QuadrantFile(const std::string& name, int width, int height) {
  return WriteTestFile(name, BuildPictureFile(width, height, [=](int x, int y) {
                         return Quadrant(x, y, width, height);
                       }));
}

// The zero sizes keep the file's own dimensions. The caller owns the bitmap and must delete it.
HBITMAP LoadFilePicture(const std::string& path) {
  return static_cast<HBITMAP>(
      LoadImageA(nullptr, path.c_str(), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION | LR_LOADFROMFILE));
}

// The picture of a bitmap resource as GDI reads it, top row first.
std::vector<COLORREF> ResourcePicture(int id, int* width, int* height) {
  HBITMAP picture = static_cast<HBITMAP>(LoadImageA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(id),
                                                    IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
  BITMAP info = {};
  GetObjectA(picture, sizeof info, &info);
  *width = info.bmWidth;
  *height = info.bmHeight;
  BITMAPINFO format = {};
  format.bmiHeader.biSize = sizeof format.bmiHeader;
  format.bmiHeader.biWidth = info.bmWidth;
  // A negative height asks GDI for the top row first, so that pixel (x, y) lies at y * width + x,
  // as in SurfacePixels.
  format.bmiHeader.biHeight = -info.bmHeight;
  format.bmiHeader.biPlanes = 1;
  format.bmiHeader.biBitCount = 32;
  format.bmiHeader.biCompression = BI_RGB;
  // Rows of 32-bit pixels need no padding, so one DWORD for each pixel is exactly what GetDIBits
  // writes.
  std::vector<DWORD> bits(info.bmWidth * info.bmHeight);
  HDC screen = GetDC(nullptr);
  GetDIBits(screen, picture, 0, info.bmHeight, bits.data(), &format, DIB_RGB_COLORS);
  ReleaseDC(nullptr, screen);
  DeleteObject(picture);
  std::vector<COLORREF> colours;
  // A DIB pixel holds red in the high colour byte, a COLORREF in the low one: 0x00E6E628 from the
  // bitmap becomes 0x0028E6E6, which is RGB(230, 230, 40).
  for (DWORD bgr : bits) colours.push_back(RGB((bgr >> 16) & 0xFF, (bgr >> 8) & 0xFF, bgr & 0xFF));
  return colours;
}

// One display for a whole suite: the tests draw on its back buffer only after
// filling it.
class SpriteTest : public SharedDisplayTest {
 protected:
  DDPIXELFORMAT format = {};

  // The suite's setup does not check that the display was made, so each test does it here; a
  // failed assertion in SetUp keeps the test body from running.
  void SetUp() override {
    ASSERT_NE(device.BackBufferSurface(), nullptr);
    format = PixelFormatOf(device.BackBufferSurface());
    ASSERT_EQ(format.dwRGBBitCount, 32u) << "the tests read 32-bit RGB pixels";
  }

  // Returns null after a failed load, with the failure already recorded. ASSERT macros work only
  // in functions that return void, so each caller has to check the pointer before using it.
  std::unique_ptr<Sprite> Load(BitmapName bitmap, int width = 30, int height = 30) {
    Sprite* sprite = nullptr;
    EXPECT_EQ(device.LoadSprite(&sprite, bitmap, width, height), S_OK);
    return std::unique_ptr<Sprite>(sprite);
  }

  COLORREF ColourAt(const SurfacePixels& pixels, int x, int y) const {
    return ColourFromRaw(format, pixels.At(x, y));
  }

  // Allows no tolerance and stops at the first wrong pixel. The assertion leaves only this helper,
  // not the test that called it.
  void ExpectUniform(IDirectDrawSurface7* surface, COLORREF colour) {
    const SurfacePixels pixels = ReadSurface(surface);
    for (int y = 0; y < pixels.height; ++y) {
      for (int x = 0; x < pixels.width; ++x) {
        ASSERT_TRUE(ColourNear(ColourAt(pixels, x, y), colour, 0)) << "(" << x << ", " << y << ")";
      }
    }
  }

  // Draws the sprite at (x, y) over a grey back buffer and checks every pixel of
  // its square: the sprite's own, or the grey where the key makes it transparent.
  void ExpectDrawnPixelByPixel(Sprite* sprite, bool transparentBlack) {
    // The grey must differ from black, or a pixel left out by the key would look the same as a
    // black one that was copied.
    const DWORD grey = RawFromColour(format, RGB(90, 90, 90));
    ASSERT_EQ(device.FillBackBuffer(grey), DD_OK);
    ASSERT_EQ(device.DrawSprite(60, 90, sprite, nullptr), DD_OK);
    // The sprite's own surface serves as the expected picture, so this checks the drawing alone;
    // whether the picture was loaded correctly is for GameBitmapTest.
    const SurfacePixels source = ReadSurface(sprite->SurfaceObject());
    const SurfacePixels target = ReadSurface(device.BackBufferSurface());
    int transparent = 0;
    for (int y = 0; y < 30; ++y) {
      for (int x = 0; x < 30; ++x) {
        // Masking drops the undefined byte, without which a black pixel might not compare equal to
        // zero.
        const DWORD own = ColourBits(format, source.At(x, y));
        const bool seeThrough = transparentBlack && own == 0;
        transparent += seeThrough;
        ASSERT_EQ(ColourBits(format, target.At(60 + x, 90 + y)), seeThrough ? grey : own)
            << "(" << x << ", " << y << ")";
      }
    }
    // Without a single black pixel the keyed check would pass just as an opaque draw does, and
    // prove nothing about the key.
    if (transparentBlack) {
      EXPECT_GT(transparent, 0) << "the picture has a black background";
    }
  }
};


// The parameter is the resource id of the bitmap.
class GameBitmapTest : public SpriteTest, public ::testing::WithParamInterface<int> {};

TEST_P(GameBitmapTest, LoadsAs30By30CopyOfThePicture) {
  std::unique_ptr<Sprite> sprite = Load(MAKEINTRESOURCEA(GetParam()));
  ASSERT_NE(sprite, nullptr);
  EXPECT_EQ(sprite->UsesColorKey(), 0);
  EXPECT_EQ(sprite->surfaceDesc.dwWidth, 30u);
  EXPECT_EQ(sprite->surfaceDesc.dwHeight, 30u);

  int width = 0;
  int height = 0;
  // The expected colours come through GDI alone, not through the sprite code, so an error in
  // loading cannot cancel itself out.
  const std::vector<COLORREF> picture = ResourcePicture(GetParam(), &width, &height);
  // The picture must really be 30 x 30: Load asks for that size and would otherwise have scaled
  // it, and the index y * 30 + x below relies on it.
  ASSERT_EQ(width, 30);
  ASSERT_EQ(height, 30);
  const SurfacePixels pixels = ReadSurface(sprite->SurfaceObject());
  for (int y = 0; y < 30; ++y) {
    for (int x = 0; x < 30; ++x) {
      ASSERT_TRUE(ColourNear(ColourAt(pixels, x, y), picture[y * 30 + x], 0))
          << "(" << x << ", " << y << ")";
    }
  }
}

// The committed file of each bitmap, loaded from disk, gives the same sprite as its resource.
TEST_P(GameBitmapTest, FileLoadsAsTheResourceDoes) {
  // The id picks the file, so 111 reads bitmap_111.bmp from the directory that the build passes
  // in.
  const std::string path = std::string(QK_GAME_BITMAP_DIR) + "/bitmap_" + std::to_string(GetParam()) + ".bmp";
  std::unique_ptr<Sprite> fromFile = Load(path.c_str());
  std::unique_ptr<Sprite> fromResource = Load(MAKEINTRESOURCEA(GetParam()));
  ASSERT_NE(fromFile, nullptr) << path;
  ASSERT_NE(fromResource, nullptr);
  const SurfacePixels file = ReadSurface(fromFile->SurfaceObject());
  const SurfacePixels resource = ReadSurface(fromResource->SurfaceObject());
  // Equal sizes first, since the loop indexes both vectors by the length of one.
  ASSERT_EQ(file.raw.size(), resource.raw.size());
  for (size_t i = 0; i < file.raw.size(); ++i) {
    // Compared pixel by pixel through the mask, because the unused byte may differ between two
    // surfaces that show the same picture.
    ASSERT_EQ(ColourBits(format, file.raw[i]), ColourBits(format, resource.raw[i])) << "pixel " << i;
  }
}

// The game's nineteen bitmaps.
INSTANTIATE_TEST_SUITE_P(EveryId, GameBitmapTest,
                         ::testing::Values(111, 112, 113, 114, 115, 116, 117, 118, 119, 120, 121,
                                           122, 123, 124, 125, 126, 127, 128, 131));

// A requested size of 0 x 0 stands for the bitmap's own size; the expected size is what the
// sprite's surface description must then report.
struct SizeCase {
  const char* name;
  bool fromFile;  // a 10 x 6 quadrant file, or the 30 x 30 bitmap resource 111
  int requestedWidth, requestedHeight;
  DWORD expectedWidth, expectedHeight;
};

class SpriteSizeTest : public SpriteTest, public ::testing::WithParamInterface<SizeCase> {};

TEST_P(SpriteSizeTest, TakesTheBitmapsSizeOrScalesToTheRequestedOne) {
  const SizeCase& size = GetParam();
  const std::string file = QuadrantFile("quadrants_10x6.bmp", 10, 6);
  std::unique_ptr<Sprite> sprite = Load(size.fromFile ? file.c_str() : MAKEINTRESOURCEA(111),
                                        size.requestedWidth, size.requestedHeight);
  ASSERT_NE(sprite, nullptr);
  EXPECT_EQ(sprite->surfaceDesc.dwWidth, size.expectedWidth);
  EXPECT_EQ(sprite->surfaceDesc.dwHeight, size.expectedHeight);
  // The resource is not a quadrant picture, so for it only the size is checked.
  if (!size.fromFile) return;

  const SurfacePixels pixels = ReadSurface(sprite->SurfaceObject());
  const int w = pixels.width;
  const int h = pixels.height;
  // Probes near the middle of each quadrant, clear of the borders where stretching may move or mix
  // colours. At 10 x 6 these are (2, 1), (7, 1), (2, 4) and (7, 4); at 30 x 30 they are (7, 7),
  // (22, 7), (7, 22) and (22, 22).
  for (const POINT& at : {POINT{w / 4, h / 4}, POINT{3 * w / 4, h / 4}, POINT{w / 4, 3 * h / 4},
                          POINT{3 * w / 4, 3 * h / 4}}) {
    EXPECT_TRUE(ColourNear(ColourAt(pixels, at.x, at.y), Quadrant(at.x, at.y, w, h), 0))
        << "(" << at.x << ", " << at.y << ")";
  }
}

// The 15 x 20 case has unequal sides, so a swap of width and height would show.
INSTANTIATE_TEST_SUITE_P(
    Sizes, SpriteSizeTest,
    ::testing::Values(SizeCase{"FileAtItsOwnSize", true, 0, 0, 10, 6},
                      SizeCase{"FileScaled", true, 30, 30, 30, 30},
                      SizeCase{"ResourceAtItsOwnSize", false, 0, 0, 30, 30},
                      SizeCase{"ResourceScaled", false, 15, 20, 15, 20}),
    [](const ::testing::TestParamInfo<SizeCase>& info) { return info.param.name; });

TEST_F(SpriteTest, MissingBitmapGivesNoSprite) {
  const BitmapName missing[] = {MAKEINTRESOURCEA(999), "absent.bmp"};
  for (BitmapName bitmap : missing) {
    // Starts as a non-null marker that is never dereferenced, so the null found afterwards must
    // have been written by LoadSprite.
    Sprite* sprite = reinterpret_cast<Sprite*>(1);
    EXPECT_EQ(device.LoadSprite(&sprite, bitmap, 30, 30), E_FAIL);
    EXPECT_EQ(sprite, nullptr);
  }
  Sprite* sprite = nullptr;
  // A null argument gives E_INVALIDARG, which callers can tell from the E_FAIL of a bitmap that
  // does not exist.
  EXPECT_EQ(device.LoadSprite(nullptr, MAKEINTRESOURCEA(111), 30, 30), E_INVALIDARG);
  EXPECT_EQ(device.LoadSprite(&sprite, nullptr, 30, 30), E_INVALIDARG);
}

// The rectangle is in pixels of the 30 x 30 quadrant bitmap, and each case covers exactly one
// quadrant of it.
struct SourceRectCase {
  const char* name;
  int x, y, width, height;
  COLORREF everywhere;  // the one colour the sprite then shows
};

class FillFromBitmapTest : public SpriteTest,
                           public ::testing::WithParamInterface<SourceRectCase> {};

// A 15 x 15 quadrant of one colour has to fill all 30 x 30 pixels. A rectangle that was shifted,
// too large or ignored would bring in a neighbouring colour and break the uniform result.
TEST_P(FillFromBitmapTest, StretchesTheSourceRectangleOverTheWholeSurface) {
  const std::string file = QuadrantFile("quadrants_30x30.bmp", 30, 30);
  std::unique_ptr<Sprite> sprite = Load(file.c_str());
  ASSERT_NE(sprite, nullptr);
  HBITMAP picture = LoadFilePicture(file);
  ASSERT_NE(picture, nullptr);
  const SourceRectCase& source = GetParam();
  EXPECT_EQ(sprite->FillFromBitmap(picture, source.x, source.y, source.width, source.height), S_OK);
  // FillFromBitmap leaves the bitmap to its caller. Deleting it before the surface is read also
  // shows that the sprite holds its own copy of the pixels.
  DeleteObject(picture);
  ExpectUniform(sprite->SurfaceObject(), source.everywhere);
}

INSTANTIATE_TEST_SUITE_P(
    Quarters, FillFromBitmapTest,
    ::testing::Values(SourceRectCase{"TopLeft", 0, 0, 15, 15, kTopLeft},
                      SourceRectCase{"TopRight", 15, 0, 15, 15, kTopRight},
                      SourceRectCase{"BottomRight", 15, 15, 15, 15, kBottomRight}),
    [](const ::testing::TestParamInfo<SourceRectCase>& info) { return info.param.name; });

class ColourKeyTest : public SpriteTest, public ::testing::WithParamInterface<COLORREF> {};

// The probe draws into pixel (0, 0), which is a colour other than the key here, and
// must put it back.
TEST_P(ColourKeyTest, KeyIsTheSurfacesValueOfTheColourAndThePictureStays) {
  // x + y is zero only at (0, 0), so one green pixel sits in an otherwise black picture, and a
  // corner that was not put back would be noticed.
  const std::string file = WriteTestFile("corner.bmp", BuildPictureFile(30, 30, [](int x, int y) {
                                           return x + y == 0 ? RGB(10, 200, 30) : RGB(0, 0, 0);
                                         }));
  std::unique_ptr<Sprite> sprite = Load(file.c_str());
  ASSERT_NE(sprite, nullptr);
  const SurfacePixels before = ReadSurface(sprite->SurfaceObject());

  const COLORREF colour = GetParam();
  // The probe may return the unused byte as well, so its value is masked before the comparison.
  EXPECT_EQ(ColourBits(format, sprite->ProbePixelValue(colour)), RawFromColour(format, colour));
  EXPECT_EQ(sprite->ApplyColorKey(colour), DD_OK);
  EXPECT_EQ(sprite->UsesColorKey(), 1);

  DDCOLORKEY key = {};
  ASSERT_EQ(sprite->SurfaceObject()->GetColorKey(DDCKEY_SRCBLT, &key), DD_OK);
  EXPECT_EQ(ColourBits(format, key.dwColorSpaceLowValue), RawFromColour(format, colour));
  // Equal ends make the key a single colour and not a range.
  EXPECT_EQ(key.dwColorSpaceHighValue, key.dwColorSpaceLowValue);
  // Compares whole words, the unused byte included, so the probe must restore the corner bit for
  // bit.
  EXPECT_EQ(ReadSurface(sprite->SurfaceObject()).raw, before.raw);
}

// The pure colours fill one channel at a time; the last has three different channels, so that an
// exchange of red and blue would give another value.
INSTANTIATE_TEST_SUITE_P(Colours, ColourKeyTest,
                         ::testing::Values(RGB(0, 0, 0), RGB(255, 255, 255), RGB(255, 0, 0),
                                           RGB(0, 255, 0), RGB(0, 0, 255), RGB(0x12, 0x34, 0x56)));

TEST_F(SpriteTest, BlackKeyOfTheGameBitmapsIsZero) {
  std::unique_ptr<Sprite> sprite = Load(MAKEINTRESOURCEA(111));
  ASSERT_NE(sprite, nullptr);
  const SurfacePixels before = ReadSurface(sprite->SurfaceObject());
  EXPECT_EQ(sprite->ApplyColorKey(RGB(0, 0, 0)), DD_OK);
  // Starts at one, so the zeros checked below must come from GetColorKey.
  DDCOLORKEY key = {1, 1};
  ASSERT_EQ(sprite->SurfaceObject()->GetColorKey(DDCKEY_SRCBLT, &key), DD_OK);
  EXPECT_EQ(key.dwColorSpaceLowValue, 0u);
  EXPECT_EQ(key.dwColorSpaceHighValue, 0u);
  EXPECT_EQ(ReadSurface(sprite->SurfaceObject()).raw, before.raw);
}

TEST_F(SpriteTest, ProbeOfNoColourReadsTheTopLeftPixel) {
  const std::string file = WriteTestFile("corner.bmp", BuildPictureFile(30, 30, [](int x, int y) {
                                           return x + y == 0 ? RGB(10, 200, 30) : RGB(0, 0, 0);
                                         }));
  std::unique_ptr<Sprite> sprite = Load(file.c_str());
  ASSERT_NE(sprite, nullptr);
  const SurfacePixels before = ReadSurface(sprite->SurfaceObject());
  // With CLR_INVALID the probe only reads: the result is the corner's full raw word, unmasked, and
  // the picture is unchanged.
  EXPECT_EQ(sprite->ProbePixelValue(CLR_INVALID), before.At(0, 0));
  EXPECT_EQ(ReadSurface(sprite->SurfaceObject()).raw, before.raw);
}

TEST_F(SpriteTest, SpriteWithoutSurfaceRefusesWork) {
  Sprite sprite;
  // A valid bitmap, so that the refusal of FillFromBitmap below can only be due to the sprite
  // having no surface.
  HBITMAP picture = static_cast<HBITMAP>(LoadImageA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(111),
                                                    IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
  EXPECT_EQ(sprite.ApplyColorKey(RGB(0, 0, 0)), E_POINTER);
  EXPECT_EQ(sprite.UsesColorKey(), 0);
  // Zero is also the value of black, so the result of a probe alone does not tell a caller that
  // the surface was absent.
  EXPECT_EQ(sprite.ProbePixelValue(RGB(0, 0, 0)), 0u);
  EXPECT_EQ(sprite.FillFromBitmap(picture, 0, 0, 0, 0), E_INVALIDARG);
  EXPECT_EQ(sprite.RestorePicture(MAKEINTRESOURCEA(111), 30, 30), E_INVALIDARG);
  DeleteObject(picture);

  // The reverse case: the surface exists but the picture is null or cannot be found.
  // RestorePicture reports the two differently.
  std::unique_ptr<Sprite> loaded = Load(MAKEINTRESOURCEA(111));
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(loaded->FillFromBitmap(nullptr, 0, 0, 0, 0), E_INVALIDARG);
  EXPECT_EQ(loaded->RestorePicture(nullptr, 30, 30), E_INVALIDARG);
  EXPECT_EQ(loaded->RestorePicture(MAKEINTRESOURCEA(999), 30, 30), E_FAIL);
}

struct PlacementCase {
  DWORD x, y;
  bool drawn;
};

class DrawPlacementTest : public SpriteTest, public ::testing::WithParamInterface<PlacementCase> {};

// A sprite that does not lie wholly on the back buffer of the picture's size is not drawn.
TEST_P(DrawPlacementTest, DrawsOnlyWhollyInsideTheBackBuffer) {
  const std::string file =
      WriteTestFile("solid.bmp", BuildPictureFile(30, 30, [](int, int) { return kTopRight; }));
  std::unique_ptr<Sprite> sprite = Load(file.c_str());
  ASSERT_NE(sprite, nullptr);
  const DWORD black = 0;
  ASSERT_EQ(device.FillBackBuffer(black), DD_OK);

  const PlacementCase& placement = GetParam();
  // The result code and the pixels are checked separately, since a refused draw must also leave
  // the back buffer untouched.
  const HRESULT result = device.DrawSprite(placement.x, placement.y, sprite.get(), nullptr);
  EXPECT_EQ(SUCCEEDED(result), placement.drawn) << std::hex << result;

  const SurfacePixels target = ReadSurface(device.BackBufferSurface());
  const DWORD green = RawFromColour(format, kTopRight);
  int drawnPixels = 0;
  // Scans the whole back buffer and not just the sprite's square, so a clipped or misplaced draw
  // is caught too.
  for (int y = 0; y < target.height; ++y) {
    for (int x = 0; x < target.width; ++x) {
      const DWORD value = ColourBits(format, target.At(x, y));
      const bool inside = x >= static_cast<int>(placement.x) && x < static_cast<int>(placement.x) + 30 &&
                          y >= static_cast<int>(placement.y) && y < static_cast<int>(placement.y) + 30;
      ASSERT_EQ(value, inside && placement.drawn ? green : black) << "(" << x << ", " << y << ")";
      drawnPixels += value == green;
    }
  }
  // 900 is the full 30 x 30 square. The count makes sure that a successful draw lies wholly within
  // the scanned pixels.
  EXPECT_EQ(drawnPixels, placement.drawn ? 900 : 0);
}

// A sprite at y 465 covers rows 465 to 494 and just fits; at 466 it would need one row more and is
// refused. Likewise x 225 ends at column 254 and fits, while 240 would reach column 269.
INSTANTIATE_TEST_SUITE_P(Positions, DrawPlacementTest,
                         ::testing::Values(PlacementCase{225, 100, true}, PlacementCase{240, 100, false},
                                           PlacementCase{0, 465, true}, PlacementCase{0, 466, false},
                                           PlacementCase{0, 0, true}));

TEST_F(SpriteTest, DrawsOnlyTheSourceRectangle) {
  const std::string file = QuadrantFile("quadrants_30x30.bmp", 30, 30);
  std::unique_ptr<Sprite> sprite = Load(file.c_str());
  ASSERT_NE(sprite, nullptr);
  ASSERT_EQ(device.FillBackBuffer(0), DD_OK);
  // Right and bottom are exclusive, so this is the 15 x 15 top right quadrant; drawn at (50, 70)
  // it covers columns 50 to 64 and rows 70 to 84.
  RECT topRight = {15, 0, 30, 15};
  ASSERT_EQ(device.DrawSprite(50, 70, sprite.get(), &topRight), DD_OK);

  const SurfacePixels target = ReadSurface(device.BackBufferSurface());
  // The scanned area reaches beyond the 30 x 30 square that the whole sprite would cover from (50,
  // 70), so drawing more than the source rectangle would show.
  for (int y = 60; y < 110; ++y) {
    for (int x = 40; x < 90; ++x) {
      const bool inside = x >= 50 && x < 65 && y >= 70 && y < 85;
      ASSERT_EQ(ColourBits(format, target.At(x, y)), inside ? RawFromColour(format, kTopRight) : 0u)
          << "(" << x << ", " << y << ")";
    }
  }
}

TEST_F(SpriteTest, OpaqueSpriteCopiesEveryPixelBlackIncluded) {
  std::unique_ptr<Sprite> sprite = Load(MAKEINTRESOURCEA(111));
  ASSERT_NE(sprite, nullptr);
  // Without a key black is a colour like the others and must overwrite the grey.
  ExpectDrawnPixelByPixel(sprite.get(), false);
}

TEST_F(SpriteTest, KeyedSpriteLeavesItsBlackPixelsOut) {
  std::unique_ptr<Sprite> sprite = Load(MAKEINTRESOURCEA(111));
  ASSERT_NE(sprite, nullptr);
  ASSERT_EQ(sprite->ApplyColorKey(RGB(0, 0, 0)), DD_OK);
  ExpectDrawnPixelByPixel(sprite.get(), true);
}

// Lost surface memory comes back with undefined contents; scribbling over the
// picture stands in for that here.
TEST_F(SpriteTest, RestorePictureRefillsTheSurfaceAndTheKeyStays) {
  std::unique_ptr<Sprite> sprite = Load(MAKEINTRESOURCEA(112));
  ASSERT_NE(sprite, nullptr);
  ASSERT_EQ(sprite->ApplyColorKey(RGB(0, 0, 0)), DD_OK);
  // Taken after the key is set and before the scribbling, as the state that RestorePicture has to
  // bring back.
  const SurfacePixels picture = ReadSurface(sprite->SurfaceObject());
  ASSERT_EQ(FillSurface(sprite->SurfaceObject(), nullptr, RawFromColour(format, kBottomRight)), DD_OK);

  EXPECT_EQ(sprite->RestorePicture(MAKEINTRESOURCEA(112), 30, 30), S_OK);
  EXPECT_EQ(ReadSurface(sprite->SurfaceObject()).raw, picture.raw);
  DDCOLORKEY key = {1, 1};
  ASSERT_EQ(sprite->SurfaceObject()->GetColorKey(DDCKEY_SRCBLT, &key), DD_OK);
  EXPECT_EQ(key.dwColorSpaceLowValue, 0u);
  // Draws as well, because a key that is still reported must also still take effect in the blit.
  ExpectDrawnPixelByPixel(sprite.get(), true);
}

}  // namespace
