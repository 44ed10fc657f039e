/*
 * Draws a FramePicture in software into an RGBA buffer of PictureWidth by PictureHeight, following
 * GDI's rules for boxes and text. SetSprites and SetGlyphs supply the data first; without them
 * sprites are skipped and text is counted as missing. Draw and Redraw both end in DrawRows, which
 * clears a band of rows and replays the calls clipped to it, while Redraw finds its bands by
 * asking Reach which rows the changed calls touch. The drawing methods return how many characters
 * had no glyph. The bitmap functions at the end produce the sprite bytes that SetSprites takes.
 */
#include "presentation/picture_raster.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "game/layout.h"
#include "presentation/sprite_table.h"

namespace {

constexpr int FullCoverage = 16;
constexpr size_t SpriteBytes = PictureRaster::SpriteSide * PictureRaster::SpriteSide * 4;

int Red(Colour colour) { return colour & 0xFF; }
int Green(Colour colour) { return (colour >> 8) & 0xFF; }
int Blue(Colour colour) { return (colour >> 16) & 0xFF; }

using Rows = PictureRaster::Rows;

void Put(uint8_t* rgba, int x, int y, Colour colour, Rows rows) {
  // Only x is checked against the picture's own edge; rows must already lie inside the picture.
  // Alpha is not written, because DrawRows has set it to 255.
  if (x < 0 || y < rows.top || x >= PictureWidth || y >= rows.bottom) return;
  uint8_t* pixel = rgba + (static_cast<size_t>(y) * PictureWidth + x) * 4;
  pixel[0] = static_cast<uint8_t>(Red(colour));
  pixel[1] = static_cast<uint8_t>(Green(colour));
  pixel[2] = static_cast<uint8_t>(Blue(colour));
}

// Right and bottom are exclusive, and an empty or reversed area draws nothing. DrawBox relies on
// this when a box is too small to have an inside.
void Fill(uint8_t* rgba, int left, int top, int right, int bottom, Colour colour, Rows rows) {
  const int firstX = std::max(left, 0), endX = std::min(right, PictureWidth);
  const int endY = std::min(bottom, rows.bottom);
  if (firstX >= endX) return;
  const uint8_t red = static_cast<uint8_t>(Red(colour)), green = static_cast<uint8_t>(Green(colour)),
                blue = static_cast<uint8_t>(Blue(colour));
  for (int y = std::max(top, rows.top); y < endY; ++y) {
    uint8_t* pixel = rgba + (static_cast<size_t>(y) * PictureWidth + firstX) * 4;
    for (int x = firstX; x < endX; ++x, pixel += 4) {
      pixel[0] = red;
      pixel[1] = green;
      pixel[2] = blue;
    }
  }
}

// Reads little-endian fields in sequence. Each read fails without moving on when too few bytes are
// left, and Bytes hands out pointers into the data itself, which must outlive them.
class Reader {
 public:
  Reader(const uint8_t* data, size_t size) : data(data), size(size) {}
  bool Bytes(size_t count, const uint8_t** out) {
    // The offset never passes size, so this subtraction cannot wrap, whereas offset + count could.
    if (size - offset < count) return false;
    *out = data + offset;
    offset += count;
    return true;
  }
  bool U8(int* value) {
    const uint8_t* p;
    if (!Bytes(1, &p)) return false;
    *value = p[0];
    return true;
  }
  bool U16(int* value) {
    const uint8_t* p;
    if (!Bytes(2, &p)) return false;
    *value = p[0] | (p[1] << 8);
    return true;
  }
  bool I16(int* value) {
    if (!U16(value)) return false;
    // Two's complement by hand: 0xFFFE reads as 65534 and becomes -2.
    if (*value >= 0x8000) *value -= 0x10000;
    return true;
  }
  bool AtEnd() const { return offset == size; }

 private:
  const uint8_t* data;
  size_t size;
  size_t offset = 0;
};

// The coverage of a glyph box from its run-length bytes.
bool DecodeCoverage(const uint8_t* bytes, size_t count, size_t pixels, std::vector<uint8_t>* coverage) {
  coverage->clear();
  coverage->reserve(pixels);
  for (size_t i = 0; i < count; ++i) {
    const int code = bytes[i];
    // Codes 0 to 16 are one pixel of that coverage. Codes 17 to 127 are runs of 2 to 112 empty
    // pixels, and 128 to 255 runs of 2 to 129 full ones.
    if (code <= FullCoverage) {
      coverage->push_back(static_cast<uint8_t>(code));
    } else if (code < 128) {
      coverage->insert(coverage->end(), static_cast<size_t>(code - 15), 0);
    } else {
      coverage->insert(coverage->end(), static_cast<size_t>(code - 126), FullCoverage);
    }
    // Checked after each code, so bad data can overshoot the box by one run at most.
    if (coverage->size() > pixels) return false;
  }
  return coverage->size() == pixels;
}

}  // namespace

bool PictureRaster::SetSprites(const uint8_t* rgba) {
  // Reads SpriteCount * SpriteBytes bytes, which the caller must provide, and keeps its own copy.
  sprites.assign(rgba, rgba + SpriteCount * SpriteBytes);
  return true;
}

bool PictureRaster::SetGlyphs(const uint8_t* atlas, size_t size) {
  // The old styles go at once, so after a failed load there are none and all text counts as
  // missing. New data is gathered in locals and stored only once the whole atlas has been read.
  styles.clear();
  Reader reader(atlas, size);
  const uint8_t* bytes = nullptr;
  if (!reader.Bytes(8, &bytes) || std::memcmp(bytes, "QKGLYPH1", 8) != 0) return false;
  // One strength for each coverage from 0 to 16, used by DrawText to mix the colours.
  if (!reader.Bytes(17, &bytes)) return false;
  uint8_t readStrength[17];
  std::memcpy(readStrength, bytes, sizeof readStrength);

  std::vector<Style> read;
  int styleCount = 0;
  if (!reader.U8(&styleCount)) return false;
  for (int s = 0; s < styleCount; ++s) {
    Style style;
    int glyphCount = 0;
    if (!reader.I16(&style.height) || !reader.I16(&style.width) || !reader.I16(&style.weight) ||
        !reader.U16(&glyphCount)) {
      return false;
    }
    // A slot for every byte value, so a character can index the table without a range check.
    style.glyphs.resize(256);
    for (int g = 0; g < glyphCount; ++g) {
      int code = 0, length = 0;
      Glyph glyph;
      // The order of these reads is the order of the fields in the atlas. The chain stops at the
      // first failure, so DecodeCoverage sees bytes and length only after both were read.
      if (!reader.U8(&code) || !reader.I16(&glyph.advance) || !reader.I16(&glyph.left) ||
          !reader.I16(&glyph.top) || !reader.U8(&glyph.width) || !reader.U8(&glyph.height) ||
          !reader.U16(&length) || !reader.Bytes(static_cast<size_t>(length), &bytes) ||
          !DecodeCoverage(bytes, static_cast<size_t>(length),
                          static_cast<size_t>(glyph.width) * glyph.height, &glyph.coverage)) {
        return false;
      }
      glyph.present = true;
      // A code that appears twice keeps its later glyph.
      style.glyphs[static_cast<size_t>(code)] = std::move(glyph);
    }
    read.push_back(std::move(style));
  }
  // Bytes left over after the last style make the atlas invalid.
  if (!reader.AtEnd()) return false;
  std::memcpy(strength, readStrength, sizeof strength);
  styles = std::move(read);
  return true;
}

int PictureRaster::Draw(const FramePicture& picture, uint8_t* rgba) const {
  return DrawRows(picture, rgba, {0, PictureHeight});
}

// The buffer must hold the picture of before, as only the rows of changed calls are drawn again.
// On return top and bottom span the redrawn bands, both 0 when there were none, and the count
// covers only calls that reach those bands.
int PictureRaster::Redraw(const FramePicture& before, const FramePicture& after, uint8_t* rgba, int* top,
                          int* bottom) const {
  const std::vector<PictureCall>& was = before.Calls();
  const std::vector<PictureCall>& is = after.Calls();
  std::vector<Rows> reached;
  // Calls are compared by position, so lists of different lengths cannot be paired and the whole
  // picture is drawn.
  if (was.size() != is.size()) {
    reached.push_back({0, PictureHeight});
  } else {
    for (size_t i = 0; i < is.size(); ++i) {
      if (was[i] == is[i]) continue;
      // Both reaches are needed: the old one to remove what was there, the new one to draw what
      // replaces it.
      reached.push_back(Reach(was[i]));
      reached.push_back(Reach(is[i]));
    }
  }
  std::sort(reached.begin(), reached.end(), [](Rows a, Rows b) { return a.top < b.top; });
  *top = *bottom = 0;
  int missing = 0;
  for (size_t i = 0; i < reached.size();) {
    // Rows that overlap or touch are drawn together.
    Rows rows = reached[i];
    // Sorting by top lets one pass do the joining: rows 10 to 20, 15 to 30 and 40 to 50 become the
    // bands 10 to 30 and 40 to 50, and the caller gets 10 and 50.
    for (++i; i < reached.size() && reached[i].top <= rows.bottom; ++i) rows.bottom = std::max(rows.bottom, reached[i].bottom);
    rows.top = std::max(rows.top, 0);
    rows.bottom = std::min(rows.bottom, PictureHeight);
    if (rows.top >= rows.bottom) continue;
    // Equal values mean that no band has been drawn yet. Bands come in rising order, so the first
    // sets the top and the last the bottom.
    if (*top == *bottom) *top = rows.top;
    *bottom = rows.bottom;
    missing += DrawRows(after, rgba, rows);
  }
  return missing;
}

// The rows a call may touch, bottom exclusive and not clipped to the picture. It must cover every
// row the drawing methods write, or Redraw would leave old pixels behind and DrawRows would skip
// calls it needs.
PictureRaster::Rows PictureRaster::Reach(const PictureCall& call) const {
  switch (call.kind) {
    case PictureCall::Kind::Box: {
      const int half = call.penWidth <= 1 ? 0 : call.penWidth / 2;
      return {std::min(call.rect.top, call.rect.bottom) - half, std::max(call.rect.top, call.rect.bottom) + half};
    }
    case PictureCall::Kind::Sprite:
      return {call.y, call.y + SpriteSide};
    case PictureCall::Kind::Text:
      break;
  }
  const Style* style = FindStyle(call);
  Rows rows = {0, 0};
  if (style == nullptr) return rows;
  for (const char character : call.text) {
    const Glyph& glyph = style->glyphs[static_cast<uint8_t>(character)];
    if (!glyph.present || glyph.height == 0) continue;
    const Rows glyphRows = {call.y + glyph.top, call.y + glyph.top + glyph.height};
    // The first glyph replaces the empty range; a union with it would stretch the reach to row 0.
    rows = rows.top == rows.bottom ? glyphRows
                                   : Rows{std::min(rows.top, glyphRows.top), std::max(rows.bottom, glyphRows.bottom)};
  }
  return rows;
}

int PictureRaster::DrawRows(const FramePicture& picture, uint8_t* rgba, Rows rows) const {
  // The first row cleared pixel by pixel, the others copied from it.
  constexpr size_t rowBytes = static_cast<size_t>(PictureWidth) * 4;
  uint8_t* first = rgba + static_cast<size_t>(rows.top) * rowBytes;
  for (int y = rows.top; y < rows.bottom; ++y) {
    uint8_t* row = rgba + static_cast<size_t>(y) * rowBytes;
    if (y > rows.top) {
      std::memcpy(row, first, rowBytes);
      continue;
    }
    for (size_t i = 0; i < rowBytes; i += 4) {
      row[i] = row[i + 1] = row[i + 2] = 0;
      // Alpha is set only here; the drawing methods write the three colour bytes and leave it
      // opaque.
      row[i + 3] = 255;
    }
  }
  int missing = 0;
  for (const PictureCall& call : picture.Calls()) {
    // When the whole picture is drawn, the reach of each call is not worked out. In a narrower
    // band a skipped text adds nothing to the missing count.
    if (rows.top != 0 || rows.bottom != PictureHeight) {
      const Rows reach = Reach(call);
      if (reach.bottom <= rows.top || reach.top >= rows.bottom) continue;
    }
    switch (call.kind) {
      case PictureCall::Kind::Box:
        DrawBox(call, rgba, rows);
        break;
      case PictureCall::Kind::Sprite:
        DrawSprite(call, rgba, rows);
        break;
      case PictureCall::Kind::Text:
        missing += DrawText(call, rgba, rows);
        break;
    }
  }
  return missing;
}

void PictureRaster::DrawBox(const PictureCall& call, uint8_t* rgba, Rows rows) const {
  // GDI orders a reversed rectangle; an empty one draws nothing.
  const int left = std::min(call.rect.left, call.rect.right);
  const int right = std::max(call.rect.left, call.rect.right);
  const int top = std::min(call.rect.top, call.rect.bottom);
  const int bottom = std::max(call.rect.top, call.rect.bottom);
  if (left == right || top == bottom) return;

  if (call.penWidth <= 1) {
    // The outline takes the outermost pixels: from left 10 to right 20 the brush fills columns 11
    // to 18 and the pen columns 10 and 19.
    Fill(rgba, left + 1, top + 1, right - 1, bottom - 1, call.brushColour, rows);
    // The outline runs through the corners of the last column and row; a rectangle of
    // one pixel has an outline of no length.
    if (right - left == 1 && bottom - top == 1) return;
    Fill(rgba, left, top, right, top + 1, call.penColour, rows);
    Fill(rgba, left, bottom - 1, right, bottom, call.penColour, rows);
    Fill(rgba, left, top, left + 1, bottom, call.penColour, rows);
    Fill(rgba, right - 1, top, right, bottom, call.penColour, rows);
    return;
  }

  // A wide pen is centred on that outline, rounded at the corners.
  const int half = call.penWidth / 2;
  // The border is 2 * half + 1 pixels wide. With a pen of 3, left 10 and right 50, it covers
  // columns 9 to 11 and 48 to 50, and the brush columns 12 to 47.
  const int outerLeft = left - half, outerTop = top - half;
  const int outerRight = right + half, outerBottom = bottom + half;  // exclusive
  const int innerLeft = left + half + 1, innerTop = top + half + 1;
  const int innerRight = right - half - 1, innerBottom = bottom - half - 1;  // exclusive
  Fill(rgba, innerLeft, innerTop, innerRight, innerBottom, call.brushColour, rows);
  for (int y = std::max(outerTop, rows.top); y < std::min(outerBottom, rows.bottom); ++y) {
    for (int x = std::max(outerLeft, 0); x < std::min(outerRight, PictureWidth); ++x) {
      if (x >= innerLeft && x < innerRight && y >= innerTop && y < innerBottom) continue;
      const bool cornerColumn = x == outerLeft || x == outerRight - 1;
      const bool cornerRow = y == outerTop || y == outerBottom - 1;
      // The single pixel at each outer corner keeps what was below it, which gives the rounding.
      if (cornerColumn && cornerRow) continue;
      Put(rgba, x, y, call.penColour, rows);
    }
  }
}

void PictureRaster::DrawSprite(const PictureCall& call, uint8_t* rgba, Rows rows) const {
  if (sprites.empty() || call.sprite < 0 || call.sprite >= SpriteCount) return;
  // A sprite that crosses the picture's edge is left out whole, unlike boxes and text, which are
  // clipped. The loops below therefore clip only to the band: a sprite at y 100 in a band from 110
  // starts at its row 10.
  if (call.x < 0 || call.y < 0 || call.x + SpriteSide > PictureWidth || call.y + SpriteSide > PictureHeight) return;
  const uint8_t* source = sprites.data() + static_cast<size_t>(call.sprite) * SpriteBytes;
  for (int y = std::max(0, rows.top - call.y); y < std::min(SpriteSide, rows.bottom - call.y); ++y) {
    for (int x = 0; x < SpriteSide; ++x) {
      const uint8_t* pixel = source + (static_cast<size_t>(y) * SpriteSide + x) * 4;
      // Alpha 0 marks a see-through pixel; any other alpha copies the colour unblended.
      if (pixel[3] == 0) continue;
      uint8_t* target = rgba + (static_cast<size_t>(call.y + y) * PictureWidth + call.x + x) * 4;
      std::memcpy(target, pixel, 3);
    }
  }
}

const PictureRaster::Style* PictureRaster::FindStyle(const PictureCall& call) const {
  for (const Style& style : styles) {
    // All three measures must match exactly. The face name is not compared, so the atlas serves
    // whatever face a call names.
    if (style.height == call.height && style.width == call.width && style.weight == call.weight) return &style;
  }
  return nullptr;
}

int PictureRaster::DrawText(const PictureCall& call, uint8_t* rgba, Rows rows) const {
  const Style* style = FindStyle(call);
  if (style == nullptr) return static_cast<int>(call.text.size());
  const int text[3] = {Red(call.colour), Green(call.colour), Blue(call.colour)};
  // Each channel at coverage c lies between what c does to black and to white.
  int darkest[17][3], lightest[17][3];
  // For colour 200 and a strength of 128 in both formulas, darkest is 128 * 200 / 255 = 100 and
  // lightest is 128 + 127 * 200 / 255 = 227.
  for (int c = 0; c <= FullCoverage; ++c) {
    for (int k = 0; k < 3; ++k) {
      darkest[c][k] = strength[c] * text[k] / 255;
      lightest[c][k] = strength[FullCoverage - c] + (255 - strength[FullCoverage - c]) * text[k] / 255;
    }
  }

  int missing = 0;
  int penX = call.x;
  for (const char character : call.text) {
    const Glyph& glyph = style->glyphs[static_cast<uint8_t>(character)];
    if (!glyph.present) {
      ++missing;
      // The pen does not advance, so the glyphs that follow close up over the gap.
      continue;
    }
    for (int y = 0; y < glyph.height; ++y) {
      const int pixelY = call.y + glyph.top + y;
      if (pixelY < rows.top || pixelY >= rows.bottom) continue;
      for (int x = 0; x < glyph.width; ++x) {
        const int pixelX = penX + glyph.left + x;
        const int c = glyph.coverage[static_cast<size_t>(y) * glyph.width + x];
        if (c <= 1 || pixelX < 0 || pixelX >= PictureWidth) continue;  // GDI leaves coverage 1 undrawn
        uint8_t* pixel = rgba + (static_cast<size_t>(pixelY) * PictureWidth + pixelX) * 4;
        for (int k = 0; k < 3; ++k) {
          const int below = pixel[k];
          const int t = text[k];
          int out = below;
          if (c == FullCoverage) {
            out = t;
          } else if (below > t) {
            out = t + (below - t) * (lightest[c][k] - t) / (255 - t);
          } else if (below < t) {
            out = t - (t - below) * (t - darkest[c][k]) / t;
          }
          pixel[k] = static_cast<uint8_t>(out);
        }
      }
    }
    penX += glyph.advance;
  }
  return missing;
}

// Accepts only an uncompressed 8-bit BMP with a palette and exactly the sprite's size. The caller
// provides side * side * 4 bytes in rgba, which may be partly written when the result is false.
bool DecodeSpriteBitmap(const uint8_t* file, size_t size, bool colourKeyed, uint8_t* rgba) {
  auto u16 = [file](size_t at) { return static_cast<uint32_t>(file[at] | (file[at + 1] << 8)); };
  auto u32 = [&](size_t at) { return u16(at) | (u16(at + 2) << 16); };
  constexpr int side = PictureRaster::SpriteSide;
  // The 14-byte file header and the 40-byte info header make 54, so the fixed offsets read below,
  // up to byte 49, lie inside the file.
  if (size < 54 || file[0] != 'B' || file[1] != 'M') return false;
  const uint32_t pixelsAt = u32(10);
  const uint32_t headerSize = u32(14);
  if (headerSize < 40 || headerSize > size - 14) return false;
  const int32_t width = static_cast<int32_t>(u32(18));
  const int32_t height = static_cast<int32_t>(u32(22));
  // A negative height means rows stored from the top down, so both signs are accepted.
  if (u16(28) != 8 || u32(30) != 0 || width != side || (height != side && height != -side)) return false;
  uint32_t colours = u32(46);
  // Zero stands for the full palette of 256 entries.
  if (colours == 0 || colours > 256) colours = 256;
  const size_t tableAt = 14 + headerSize;
  // BMP rows are padded to a multiple of four bytes: a side of 30 would take 32.
  const size_t rowBytes = (side + 3) & ~3u;
  // pixelsAt is compared with size before it is subtracted, so the difference cannot wrap.
  if (tableAt + colours * 4 > size || pixelsAt > size || size - pixelsAt < rowBytes * side) return false;
  for (int y = 0; y < side; ++y) {
    const int fileRow = height > 0 ? side - 1 - y : y;  // positive heights are stored bottom up
    for (int x = 0; x < side; ++x) {
      const uint32_t index = file[pixelsAt + fileRow * rowBytes + x];
      uint8_t* out = rgba + (static_cast<size_t>(y) * side + x) * 4;
      // Only colours entries were checked to lie in the file, so a larger index must not be looked
      // up.
      if (index >= colours) return false;
      const uint8_t* entry = file + tableAt + index * 4;  // blue, green, red, unused
      out[0] = entry[2];
      out[1] = entry[1];
      out[2] = entry[0];
      const bool black = out[0] == 0 && out[1] == 0 && out[2] == 0;
      // In a colour-keyed bitmap black becomes the alpha 0 that DrawSprite skips; elsewhere black
      // is drawn as a colour.
      out[3] = colourKeyed && black ? 0 : 255;
    }
  }
  return true;
}

// Sprite i goes to offset i * SpriteBytes, where DrawSprite looks for it. The first file that
// cannot be opened or decoded ends the reading with false, and the sprites after it remain zero.
bool ReadSpriteSheet(const char* bitmapFolder, std::vector<uint8_t>* rgba) {
  rgba->assign(SpriteCount * SpriteBytes, 0);
  for (int i = 0; i < SpriteCount; ++i) {
    char path[1024];
    std::snprintf(path, sizeof path, "%s/bitmap_%d.bmp", bitmapFolder, spriteTable[i].bitmapId);
    std::FILE* in = std::fopen(path, "rb");
    if (in == nullptr) return false;
    std::vector<uint8_t> file;
    uint8_t buffer[4096];
    size_t got = 0;
    while ((got = std::fread(buffer, 1, sizeof buffer, in)) > 0) file.insert(file.end(), buffer, buffer + got);
    std::fclose(in);
    // An empty file fails the size test in the decoder before any byte is read.
    if (!DecodeSpriteBitmap(file.data(), file.size(), spriteTable[i].colourKeyed, rgba->data() + i * SpriteBytes)) {
      return false;
    }
  }
  return true;
}
