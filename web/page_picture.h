#ifndef QK_WEB_PAGE_PICTURE_H
#define QK_WEB_PAGE_PICTURE_H

#include <cstdint>

#include "session/shown_picture.h"

// The page's drawing: the session core says when a frame's picture differs from the one
// shown; the canvas is given it, rasterised as the Windows build draws it (texts from the
// glyph atlas), in the browser's next animation frame.
// The sprites, decoded from the bitmaps built into the module; false when one does not decode.
bool LoadPageSprites();
// The glyph atlas; false when it is not one.
bool LoadPageGlyphs(const uint8_t* atlas, int length);
// After a frame's step: true when its picture is a new one for the canvas.
bool ShowPageFrame();
// The picture shown, as 255 x 495 RGBA pixels, rasterised if it changed.
const uint8_t* RasterisePageFrame();
// The rows the last RasterisePageFrame changed: from top, count of them (0: none).
struct PageRows {
  int top;
  int count;
};
PageRows ChangedPageRows();
// The canvas's picture, which the session's frames compare against.
extern ShownPicture shownPicture;

#endif
