#include "web/page_picture.h"

#include "game/layout.h"

namespace {
uint8_t pixels[PictureWidth * PictureHeight * 4];
}  // namespace

void InitPagePicture(const uint8_t*, int) {}

bool ComposePageFrame() { return false; }

const uint8_t* RasterisePageFrame() { return pixels; }
