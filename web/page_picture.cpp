#include "web/page_picture.h"

#include <vector>

#include "game/layout.h"
#include "presentation/frame_picture.h"
#include "presentation/picture_raster.h"
#include "presentation/sprite_bitmaps.h"
#include "session/shown_picture.h"

namespace {

uint8_t pixels[PictureWidth * PictureHeight * 4];
PictureRaster raster;
bool rasterStale = true;

}  // namespace

ShownPicture shownPicture;

bool LoadPageSprites() {
  std::vector<uint8_t> sprites;
  return DecodeBuiltInSprites(&sprites) && raster.SetSprites(sprites.data());
}

bool LoadPageGlyphs(const uint8_t* atlas, int length) {
  return raster.SetGlyphs(atlas, static_cast<size_t>(length));
}

bool ShowPageFrame() {
  if (!shownPicture.ComposeFrame()) return false;
  // The canvas takes the picture whatever happens; it is drawn at the next animation frame.
  shownPicture.MarkShown();
  rasterStale = true;
  return true;
}

const uint8_t* RasterisePageFrame() {
  if (rasterStale) {
    raster.Draw(shownPicture.shown(), pixels);
    rasterStale = false;
  }
  return pixels;
}
