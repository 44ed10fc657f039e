#ifndef QK_WEB_PAGE_PICTURE_H
#define QK_WEB_PAGE_PICTURE_H

#include <cstdint>

#include "presentation/frame_picture.h"
#include "session/session.h"

// The page's drawing: the session core says when a frame's picture differs from the one
// shown; the canvas is given it, rasterised as the Windows build draws it (texts from the
// glyph atlas), in the browser's next animation frame.
// The sprites, decoded from the bitmaps built into the module; false when one does not decode.
bool LoadPageSprites();
// The glyph atlas; false when it is not one.
bool LoadPageGlyphs(const uint8_t* atlas, int length);
// The canvas's part of a session's frames: it takes every picture it is given, and draws
// it in the browser's next animation frame.
class PageOutput final : public SessionOutput {
 public:
  bool DisplayReady() override { return true; }
  bool PictureKept() override { return true; }
  bool DrawPicture(const FramePicture& picture) override;
  // The canvas keeps its picture: nothing is shown again.
  bool ShowLastAgain() override { return false; }
  bool InputPending() override;
  bool Stopped() override;
};
// The picture shown, as 255 x 495 RGBA pixels, rasterised if it changed since.
const uint8_t* RasterisePageFrame(const FramePicture& shown);
// The rows the last RasterisePageFrame changed: from top, count of them (0: none).
struct PageRows {
  int top;
  int count;
};
PageRows ChangedPageRows();

#endif
