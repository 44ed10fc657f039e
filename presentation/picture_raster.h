#ifndef QK_PRESENTATION_PICTURE_RASTER_H
#define QK_PRESENTATION_PICTURE_RASTER_H

#include <cstddef>
#include <cstdint>
#include <vector>

#include "presentation/frame_picture.h"

// Draws a frame's picture into RGBA bytes without the Windows drawing calls, pixel for
// pixel as the Windows build draws it on its back buffer:
// - a box as GDI's Rectangle with a solid pen: the brush inside, then the outline. A pen
//   1 wide is the rectangle's border row and column (nothing for a 1 x 1 rectangle); a
//   pen 3 wide is centred on that border, without the four outermost corner pixels (its
//   round joins). The game uses no other width; others are drawn like 3, widened.
// - a sprite as DirectDraw's fast blit: alpha 0 is transparent; a sprite that does not lie
//   wholly inside the picture is not drawn at all, as the blit refuses it.
// - text glyph by glyph from the glyph atlas, each at the advance of the one before, its
//   coverage blended over what is below the way the Windows build's GDI smooths text. A
//   style is found by height, width and weight; the atlas holds the one face the game uses.
//   The blend, per channel, for the text's t, the pixel's d and the strengths s: coverage
//   0 and 1 leave d, 16 gives t; between, a d above t is scaled from [t, 255] into
//   [t, s[16-c] + (255 - s[16-c]) t / 255], a d below t from [0, t] into [s[c] t / 255, t]
//   (integer division throughout): not an alpha blend.
// Everything is clipped to the picture.
//
// The glyph atlas (resources/glyphs/glyphs.qkga, made by tools/glyph_atlas), little-endian:
//   "QKGLYPH1", 17 bytes: the 8-bit strength of coverage 0..16 (white on black shows it,
//   but for coverage 1, which is never drawn and only sets the blend of 15),
//   u8 style count, then per style: i16 height, i16 width, i16 weight (CreateFontA's),
//   u16 glyph count, then per glyph: u8 character (ANSI code), i16 advance, i16 left,
//   i16 top (the glyph box's corner from the text origin), u8 box width, u8 box height,
//   u16 byte count, and the box's coverage row by row: a byte 0..16 is one pixel of that
//   coverage, 17..127 that many less 15 pixels of 0, 128..255 that many less 126 of 16.
class PictureRaster {
 public:
  static constexpr int SpriteSide = 30;
  // The sixteen sprites of the sprite table, in its order, each SpriteSide x SpriteSide
  // RGBA, rows top first, as ReadSpriteSheet and DecodeBuiltInSprites give them.
  // Always true.
  bool SetSprites(const uint8_t* rgba);
  // The atlas file's bytes; false, with no glyphs kept, when they are not a whole atlas.
  bool SetGlyphs(const uint8_t* atlas, size_t size);

  // The picture into rgba, PictureWidth x PictureHeight pixels of R, G, B, 255, rows top
  // first, cleared to black first. Returns how many characters of its texts the atlas
  // has no glyph for (each is left out, as are sprites before SetSprites).
  int Draw(const FramePicture& picture, uint8_t* rgba) const;
  // rgba holds before as Draw drew it: after is drawn into it, only the rows that the calls
  // where the two differ reach cleared and drawn again (every row when the lists are not as
  // long), and the rest left as they are; the result is Draw's. The rows drawn again lie in
  // [*top, *bottom) (both 0: none). Returns the characters missing from the texts redrawn.
  int Redraw(const FramePicture& before, const FramePicture& after, uint8_t* rgba, int* top, int* bottom) const;

  // Rows from top to bottom (exclusive).
  struct Rows {
    int top, bottom;
  };

 private:
  struct Glyph {
    bool present = false;
    int advance = 0, left = 0, top = 0, width = 0, height = 0;
    std::vector<uint8_t> coverage;  // width x height, 0..16
  };
  struct Style {
    int height, width, weight;
    std::vector<Glyph> glyphs;  // by character code, 256 of them
  };
  const Style* FindStyle(const PictureCall& call) const;
  // The rows a call may draw on.
  Rows Reach(const PictureCall& call) const;
  int DrawRows(const FramePicture& picture, uint8_t* rgba, Rows rows) const;
  void DrawBox(const PictureCall& call, uint8_t* rgba, Rows rows) const;
  void DrawSprite(const PictureCall& call, uint8_t* rgba, Rows rows) const;
  int DrawText(const PictureCall& call, uint8_t* rgba, Rows rows) const;

  std::vector<uint8_t> sprites;
  uint8_t strength[17] = {};
  std::vector<Style> styles;
};

// The sprites for SetSprites from the committed 8-bit bitmap files (resources/bitmaps):
// each file's palette colours, black made transparent in the colour-keyed entries.
// Decodes one such file into SpriteSide x SpriteSide RGBA; false when it is not an
// uncompressed 8-bit bitmap of that size.
bool DecodeSpriteBitmap(const uint8_t* file, size_t size, bool colourKeyed, uint8_t* rgba);
// All sixteen, read from bitmap_ID.bmp in the folder; false when one cannot be read.
bool ReadSpriteSheet(const char* bitmapFolder, std::vector<uint8_t>* rgba);

#endif
