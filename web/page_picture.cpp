#include "web/page_picture.h"

#include <vector>

#include "presentation/sprite_bitmaps.h"

bool PageOutput::LoadSprites() {
  std::vector<uint8_t> sprites;
  return DecodeBuiltInSprites(&sprites) && raster.SetSprites(sprites.data());
}

bool PageOutput::LoadGlyphs(const uint8_t* atlas, int length) {
  return raster.SetGlyphs(atlas, static_cast<size_t>(length));
}

bool PageOutput::DrawPicture(const FramePicture& picture) {
  // The canvas takes the picture whatever happens; it is drawn at the next animation frame.
  handed = picture;
  stale = true;
  return true;
}

const int32_t* PageOutput::Rasterise() {
  handover[0] = static_cast<int32_t>(reinterpret_cast<intptr_t>(pixels));
  handover[1] = 0;
  handover[2] = 0;
  if (!stale) return handover;
  stale = false;
  // Only the rows that the calls that changed reach are drawn again.
  if (anyRasterised) {
    int top = 0, bottom = 0;
    raster.Redraw(rasterised, handed, pixels, &top, &bottom);
    handover[1] = top;
    handover[2] = bottom - top;
  } else {
    raster.Draw(handed, pixels);
    handover[2] = PictureHeight;
  }
  rasterised = handed;
  anyRasterised = true;
  return handover;
}
