#include "web/page_picture.h"

#include <cstdio>

#include "game/game.h"
#include "game/layout.h"
#include "presentation/composition.h"
#include "presentation/frame_picture.h"
#include "presentation/sprite_table.h"
#ifdef QK_WEB_GLYPH_ATLAS
#include "presentation/picture_raster.h"
#else
#include "web/page_raster.h"
#endif

namespace {

uint8_t pixels[PictureWidth * PictureHeight * 4];
#ifdef QK_WEB_GLYPH_ATLAS
PictureRaster raster;
#else
PageRaster raster;
#endif
FramePicture composed;
FramePicture shown;
bool anyShown = false;
std::string texts;

// The texts the canvas letters itself, when the raster draws none.
void DescribeTexts() {
  texts.clear();
#ifndef QK_WEB_GLYPH_ATLAS
  char numbers[100];
  for (const PictureCall& call : shown.Calls()) {
    if (call.kind != PictureCall::Kind::Text) continue;
    std::snprintf(numbers, sizeof numbers, "%d %d %d %d %d %u ", call.x, call.y, call.height, call.width,
                  call.weight, static_cast<unsigned>(call.colour));
    texts += numbers;
    for (unsigned char c : call.text) {
      std::snprintf(numbers, sizeof numbers, "%02x", c);
      texts += numbers;
    }
    texts += '\n';
  }
#endif
}

}  // namespace

bool LoadPageSprites(const uint8_t* sheet, int length) {
  if (length != SpriteCount * CellSize * CellSize * 4) return false;
#ifdef QK_WEB_GLYPH_ATLAS
  return raster.SetSprites(sheet);
#else
  return raster.LoadSprites(sheet, length);
#endif
}

bool LoadPageGlyphs(const uint8_t* atlas, int length) {
#ifdef QK_WEB_GLYPH_ATLAS
  return raster.SetGlyphs(atlas, static_cast<size_t>(length));
#else
  (void)atlas;
  (void)length;
  return false;
#endif
}

bool ComposePageFrame() {
  composed.Clear();
  ComposeFrame(*game, composed);
  return !anyShown || composed != shown;
}

const uint8_t* RasterisePageFrame() {
  if (!anyShown || composed != shown) {
    shown = composed;
    anyShown = true;
    raster.Draw(shown, pixels);
    DescribeTexts();
  }
  return pixels;
}

const std::string& PageFrameTexts() { return texts; }
