#ifndef QK_WEB_PAGE_RASTER_H
#define QK_WEB_PAGE_RASTER_H

#include <cstdint>

#include "presentation/frame_picture.h"

// Draws a picture's boxes and sprites into 255 x 495 RGBA pixels on black; its texts are
// left to the page's canvas.
class PageRaster {
 public:
  // The sixteen sprites one after the other, 30 x 30 RGBA each, rows top first, alpha 0
  // where a colour-keyed sprite is transparent.
  bool LoadSprites(const uint8_t* sheet, int length);
  void Draw(const FramePicture& picture, uint8_t* pixels) const;

 private:
  uint8_t sprites[16 * 30 * 30 * 4] = {};
  bool loaded = false;
};

#endif
