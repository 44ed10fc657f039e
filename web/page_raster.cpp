/*
 * Paints a picture's calls in their order into an RGBA buffer, so a later call covers an earlier
 * one. Boxes are clipped to the picture, while a sprite that sticks out is skipped whole. Until
 * LoadSprites has succeeded, Draw paints the boxes alone.
 */
#include "web/page_raster.h"

#include <algorithm>
#include <cstring>

#include "game/layout.h"
#include "presentation/sprite_table.h"

namespace {

// right and bottom are exclusive, and a rectangle left empty by the clipping paints nothing.
// Colour has red in its low byte: 0x0000FF becomes the bytes 255, 0, 0, 255.
void Fill(uint8_t* pixels, int left, int top, int right, int bottom, Colour colour) {
  left = std::max(left, 0);
  top = std::max(top, 0);
  right = std::min(right, PictureWidth);
  bottom = std::min(bottom, PictureHeight);
  for (int y = top; y < bottom; ++y) {
    for (int x = left; x < right; ++x) {
      uint8_t* pixel = pixels + (y * PictureWidth + x) * 4;
      pixel[0] = colour & 0xFF;
      pixel[1] = (colour >> 8) & 0xFF;
      pixel[2] = (colour >> 16) & 0xFF;
      pixel[3] = 0xFF;
    }
  }
}

// One pixel out of the picture into keep, or back from it.
void Copy(uint8_t* pixels, int x, int y, uint8_t keep[4], bool back) {
  if (x < 0 || y < 0 || x >= PictureWidth || y >= PictureHeight) return;
  uint8_t* pixel = pixels + (y * PictureWidth + x) * 4;
  if (back) {
    std::memcpy(pixel, keep, 4);
  } else {
    std::memcpy(keep, pixel, 4);
  }
}

}  // namespace

bool PageRaster::LoadSprites(const uint8_t* sheet, int length) {
  // Only a sheet of exactly 16 x 30 x 30 x 4 = 57600 bytes is taken; otherwise the sprites held
  // before stay.
  if (length != static_cast<int>(sizeof sprites)) return false;
  std::memcpy(sprites, sheet, sizeof sprites);
  loaded = true;
  return true;
}

void PageRaster::Draw(const FramePicture& picture, uint8_t* pixels) const {
  Fill(pixels, 0, 0, PictureWidth, PictureHeight, 0);
  for (const PictureCall& call : picture.Calls()) {
    if (call.kind == PictureCall::Kind::Box) {
      // GDI centres a wide pen on the outline through the rectangle's first and last pixels.
      const PictureRect& r = call.rect;
      // An even pen puts its odd pixel to the right and below: width 4 gives before 1 and after 2,
      // so a side from 10 to 20 is painted from 9 to 22.
      const int before = (call.penWidth - 1) / 2;
      const int after = call.penWidth - 1 - before;
      const int left = r.left - before, top = r.top - before, right = r.right + after, bottom = r.bottom + after;
      // The wide pen's round joins leave the outermost corner pixels as they were.
      const int corners[4][2] = {{left, top}, {right - 1, top}, {left, bottom - 1}, {right - 1, bottom - 1}};
      uint8_t kept[4][4] = {};
      // The corners have to be saved before the fill covers them. Copy skips a corner outside the
      // picture both here and on the way back.
      for (int i = 0; i < 4; ++i) Copy(pixels, corners[i][0], corners[i][1], kept[i], false);
      Fill(pixels, left, top, right, bottom, call.penColour);
      if (call.penWidth > 1) {
        for (int i = 0; i < 4; ++i) Copy(pixels, corners[i][0], corners[i][1], kept[i], true);
      }
      // The inside begins where the pen's inner edge ends: with width 4 and a side from 10 to 20,
      // the brush fills 13 to 18.
      Fill(pixels, r.left + after + 1, r.top + after + 1, r.right - 1 - before, r.bottom - 1 - before,
           call.brushColour);
    } else if (call.kind == PictureCall::Kind::Sprite && loaded && call.sprite >= 0 && call.sprite < SpriteCount) {
      // The blit refuses a sprite that does not lie wholly inside the picture.
      if (call.x < 0 || call.y < 0 || call.x + CellSize > PictureWidth || call.y + CellSize > PictureHeight) continue;
      for (int y = 0; y < CellSize; ++y) {
        const int py = call.y + y;
        for (int x = 0; x < CellSize; ++x) {
          const int px = call.x + x;
          const uint8_t* source = sprites + ((call.sprite * CellSize + y) * CellSize + x) * 4;
          // There is no blending: alpha 0 keeps what is below, and any other alpha replaces it.
          if (source[3] == 0) continue;
          std::memcpy(pixels + (py * PictureWidth + px) * 4, source, 4);
        }
      }
    }
  }
}
