#include "web/page_picture.h"

#include <vector>

#include "game/layout.h"
#include "presentation/frame_picture.h"
#include "presentation/picture_raster.h"
#include "presentation/sprite_bitmaps.h"
#include "web/page_keys.h"
#include "web/page_platform.h"

namespace {

// What the canvas was given, and the picture it was rasterised from.
uint8_t pixels[PictureWidth * PictureHeight * 4];
FramePicture rasterised;
bool anyRasterised = false;
PictureRaster raster;
bool rasterStale = true;
PageRows changed = {0, 0};

}  // namespace

bool LoadPageSprites() {
  std::vector<uint8_t> sprites;
  return DecodeBuiltInSprites(&sprites) && raster.SetSprites(sprites.data());
}

bool LoadPageGlyphs(const uint8_t* atlas, int length) {
  return raster.SetGlyphs(atlas, static_cast<size_t>(length));
}

bool PageOutput::DrawPicture(const FramePicture&) {
  // The canvas takes the picture whatever happens; it is drawn at the next animation frame.
  rasterStale = true;
  return true;
}

bool PageOutput::InputPending() { return PageKeysPending(); }

bool PageOutput::Stopped() { return PageCloseRequested(); }

const uint8_t* RasterisePageFrame(const FramePicture& shown) {
  changed = {0, 0};
  if (!rasterStale) return pixels;
  rasterStale = false;
  // Only the rows that the calls that changed reach are drawn again.
  if (anyRasterised) {
    int top = 0, bottom = 0;
    raster.Redraw(rasterised, shown, pixels, &top, &bottom);
    changed = {top, bottom - top};
  } else {
    raster.Draw(shown, pixels);
    changed = {0, PictureHeight};
  }
  rasterised = shown;
  anyRasterised = true;
  return pixels;
}

PageRows ChangedPageRows() { return changed; }
