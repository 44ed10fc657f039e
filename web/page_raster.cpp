#include "web/page_raster.h"

#include <algorithm>
#include <cstring>

#include "game/layout.h"
#include "presentation/sprite_table.h"

namespace {

constexpr int sheetWidth = SpriteCount * CellSize;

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

}  // namespace

bool PageRaster::LoadSprites(const uint8_t* sheet, int length) {
  if (length != static_cast<int>(sizeof sprites)) return false;
  std::memcpy(sprites, sheet, sizeof sprites);
  loaded = true;
  return true;
}

void PageRaster::Draw(const FramePicture& picture, uint8_t* pixels) const {
  Fill(pixels, 0, 0, PictureWidth, PictureHeight, 0);
  for (const PictureCall& call : picture.Calls()) {
    if (call.kind == PictureCall::Kind::Box) {
      const PictureRect& r = call.rect;
      const int pen = call.penWidth;
      Fill(pixels, r.left, r.top, r.right, r.bottom, call.penColour);
      Fill(pixels, r.left + pen, r.top + pen, r.right - pen, r.bottom - pen, call.brushColour);
    } else if (call.kind == PictureCall::Kind::Sprite && loaded && call.sprite >= 0 && call.sprite < SpriteCount) {
      for (int y = 0; y < CellSize; ++y) {
        const int py = call.y + y;
        if (py < 0 || py >= PictureHeight) continue;
        for (int x = 0; x < CellSize; ++x) {
          const int px = call.x + x;
          if (px < 0 || px >= PictureWidth) continue;
          const uint8_t* source = sprites + (y * sheetWidth + call.sprite * CellSize + x) * 4;
          if (source[3] == 0) continue;
          std::memcpy(pixels + (py * PictureWidth + px) * 4, source, 4);
        }
      }
    }
  }
}
