#ifndef QK_WEB_PAGE_PICTURE_H
#define QK_WEB_PAGE_PICTURE_H

#include <cstdint>

#include "game/layout.h"
#include "presentation/frame_picture.h"
#include "presentation/picture_raster.h"
#include "session/session.h"
#include "web/page_keys.h"
#include "web/page_platform.h"

// The canvas's part of a session's frames: it takes every picture it is handed, and the page
// draws it, rasterised as the Windows build draws it (texts from the glyph atlas), in the
// browser's next animation frame.
class PageOutput final : public SessionOutput {
 public:
  PageOutput(PageKeys& keys, PageSystem& system) : keys(keys), system(system) {}

  bool DisplayReady() override { return true; }
  bool PictureKept() override { return true; }
  bool DrawPicture(const FramePicture& picture) override;
  // The canvas keeps its picture: nothing is shown again.
  bool ShowLastAgain() override { return false; }
  bool InputPending() override { return keys.Pending(); }
  bool Stopped() override { return system.closeRequested; }

  // The sprites, decoded from the bitmaps built into the module; false when one does not decode.
  bool LoadSprites();
  // The glyph atlas; false when it is not one.
  bool LoadGlyphs(const uint8_t* atlas, int length);
  // The picture last handed over, rasterised if it changed since: where its 255 x 495 RGBA
  // pixels are, the first row that changed and how many did (0: none), as three words.
  const int32_t* Rasterise();

 private:
  PageKeys& keys;
  PageSystem& system;
  FramePicture handed;
  bool stale = true;
  // What the canvas was given, and the picture it was rasterised from.
  uint8_t pixels[PictureWidth * PictureHeight * 4] = {};
  FramePicture rasterised;
  bool anyRasterised = false;
  PictureRaster raster;
  int32_t handover[3] = {};
};

#endif
