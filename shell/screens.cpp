#include "shell/screens.h"

#include "display/display_device.h"
#include "game/game.h"
#include "presentation/composition.h"
#include "presentation/frame_picture.h"
#include "session/shown_picture.h"
#include "shell/assets.h"
#include "shell/error_box.h"
#include "shell/main_loop.h"
#include "shell/primitives.h"

bool drawEveryFrame = false;

namespace {

// What the picture was shown with: another display or back buffer has not shown it.
DisplayDevice* shownDisplay = nullptr;
IDirectDrawSurface7* shownBackBuffer = nullptr;

bool SurfaceLost(IDirectDrawSurface7* surface) {
  return surface != nullptr && surface->IsLost() == DDERR_SURFACELOST;
}

HRESULT Present() {
  HRESULT result = display->Present();
  if (FAILED(result)) return ShowErrorCode(mainWindow, "Present Failed", result);
  return S_OK;
}

}  // namespace

bool ComposeWindowFrame() {
  shownPicture.drawEveryFrame = drawEveryFrame;
  IDirectDrawSurface7* const backBuffer = display->BackBufferSurface();
  if (shownDisplay != display || shownBackBuffer != backBuffer || SurfaceLost(display->primary) ||
      SurfaceLost(backBuffer)) {
    shownPicture.Invalidate();
  }
  return shownPicture.ComposeFrame();
}

HRESULT DrawComposedFrame() {
  shownPicture.Invalidate();
  display->FillBackBuffer(0);
  DrawPicture(shownPicture.frame());
  const HRESULT result = Present();
  if (FAILED(result)) return result;
  shownPicture.MarkShown();
  shownDisplay = display;
  shownBackBuffer = display->BackBufferSurface();
  return S_OK;
}

HRESULT DisplayFrame() { return ComposeWindowFrame() ? DrawComposedFrame() : S_OK; }

void RedrawNextFrame() { shownPicture.Invalidate(); }

HRESULT ShowLastFrameAgain() {
  if (shownPicture.isShown() && !drawEveryFrame) return S_OK;
  const HRESULT result = Present();
  if (FAILED(result)) return result;
  if (!drawEveryFrame) shownPicture.MarkShownAgain();
  return S_OK;
}

void DrawGameFrame() {
  FramePicture picture;
  ComposeFrame(*game, pictureCounters, picture);
  DrawPicture(picture);
}
