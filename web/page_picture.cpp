#include "web/page_picture.h"

#include <vector>

#include "game/layout.h"
#include "presentation/frame_picture.h"
#include "presentation/picture_raster.h"
#include "presentation/sprite_bitmaps.h"
#include "session/shown_picture.h"

namespace {

// What the canvas was given, and the picture it was rasterised from.
uint8_t pixels[PictureWidth * PictureHeight * 4];
FramePicture rasterised;
bool anyRasterised = false;
PictureRaster raster;
bool rasterStale = true;
PageRows changed = {0, 0};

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
  changed = {0, 0};
  if (!rasterStale) return pixels;
  rasterStale = false;
  // Only the rows that the calls that changed reach are drawn again.
  if (anyRasterised) {
    int top = 0, bottom = 0;
    raster.Redraw(rasterised, shownPicture.shown(), pixels, &top, &bottom);
    changed = {top, bottom - top};
  } else {
    raster.Draw(shownPicture.shown(), pixels);
    changed = {0, PictureHeight};
  }
  rasterised = shownPicture.shown();
  anyRasterised = true;
  return pixels;
}

PageRows ChangedPageRows() { return changed; }
