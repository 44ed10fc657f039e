/*
 * Tests the display, draws and presents the picture, and remembers the display and back buffer
 * that last showed it. DrawPicture notes that pair after a successful present, and PictureKept
 * compares it with the present one. Failures leave through result and presentFailure, which
 * Program::ProcessNextFrame clears before a frame and reads after it.
 */
#include "shell/window_output.h"

#include <ddraw.h>

#include "display/display_device.h"
#include "game/layout.h"
#include "session/session.h"
#include "shell/error_box.h"
#include "shell/program.h"

namespace {

constexpr uint32_t exclusiveModePause = 10;

// A null surface counts as not lost.
bool SurfaceLost(IDirectDrawSurface7* surface) {
  return surface != nullptr && surface->IsLost() == DDERR_SURFACELOST;
}

}  // namespace

HRESULT WindowOutput::Present() {
  const HRESULT presented = program.display->Present();
  if (FAILED(presented)) return ShowErrorCode(*program.programSystem, program.mainWindow, "Present Failed", presented);
  return S_OK;
}

void WindowOutput::Reset() {
  result = S_OK;
  presentFailure = S_OK;
  shownDisplay = nullptr;
  shownBackBuffer = nullptr;
}

bool WindowOutput::DisplayReady() {
  result = program.display->DirectDrawObject()->TestCooperativeLevel();
  // Exclusive mode is held elsewhere, which is no failure: the frame is skipped after a short
  // pause.
  if (result == DDERR_EXCLUSIVEMODEALREADYSET) {
    program.programSystem->Sleep(exclusiveModePause);
    result = S_OK;
    return false;
  }
  if (result == DDERR_WRONGMODE) {
    // The assets go before DirectDraw is set up again. The answer is false even if that succeeds,
    // so this call never reports the new display as ready; result keeps any failure.
    program.ReleaseAssets();
    result = program.InitDirectDraw(program.mainWindow, program.appInstance, PictureWidth, PictureHeight);
    return false;
  }
  if (FAILED(result)) {
    result = ShowErrorCode(*program.programSystem, program.mainWindow, "TestCooperativeLevel Failed", result);
    return false;
  }
  result = S_OK;
  return true;
}

bool WindowOutput::PictureKept() {
  IDirectDrawSurface7* const backBuffer = program.display->BackBufferSurface();
  return shownDisplay == program.display && shownBackBuffer == backBuffer && !SurfaceLost(program.display->primary) &&
         !SurfaceLost(backBuffer);
}

bool WindowOutput::DrawPicture(const FramePicture& picture) {
  program.display->FillBackBuffer(0);
  program.DrawPicture(picture);
  result = Present();
  // A lost surface does not end the program: result is cleared, and the shown pair stays unchanged
  // because this picture was not presented.
  if (result == DDERR_SURFACELOST) {
    program.ReloadSprites();
    result = S_OK;
    return false;
  }
  if (FAILED(result)) {
    presentFailure = result;
    result = S_OK;
    return false;
  }
  shownDisplay = program.display;
  shownBackBuffer = program.display->BackBufferSurface();
  return true;
}

bool WindowOutput::ShowLastAgain() {
  // The back buffer still holds the last frame drawn.
  const HRESULT shown = Present();
  if (shown == DDERR_SURFACELOST) program.ReloadSprites();
  result = S_OK;
  return SUCCEEDED(shown);
}

bool WindowOutput::Stopped() {
  return program.frameFailed || !program.isActive || program.programSession == nullptr || program.display == nullptr;
}
