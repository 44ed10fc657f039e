#include "shell/screens.h"

#include <utility>

#include "display/display_device.h"
#include "game/game.h"
#include "presentation/composition.h"
#include "presentation/frame_picture.h"
#include "shell/assets.h"
#include "shell/error_box.h"
#include "shell/main_loop.h"
#include "shell/primitives.h"

bool drawEveryFrame = false;

namespace {

// The picture in the window, and the one the frame being made draws.
FramePicture shownPicture;
FramePicture framePicture;
bool pictureShown = false;
// What it was shown with: another display or back buffer has not shown it.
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

HRESULT DisplayFrame() {
  framePicture.Clear();
  ComposeFrame(*game, framePicture);
  IDirectDrawSurface7* const backBuffer = display->BackBufferSurface();
  if (!drawEveryFrame && pictureShown && framePicture == shownPicture && shownDisplay == display &&
      shownBackBuffer == backBuffer && !SurfaceLost(display->primary) && !SurfaceLost(backBuffer)) {
    return S_OK;
  }
  pictureShown = false;
  display->FillBackBuffer(0);
  DrawPicture(framePicture);
  const HRESULT result = Present();
  if (FAILED(result)) return result;
  std::swap(shownPicture, framePicture);
  pictureShown = !drawEveryFrame;
  shownDisplay = display;
  shownBackBuffer = backBuffer;
  return S_OK;
}

void RedrawNextFrame() { pictureShown = false; }

HRESULT ShowLastFrameAgain() {
  if (pictureShown && !drawEveryFrame) return S_OK;
  const HRESULT result = Present();
  if (FAILED(result)) return result;
  pictureShown = !drawEveryFrame;
  return S_OK;
}

void DrawGameFrame() {
  FramePicture picture;
  ComposeFrame(*game, picture);
  DrawPicture(picture);
}
