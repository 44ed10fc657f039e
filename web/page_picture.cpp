#include "web/page_picture.h"

#include <cstring>
#include <vector>

#include "game/layout.h"
#include "presentation/frame_picture.h"
#include "presentation/picture_raster.h"
#include "presentation/sprite_bitmaps.h"
#include "session/shown_picture.h"

namespace {

constexpr size_t RowBytes = PictureWidth * 4;

// What the canvas was given, and the picture rasterised afresh beside it.
uint8_t pixels[PictureHeight * RowBytes];
uint8_t drawn[PictureHeight * RowBytes];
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
  raster.Draw(shownPicture.shown(), drawn);
  int last = -1;
  for (int row = 0; row < PictureHeight; ++row) {
    uint8_t* into = pixels + row * RowBytes;
    const uint8_t* from = drawn + row * RowBytes;
    if (std::memcmp(into, from, RowBytes) == 0) continue;
    std::memcpy(into, from, RowBytes);
    if (last < 0) changed.top = row;
    last = row;
  }
  if (last >= 0) changed.count = last - changed.top + 1;
  return pixels;
}

PageRows ChangedPageRows() { return changed; }
