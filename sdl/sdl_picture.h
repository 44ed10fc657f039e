#ifndef QK_SDL_SDL_PICTURE_H
#define QK_SDL_SDL_PICTURE_H

#include <SDL.h>

#include <cstdint>
#include <vector>

#include "presentation/frame_picture.h"
#include "presentation/picture_raster.h"
#include "session/session.h"

class SdlKeys;

// The window's part of a session's frames: each picture rasterised as the Windows program
// draws it, only the rows that changed drawn again and sent to a streaming texture, which
// is presented at the window's integer scale with no smoothing.
class SdlPicture final : public SessionOutput {
 public:
  // stopped: no frame is to run (the window closes, or is minimised or hidden).
  SdlPicture(SDL_Renderer* renderer, const SdlKeys& keys, const bool& stopped);
  ~SdlPicture();
  SdlPicture(const SdlPicture&) = delete;
  SdlPicture& operator=(const SdlPicture&) = delete;

  // The texture and the raster's sprites and glyphs; false with a reason in SDL's error.
  bool Open();

  bool DisplayReady() override { return true; }
  // The texture keeps the picture whatever happens to the window.
  bool PictureKept() override { return true; }
  bool DrawPicture(const FramePicture& picture) override;
  bool ShowLastAgain() override;
  bool InputPending() override;
  bool Stopped() override { return stopped; }

  // The texture presented again, for a window uncovered or restored.
  void Present();
  // The picture last drawn, and its pixels as 255 x 495 RGBA.
  const FramePicture& drawn() const { return rasterised; }
  const std::vector<uint8_t>& pixels() const { return rgba; }
  const PictureRaster& pictureRaster() const { return raster; }

 private:
  SDL_Renderer* renderer;
  SDL_Texture* texture = nullptr;
  const SdlKeys& keys;
  const bool& stopped;
  PictureRaster raster;
  std::vector<uint8_t> rgba;
  FramePicture rasterised;
  bool anyRasterised = false;
};

#endif
