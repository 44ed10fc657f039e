// The picture rasteriser's own rules on the host: which pixels a box's pen and brush
// take, the sprites' colour key and the blit's refusal at the edges, text placed at the
// glyphs' advances and blended by coverage, clipping, a refused atlas, the committed
// atlas covering every text the composition makes, and a picture redrawn over the one
// before it equal to the picture drawn whole.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "game/game.h"
#include "game/layout.h"
#include "game/world.h"
#include "input/keyboard.h"
#include "presentation/composition.h"
#include "presentation/frame_picture.h"
#include "presentation/picture_raster.h"
#include "presentation/sprite_table.h"
#include "tests/game/no_system.h"

namespace {

constexpr Colour pen = 0x0000FF;    // red
constexpr Colour brush = 0xFF0000;  // blue

struct Canvas {
  std::vector<uint8_t> rgba = std::vector<uint8_t>(PictureWidth * PictureHeight * 4, 7);
  const uint8_t* At(int x, int y) const { return &rgba[(y * PictureWidth + x) * 4]; }
  Colour ColourAt(int x, int y) const {
    const uint8_t* p = At(x, y);
    return static_cast<Colour>(p[0] | (p[1] << 8) | (p[2] << 16));
  }
  // The window at (left, top) as rows of '.' black, 'P' pen, 'B' brush, '?' anything else.
  std::string Art(int left, int top, int width, int height) const {
    std::string art;
    for (int y = top; y < top + height; ++y) {
      for (int x = left; x < left + width; ++x) {
        const Colour c = ColourAt(x, y);
        art += c == 0 ? '.' : c == pen ? 'P' : c == brush ? 'B' : '?';
      }
      art += '\n';
    }
    return art;
  }
};

std::string Lines(std::initializer_list<const char*> rows) {
  std::string out;
  for (const char* row : rows) out += std::string(row) + '\n';
  return out;
}

std::vector<uint8_t> ReadFile(const char* path) {
  std::vector<uint8_t> bytes;
  std::FILE* in = std::fopen(path, "rb");
  if (in == nullptr) return bytes;
  uint8_t buffer[4096];
  size_t got = 0;
  while ((got = std::fread(buffer, 1, sizeof buffer, in)) > 0) bytes.insert(bytes.end(), buffer, buffer + got);
  std::fclose(in);
  return bytes;
}

// A box given by GDI's rectangle, as the picture keeps it.
FramePicture BoxPicture(PictureRect rect, int penWidth) {
  FramePicture picture;
  picture.AddBox(rect.left + penWidth, rect.top + penWidth, rect.right - rect.left - 2 * penWidth,
                 rect.bottom - rect.top - 2 * penWidth, penWidth, pen, brush);
  return picture;
}

TEST(PictureRasterTest, BoxPenAndBrushPixels) {
  struct Case {
    const char* what;
    PictureRect rect;  // GDI's rectangle
    int penWidth;
    PictureRect window;
    std::string art;
  };
  const Case cases[] = {
      {"pen 1: the border row and column, the brush inside", {2, 2, 7, 6}, 1, {1, 1, 8, 7},
       Lines({".......", ".PPPPP.", ".PBBBP.", ".PBBBP.", ".PPPPP.", "......."})},
      {"pen 1 reversed: ordered first", {7, 6, 2, 2}, 1, {1, 1, 8, 7},
       Lines({".......", ".PPPPP.", ".PBBBP.", ".PBBBP.", ".PPPPP.", "......."})},
      {"pen 1, one pixel: nothing", {3, 3, 4, 4}, 1, {2, 2, 5, 5}, Lines({"...", "...", "..."})},
      {"pen 1, one row", {3, 3, 6, 4}, 1, {2, 2, 7, 5}, Lines({".....", ".PPP.", "....."})},
      {"pen 1, empty", {3, 3, 3, 6}, 1, {2, 2, 5, 7}, Lines({"...", "...", "...", "...", "..."})},
      {"pen 3: centred on the border, the outer corners left out", {3, 3, 10, 9}, 3, {1, 1, 12, 11},
       Lines({"...........", "..PPPPPPP..", ".PPPPPPPPP.", ".PPPPPPPPP.", ".PPPBBBPPP.", ".PPPBBBPPP.",
              ".PPPPPPPPP.", ".PPPPPPPPP.", "..PPPPPPP..", "..........."})},
      {"pen 3, one pixel: a cross", {3, 3, 4, 4}, 3, {1, 1, 6, 6},
       Lines({".....", "..P..", ".PPP.", "..P..", "....."})},
      {"pen 3, empty", {3, 3, 9, 3}, 3, {1, 1, 10, 5}, Lines({".........", ".........", ".........", "........."})},
      {"pen 1 across the top left corner: clipped", {-2, -3, 3, 3}, 1, {0, 0, 4, 4},
       Lines({"BBP.", "BBP.", "PPP.", "...."})},
      {"pen 3 across the top left corner: clipped", {-4, -4, 4, 4}, 3, {0, 0, 6, 6},
       Lines({"BBPPP.", "BBPPP.", "PPPPP.", "PPPPP.", "PPPP..", "......"})},
      {"pen 3 across the bottom right corner: clipped",
       {PictureWidth - 3, PictureHeight - 3, PictureWidth + 5, PictureHeight + 5}, 3,
       {PictureWidth - 5, PictureHeight - 5, PictureWidth, PictureHeight},
       Lines({".....", "..PPP", ".PPPP", ".PPPP", ".PPPB"})},
  };
  PictureRaster raster;
  for (const Case& c : cases) {
    Canvas canvas;
    raster.Draw(BoxPicture(c.rect, c.penWidth), canvas.rgba.data());
    EXPECT_EQ(c.art, canvas.Art(c.window.left, c.window.top, c.window.right - c.window.left,
                                c.window.bottom - c.window.top))
        << c.what;
  }
}

TEST(PictureRasterTest, SpritesKeyedAndRefusedAtTheEdges) {
  // Sprite i: red i, green x, blue y; transparent on a checkerboard.
  std::vector<uint8_t> sprites(SpriteCount * 30 * 30 * 4);
  for (int i = 0; i < SpriteCount; ++i) {
    for (int y = 0; y < 30; ++y) {
      for (int x = 0; x < 30; ++x) {
        uint8_t* p = &sprites[((i * 30 + y) * 30 + x) * 4];
        p[0] = static_cast<uint8_t>(10 + i);
        p[1] = static_cast<uint8_t>(x);
        p[2] = static_cast<uint8_t>(y);
        p[3] = (x + y) % 2 == 0 ? 255 : 0;
      }
    }
  }
  PictureRaster raster;
  ASSERT_TRUE(raster.SetSprites(sprites.data()));
  struct Case {
    int x, y;
    bool drawn;
  };
  const Case cases[] = {{0, 0, true},
                        {PictureWidth - 30, PictureHeight - 30, true},
                        {PictureWidth - 29, 100, false},
                        {100, PictureHeight - 29, false},
                        {-1, 100, false},
                        {100, -1, false}};
  for (const Case& c : cases) {
    FramePicture picture;
    picture.AddBox(0, 0, PictureWidth, PictureHeight, 1, brush, brush);
    picture.AddSprite(c.x, c.y, 3);
    Canvas canvas;
    raster.Draw(picture, canvas.rgba.data());
    int shown = 0, keyed = 0;
    for (int y = 0; y < 30; ++y) {
      for (int x = 0; x < 30; ++x) {
        const int px = c.x + x, py = c.y + y;
        if (px < 0 || py < 0 || px >= PictureWidth || py >= PictureHeight) continue;
        const Colour expected = static_cast<Colour>(13 | (x << 8) | (y << 16));
        if ((x + y) % 2 == 0 && canvas.ColourAt(px, py) == expected) ++shown;
        if ((x + y) % 2 != 0 && canvas.ColourAt(px, py) == brush) ++keyed;
      }
    }
    EXPECT_EQ(c.drawn ? 450 : 0, shown) << c.x << "," << c.y;
    if (c.drawn) {
      EXPECT_EQ(450, keyed) << c.x << "," << c.y << ": what is below shows where alpha is 0";
    }
  }
}

// An atlas of one style (height 0, width 5, weight 900) with two glyphs, and strengths
// in which white on black at coverage c gives 16 c - 1 (c > 0).
std::vector<uint8_t> TinyAtlas() {
  std::vector<uint8_t> atlas = {'Q', 'K', 'G', 'L', 'Y', 'P', 'H', '1', 0};
  for (int c = 1; c <= 16; ++c) atlas.push_back(static_cast<uint8_t>(16 * c - 1));
  auto u16 = [&](int v) {
    atlas.push_back(static_cast<uint8_t>(v & 0xFF));
    atlas.push_back(static_cast<uint8_t>((v >> 8) & 0xFF));
  };
  atlas.push_back(1);
  u16(0), u16(5), u16(900), u16(2);
  // '1': advance 4, a 6 x 2 box one column left of and two rows below the origin:
  // coverage 0 1 2 8 15 16 / then a run of four 16s and two 0s.
  atlas.push_back('1');
  u16(4), u16(-1), u16(2);
  atlas.push_back(6), atlas.push_back(2);
  u16(8);
  for (uint8_t b : {0, 1, 2, 8, 15, 16, 130, 17}) atlas.push_back(b);
  // '2': advance 3, one pixel of full coverage at the origin.
  atlas.push_back('2');
  u16(3), u16(0), u16(0);
  atlas.push_back(1), atlas.push_back(1);
  u16(1);
  atlas.push_back(16);
  return atlas;
}

TEST(PictureRasterTest, GlyphsAtTheirAdvancesBlendedByCoverage) {
  const std::vector<uint8_t> atlas = TinyAtlas();
  PictureRaster raster;
  ASSERT_TRUE(raster.SetGlyphs(atlas.data(), atlas.size()));

  FramePicture picture;
  picture.AddText("12", 20, 10, 0, 5, 900, 0xFFFFFF, "Comic Sans MS");           // white over black
  picture.AddBox(20, 30, 10, 5, 1, 0xFFFFFF, 0xFFFFFF);                           // white below
  picture.AddText("1", 21, 28, 0, 5, 900, 0x000000, "Comic Sans MS");            // black over white
  picture.AddText("1x2", 40, 10, 0, 5, 900, 0x00FFFF, "Comic Sans MS");          // one glyph missing
  picture.AddText("121", -3, PictureHeight - 3, 0, 5, 900, 0xFFFFFF, "Comic Sans MS");  // clipped
  Canvas canvas;
  EXPECT_EQ(1, raster.Draw(picture, canvas.rgba.data()));

  // Over black white text takes the strength of its coverage; coverage 1 is not drawn.
  const int row0[6] = {0, 0, 31, 127, 239, 255};
  for (int x = 0; x < 6; ++x) EXPECT_EQ(row0[x], canvas.At(19 + x, 12)[0]) << "coverage column " << x;
  for (int x = 0; x < 6; ++x) EXPECT_EQ(x < 4 ? 255 : 0, canvas.At(19 + x, 13)[1]) << "run column " << x;
  // The second glyph starts at the first one's advance.
  EXPECT_EQ(0xFFFFFFu, canvas.ColourAt(24, 10));
  // Black over white at coverage c is white's strength at 16 - c.
  const int over[6] = {255, 255, 16 * 14 - 1, 16 * 8 - 1, 16 * 1 - 1, 0};
  for (int x = 0; x < 6; ++x) EXPECT_EQ(over[x], canvas.At(20 + x, 30)[2]) << "coverage column " << x;
  // A missing glyph is left out and moves nothing.
  EXPECT_EQ(0x00FFFFu, canvas.ColourAt(44, 10));
  // Only what lies inside the picture is drawn, and the alpha stays opaque.
  EXPECT_EQ(255, canvas.At(0, PictureHeight - 1)[3]);
  EXPECT_EQ(0xFFFFFFu, canvas.ColourAt(1, PictureHeight - 3));
  EXPECT_EQ(0xEFEFEFu, canvas.ColourAt(0, PictureHeight - 1));
  EXPECT_EQ(0xFFFFFFu, canvas.ColourAt(1, PictureHeight - 1));
}

TEST(PictureRasterTest, AtlasCutShortOrOverrunIsRefused) {
  const std::vector<uint8_t> atlas = ReadFile(QK_RESOURCES "/glyphs/glyphs.qkga");
  ASSERT_FALSE(atlas.empty());
  PictureRaster raster;
  EXPECT_TRUE(raster.SetGlyphs(atlas.data(), atlas.size()));
  for (size_t size = 0; size < atlas.size(); size += 1 + size / 64) {
    EXPECT_FALSE(raster.SetGlyphs(atlas.data(), size)) << size << " bytes";
  }
  std::vector<uint8_t> tiny = TinyAtlas();
  tiny[tiny.size() - 1] = 17;  // two pixels of 0 in a box of one
  EXPECT_FALSE(raster.SetGlyphs(tiny.data(), tiny.size()));
  tiny = TinyAtlas();
  tiny.push_back(0);
  EXPECT_FALSE(raster.SetGlyphs(tiny.data(), tiny.size()));
}

TEST(PictureRasterTest, CommittedAtlasHoldsEveryTextTheScreensDraw) {
  const std::vector<uint8_t> atlas = ReadFile(QK_RESOURCES "/glyphs/glyphs.qkga");
  PictureRaster raster;
  ASSERT_TRUE(raster.SetGlyphs(atlas.data(), atlas.size()));
  Canvas canvas;
  // The title with records whose names hold every byte, then play, clears and game over
  // with numbers of every digit.
  for (int first = 1; first < 256; first += 24) {
    Game owned(nullptr, nullptr, WellOriginX, WellOriginY);
    Game* const game = &owned;
    game->bestRecord = {};
    game->bestRecord.level = 12;
    game->bestRecord.score = -34567;
    game->bestRecord.maxChain = 890;
    for (int i = 0; i < 24; ++i) game->bestRecord.name[i] = static_cast<char>(first + i < 256 ? first + i : 'x');
    PictureCounters counters;
    counters.Step(*game);
    FramePicture picture;
    ComposeFrame(*game, counters, picture);
    EXPECT_EQ(0, raster.Draw(picture, canvas.rgba.data())) << "names from byte " << first;
  }
  for (const GameState state : {Falling, Clearing, GameOver}) {
    Game owned(nullptr, nullptr, WellOriginX, WellOriginY);
    Game* const game = &owned;
    game->Reset();
    game->state = state;
    game->level = 12;
    game->score = 34567890;
    game->maxChain = -98;
    game->chain = 1234567890;
    game->clearPhase = 2;
    game->clearSet->AddUnique(0, 11, 1);
    PictureCounters counters;
    counters.Step(*game);
    FramePicture picture;
    ComposeFrame(*game, counters, picture);
    EXPECT_EQ(0, raster.Draw(picture, canvas.rgba.data())) << "state " << state;
  }
}

// A game played for a while, each frame's picture redrawn over the last one's where their
// calls differ, against the picture drawn whole: the same pixels, and far fewer rows drawn.
TEST(PictureRasterTest, RedrawOverThePictureBeforeIsTheWholeDraw) {
  const std::vector<uint8_t> atlas = ReadFile(QK_RESOURCES "/glyphs/glyphs.qkga");
  std::vector<uint8_t> sprites;
  PictureRaster raster;
  ASSERT_TRUE(raster.SetGlyphs(atlas.data(), atlas.size()));
  ASSERT_TRUE(ReadSpriteSheet(QK_RESOURCES "/bitmaps", &sprites));
  raster.SetSprites(sprites.data());
  NoSystem system;
  World world(nullptr, nullptr, WellOriginX, WellOriginY);
  Canvas whole, redrawn;
  FramePicture before, after;
  ComposeFrame(world.game, world.counters, before);
  raster.Draw(before, redrawn.rgba.data());
  int changes = 0;
  long rowsRedrawn = 0;
  for (int frame = 0; frame < 1500 && world.game.state != GameOver; ++frame) {
    uint8_t keys[256] = {};
    if (frame == 40) keys[DIK_F1] = 0x80;
    if (frame > 40 && frame % 7 == 0) keys[(frame / 7) % 2 ? DIK_LEFT : DIK_RIGHT] = 0x80;
    if (frame > 40 && frame % 23 == 0) keys[DIK_UP] = 0x80;
    if (frame > 40 && frame % 97 == 0) keys[DIK_SPACE] = 0x80;
    world.keyboard.UpdateFromSnapshot(keys);
    world.Step(system);
    after.Clear();
    ComposeFrame(world.game, world.counters, after);
    if (after == before) continue;
    ++changes;
    int top = -1, bottom = -1;
    raster.Redraw(before, after, redrawn.rgba.data(), &top, &bottom);
    raster.Draw(after, whole.rgba.data());
    ASSERT_TRUE(whole.rgba == redrawn.rgba) << "frame " << frame;
    ASSERT_LE(0, top);
    ASSERT_LE(top, bottom);
    ASSERT_LE(bottom, PictureHeight);
    rowsRedrawn += bottom - top;
    std::swap(before, after);
  }
  EXPECT_GT(changes, 100);
  EXPECT_LT(rowsRedrawn, static_cast<long>(changes) * PictureHeight / 2);
}

}  // namespace
