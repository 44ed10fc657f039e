#include "web/page_picture.h"

#include <vector>

#include "game/game.h"
#include "game/layout.h"
#include "presentation/composition.h"
#include "presentation/frame_picture.h"
#include "presentation/picture_raster.h"
#include "presentation/sprite_bitmaps.h"

namespace {

uint8_t pixels[PictureWidth * PictureHeight * 4];
PictureRaster raster;
FramePicture composed;
FramePicture shown;
bool anyShown = false;

}  // namespace

bool LoadPageSprites() {
  std::vector<uint8_t> sprites;
  return DecodeBuiltInSprites(&sprites) && raster.SetSprites(sprites.data());
}

bool LoadPageGlyphs(const uint8_t* atlas, int length) {
  return raster.SetGlyphs(atlas, static_cast<size_t>(length));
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
  }
  return pixels;
}
