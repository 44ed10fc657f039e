#include "shell/window_output.h"

#include <ddraw.h>

#include "display/display_device.h"
#include "game/layout.h"
#include "shell/assets.h"
#include "shell/error_box.h"
#include "shell/main_loop.h"
#include "shell/primitives.h"
#include "shell/program_system.h"

namespace {

constexpr uint32_t exclusiveModePause = 10;

bool SurfaceLost(IDirectDrawSurface7* surface) {
  return surface != nullptr && surface->IsLost() == DDERR_SURFACELOST;
}

HRESULT Present() {
  HRESULT result = display->Present();
  if (FAILED(result)) return ShowErrorCode(mainWindow, "Present Failed", result);
  return S_OK;
}

}  // namespace

WindowOutput windowOutput;

bool WindowOutput::DisplayReady() {
  result = display->DirectDrawObject()->TestCooperativeLevel();
  if (result == DDERR_EXCLUSIVEMODEALREADYSET) {
    programSystem->Sleep(exclusiveModePause);
    result = S_OK;
    return false;
  }
  if (result == DDERR_WRONGMODE) {
    ReleaseAssets();
    result = InitDirectDraw(mainWindow, appInstance, PictureWidth, PictureHeight);
    return false;
  }
  if (FAILED(result)) {
    result = ShowErrorCode(mainWindow, "TestCooperativeLevel Failed", result);
    return false;
  }
  result = S_OK;
  return true;
}

bool WindowOutput::PictureKept() {
  IDirectDrawSurface7* const backBuffer = display->BackBufferSurface();
  return shownDisplay == display && shownBackBuffer == backBuffer && !SurfaceLost(display->primary) &&
         !SurfaceLost(backBuffer);
}

bool WindowOutput::DrawPicture(const FramePicture& picture) {
  display->FillBackBuffer(0);
  ::DrawPicture(picture);
  result = Present();
  if (result == DDERR_SURFACELOST) {
    ReloadSprites();
    result = S_OK;
    return false;
  }
  if (FAILED(result)) {
    presentFailure = result;
    result = S_OK;
    return false;
  }
  shownDisplay = display;
  shownBackBuffer = display->BackBufferSurface();
  return true;
}

bool WindowOutput::ShowLastAgain() {
  // The back buffer still holds the last frame drawn.
  const HRESULT shown = Present();
  if (shown == DDERR_SURFACELOST) ReloadSprites();
  result = S_OK;
  return SUCCEEDED(shown);
}

bool WindowOutput::Stopped() { return failed || !isActive || programSession == nullptr || display == nullptr; }
