// Pictures made to probe the edges of drawing (boxes, sprites and texts across the
// picture's edges, degenerate boxes, every text colour over every sprite and over many
// backgrounds) drawn by GDI and DirectDraw on the real back buffer and by the picture
// rasteriser, which must agree on every pixel.
#include <gtest/gtest.h>

#include <windows.h>
#include <ddraw.h>

#include <cstdio>
#include <string>
#include <vector>

#include "display/display_device.h"
#include "game/layout.h"
#include "input/keyboard.h"
#include "presentation/frame_picture.h"
#include "presentation/picture_raster.h"
#include "presentation/sprite_table.h"
#include "shell/program.h"
#include "tests/presentation/frame_fixture.h"
#include "tests/support/surface_pixels.h"
#include "tests/support/test_program.h"

namespace {

constexpr const char* face = "Comic Sans MS";

struct Style {
  int height, width, weight;
  const char* text;  // letters the game draws in the style
};
// Every text style of the game's screens.
const Style styles[] = {{55, 22, 700, "Quorlenix"}, {65, 24, 700, "Kavo"}, {0, 7, 500, "HAVE MAX SCORE!!"},
                        {0, 8, 400, "Programmed by"}, {0, 6, 400, "MAX CHAIN : "}, {20, 7, 400, "Any {name}~"},
                        {45, 18, 700, "Quorlenix"}, {0, 5, 500, "MAX CHAIN:"}, {0, 8, 600, "-1234 5"},
                        {0, 5, 400, "ST"}, {0, 5, 900, "12"}, {40, 19, 700, "GAME OVER"}};
// Every text colour of the game's screens, and black and a dark blue besides.
const Colour textColours[] = {0xFAFAFA, 0xFAB47C, 0xC8C8C8, 0x84C8F6, 0x646464, 0xF0F0F0,
                              0x00FFFF, 0xFFFFFF, 0x000000, 0xC04020};

class RasterAgainstGdiTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    RecordMessageBoxes();
    program.mainWindow = SharedTestWindow();
    const HRESULT result = program.InitDirectDraw(program.mainWindow, GetModuleHandleA(nullptr), PictureWidth, PictureHeight);
    ASSERT_TRUE(SUCCEEDED(result)) << std::hex << result;  // no keyboard is given to the set to open
    std::vector<uint8_t> sprites;
    ASSERT_TRUE(ReadSpriteSheet(QK_RESOURCES "/bitmaps", &sprites));
    raster.SetSprites(sprites.data());
    std::FILE* in = std::fopen(QK_RESOURCES "/glyphs/glyphs.qkga", "rb");
    ASSERT_NE(in, nullptr);
    std::vector<uint8_t> atlas(1 << 20);
    atlas.resize(std::fread(atlas.data(), 1, atlas.size(), in));
    std::fclose(in);
    ASSERT_TRUE(raster.SetGlyphs(atlas.data(), atlas.size()));
  }
  static void TearDownTestSuite() {
    program.ReleaseAssets();
    program.mainWindow = nullptr;
  }

  // How many pixels differ between the back buffer and the rasteriser, with the first few.
  static ::testing::AssertionResult SamePixels(const FramePicture& picture, int allowedMissing = 0) {
    program.display->FillBackBuffer(0);
    program.DrawPicture(picture);
    const SurfacePixels drawn = ReadSurface(program.display->BackBufferSurface());
    std::vector<uint8_t> rgba(PictureWidth * PictureHeight * 4);
    const int missing = raster.Draw(picture, rgba.data());
    if (missing != allowedMissing) return ::testing::AssertionFailure() << missing << " characters without a glyph";
    int differing = 0;
    std::string first;
    for (int y = 0; y < PictureHeight; ++y) {
      for (int x = 0; x < PictureWidth; ++x) {
        const COLORREF gdi = drawn.ColourAt(x, y);
        const uint8_t* mine = &rgba[(y * PictureWidth + x) * 4];
        if (GetRValue(gdi) == mine[0] && GetGValue(gdi) == mine[1] && GetBValue(gdi) == mine[2]) continue;
        if (++differing <= 5) {
          char line[96];
          std::snprintf(line, sizeof line, "\n  (%d, %d): %d,%d,%d instead of %d,%d,%d", x, y, mine[0], mine[1], mine[2],
                        GetRValue(gdi), GetGValue(gdi), GetBValue(gdi));
          first += line;
        }
      }
    }
    if (differing == 0) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << differing << " pixels differ" << first;
  }

  static PictureRaster raster;
};

PictureRaster RasterAgainstGdiTest::raster;

TEST_F(RasterAgainstGdiTest, BoxesAcrossTheEdgesAndDegenerate) {
  for (int pen : {1, 3}) {
    FramePicture picture;
    const Colour penColour = pen == 1 ? 0x3050F0 : 0x9696FA, brush = 0x20C040;
    // Across each edge and corner, and just inside them.
    picture.AddBox(-5, 40, 20, 30, pen, penColour, brush);
    picture.AddBox(PictureWidth - 12, 40, 20, 30, pen, penColour, brush);
    picture.AddBox(40, -6, 30, 20, pen, penColour, brush);
    picture.AddBox(40, PictureHeight - 9, 30, 20, pen, penColour, brush);
    picture.AddBox(-3, -3, 8, 8, pen, penColour, brush);
    picture.AddBox(PictureWidth - 4, PictureHeight - 4, 9, 9, pen, penColour, brush);
    picture.AddBox(pen, pen, 4, 4, pen, penColour, brush);
    picture.AddBox(100, 100, 40, 30, pen, penColour, brush);
    // Empty, single-pixel, thin and reversed areas, as a gauge's part can be.
    for (int width = -3; width <= 3; ++width) {
      for (int height = -3; height <= 3; ++height) {
        picture.AddBox(20 + (width + 3) * 14, 200 + (height + 3) * 14, width, height, pen, penColour, brush);
      }
    }
    // Overlapping, each over the one before.
    picture.AddBox(150, 300, 50, 50, pen, penColour, brush);
    picture.AddBox(170, 320, 50, 50, pen, 0xFFFFFF, 0x000000);
    EXPECT_TRUE(SamePixels(picture)) << "pen " << pen;
  }
}

TEST_F(RasterAgainstGdiTest, SpritesKeyedOverOthersAndAtTheEdges) {
  FramePicture picture;
  for (int sprite = 0; sprite < SpriteCount; ++sprite) {
    picture.AddSprite(5 + (sprite % 8) * 30, 5 + (sprite / 8) * 30, sprite);
    // Each again over the plain clear sprite, where its black shows through or not.
    picture.AddSprite(5 + (sprite % 8) * 30, 80 + (sprite / 8) * 30, ClearSprite);
    picture.AddSprite(5 + (sprite % 8) * 30 + 7, 80 + (sprite / 8) * 30 + 9, sprite);
  }
  // Touching each edge from inside, and reaching a pixel past it (the blit draws nothing).
  picture.AddSprite(0, 200, 0);
  picture.AddSprite(PictureWidth - 30, 200, 3);
  picture.AddSprite(100, PictureHeight - 30, 6);
  picture.AddSprite(PictureWidth - 30, PictureHeight - 30, ClearSprite);
  picture.AddSprite(PictureWidth - 29, 250, 2);
  picture.AddSprite(100, PictureHeight - 29, 5);
  picture.AddSprite(-1, 300, 8);
  picture.AddSprite(100, -1, 11);
  EXPECT_TRUE(SamePixels(picture));
}

TEST_F(RasterAgainstGdiTest, TextsOfEveryStyleAcrossTheEdges) {
  for (const Style& style : styles) {
    FramePicture picture;
    const int size = style.height != 0 ? style.height : 16;
    const auto add = [&](int x, int y, Colour colour) {
      picture.AddText(style.text, x, y, style.height, style.width, style.weight, colour, face);
    };
    add(-size / 2, 100, 0xFAFAFA);
    add(PictureWidth - size, 200, 0xFAB47C);
    add(60, -size / 2, 0xC8C8C8);
    add(60, PictureHeight - size / 2, 0x00FFFF);
    add(-size, -size / 3, 0xFFFFFF);
    EXPECT_TRUE(SamePixels(picture)) << style.height << "/" << style.width << "/" << style.weight;
  }
}

TEST_F(RasterAgainstGdiTest, EveryByteOfTheRecordNameInRows) {
  FramePicture picture;
  for (int first = 1, row = 0; first < 256; first += 24, ++row) {
    std::string name;
    for (int c = first; c < first + 24 && c < 256; ++c) name += static_cast<char>(c);
    picture.AddText(name.c_str(), 4, 4 + row * 24, 20, 7, 400, 0x84C8F6, face);
  }
  EXPECT_TRUE(SamePixels(picture));
}

TEST_F(RasterAgainstGdiTest, TextColoursBlendedOverSpritesAndBackgrounds) {
  for (const Colour colour : textColours) {
    FramePicture picture;
    // Backgrounds of many channel values: stripes two pixels wide.
    for (int i = 0; i < 120; ++i) {
      const int level = i * 255 / 119;
      const Colour stripe = static_cast<Colour>(level | ((255 - level) << 8) | (((i * 37) % 256) << 16));
      picture.AddBox(2 * i + 8, 12, 0, 170, 1, stripe, stripe);
    }
    for (int sprite = 0; sprite < SpriteCount; ++sprite) {
      picture.AddSprite((sprite % 8) * 31, 200 + (sprite / 8) * 31, sprite);
    }
    picture.AddText("Quorlenix", 0, 10, 55, 22, 700, colour, face);
    picture.AddText("Kavo", 20, 60, 65, 24, 700, colour, face);
    picture.AddText("GAME OVER", 0, 130, 40, 19, 700, colour, face);
    picture.AddText("0123456789", 2, 205, 0, 5, 900, colour, face);
    picture.AddText("9876543210", 40, 236, 0, 8, 600, colour, face);
    picture.AddText("Quorlenix", 10, 196, 45, 18, 700, colour, face);
    picture.AddText("HAVE MAX SCORE!!", 0, 220, 0, 7, 500, colour, face);
    EXPECT_TRUE(SamePixels(picture)) << std::hex << colour;
  }
}

}  // namespace
