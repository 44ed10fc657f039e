/*
 * Sets up a windowed DirectDraw 7 display whose drawing goes to an off-screen back buffer, which
 * Present then copies to the client area through a clipped primary surface. At a scale above 1 the
 * back buffer is first enlarged into a second surface, so the final blit need not stretch. Until
 * CreateWindowedDisplay has run, the drawing, palette and loading calls return an error.
 * RefreshWindowRect computes the rectangle that Present draws into, so it has to run again after
 * the window moves or changes size.
 */
#include "display/display_device.h"

#include "display/back_buffer.h"
#include "display/enlarged_copy.h"
#include "display/palette_entries.h"
#include "display/picture_loader.h"
#include "display/sprite.h"

namespace {

// Has to run before SizeClientArea, which reads the style back to find how much border and caption
// to add.
void RestyleForWindowedDisplay(HWND window) {
  LONG style = GetWindowLongA(window, GWL_STYLE);
  style &= ~static_cast<LONG>(WS_POPUP);
  style |= WS_CAPTION | WS_THICKFRAME | WS_MINIMIZEBOX;
  SetWindowLongA(window, GWL_STYLE, style);
}

void SizeClientArea(HWND window, int width, int height) {
  RECT outer;
  SetRect(&outer, 0, 0, width, height);
  AdjustWindowRectEx(&outer, GetWindowLongA(window, GWL_STYLE), GetMenu(window) != nullptr,
                     GetWindowLongA(window, GWL_EXSTYLE));
  // AdjustWindowRectEx moves left and top below zero, so the outer size is the difference between
  // opposite edges, not right and bottom alone.
  SetWindowPos(window, nullptr, 0, 0, outer.right - outer.left, outer.bottom - outer.top,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  // Takes away topmost status, which needs its own call because the one above ignores the z-order.
  SetWindowPos(window, HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE);
}

// Keeps the title bar reachable; a window hanging off the right or bottom is left alone.
void MoveTopLeftOntoWorkArea(HWND window) {
  RECT work;
  RECT frame;
  SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
  GetWindowRect(window, &frame);
  // With work.left at 60, a frame.left of 20 becomes 60 while 300 stays as it is.
  if (frame.left < work.left) frame.left = work.left;
  if (frame.top < work.top) frame.top = work.top;
  SetWindowPos(window, nullptr, frame.left, frame.top, 0, 0,
               SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace

DisplayDevice::DisplayDevice()
    : directDraw(nullptr),
      primary(nullptr),
      backBuffer(nullptr),
      window(nullptr),
      windowRect{0, 0, 0, 0},
      windowed(0),
      scale(1),
      enlarged(nullptr) {}

// ReleaseDisplay is virtual, but a call from the destructor runs this class's version and not an
// override.
DisplayDevice::~DisplayDevice() { ReleaseDisplay(); }

// Releases the old display first, so it can be called again to rebuild. After a failure the
// objects made so far stay in their members until ReleaseDisplay frees them.
HRESULT DisplayDevice::CreateWindowedDisplay(HWND targetWindow, int width, int height) {
  ReleaseDisplay();

  if (FAILED(DirectDrawCreateEx(nullptr, reinterpret_cast<void**>(&directDraw), IID_IDirectDraw7,
                                nullptr))) {
    return E_FAIL;
  }
  if (FAILED(directDraw->SetCooperativeLevel(targetWindow, DDSCL_NORMAL))) return E_FAIL;

  RestyleForWindowedDisplay(targetWindow);
  // The scale must be set before this call: a 320 x 240 back buffer at scale 2 gets a 640 x 480
  // client area.
  SizeClientArea(targetWindow, width * scale, height * scale);
  MoveTopLeftOntoWorkArea(targetWindow);

  DDSURFACEDESC2 description = {};
  description.dwSize = sizeof description;
  description.dwFlags = DDSD_CAPS;
  description.ddsCaps.dwCaps = DDSCAPS_PRIMARYSURFACE;
  if (FAILED(directDraw->CreateSurface(&description, &primary, nullptr))) return E_FAIL;

  if (FAILED(CreateBackBufferSurface(directDraw, width, height, &backBuffer))) return E_FAIL;
  // At scale 1 this surface stays null, which tells Present to show the back buffer directly.
  if (scale > 1 && FAILED(CreateEnlargedSurface(directDraw, width, height, scale, &enlarged))) {
    return E_FAIL;
  }

  // The primary surface is the whole desktop; the clipper confines blits to the visible part of
  // the window.
  IDirectDrawClipper* clipper = nullptr;
  if (FAILED(directDraw->CreateClipper(0, &clipper, nullptr))) return E_FAIL;
  if (FAILED(clipper->SetHWnd(0, targetWindow)) || FAILED(primary->SetClipper(clipper))) {
    clipper->Release();
    return E_FAIL;
  }
  // The primary surface holds its own reference to the clipper now, so the local one is given up.
  clipper->Release();

  window = targetWindow;
  windowed = 1;
  // Needs window and windowed set first, since it branches on one and measures the other.
  RefreshWindowRect();
  return S_OK;
}

// Frees the surfaces before the DirectDraw object that made them. Each pointer is nulled, so a
// second call does nothing.
HRESULT DisplayDevice::ReleaseDisplay() {
  if (enlarged != nullptr) {
    enlarged->Release();
    enlarged = nullptr;
  }
  if (backBuffer != nullptr) {
    backBuffer->Release();
    backBuffer = nullptr;
  }
  if (primary != nullptr) {
    primary->Release();
    primary = nullptr;
  }
  if (directDraw != nullptr) {
    directDraw->SetCooperativeLevel(window, DDSCL_NORMAL);
    directDraw->Release();
    directDraw = nullptr;
  }
  return S_OK;
}

HRESULT DisplayDevice::RefreshWindowRect() {
  if (windowed) {
    GetClientRect(window, &windowRect);
    // Client coordinates start at 0, 0 but the primary surface uses screen coordinates. A 640 x
    // 480 client area with its corner at 100, 80 becomes 100, 80, 740, 560.
    POINT topLeft = {windowRect.left, windowRect.top};
    POINT bottomRight = {windowRect.right, windowRect.bottom};
    ClientToScreen(window, &topLeft);
    ClientToScreen(window, &bottomRight);
    SetRect(&windowRect, topLeft.x, topLeft.y, bottomRight.x, bottomRight.y);
  } else {
    SetRect(&windowRect, 0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN));
  }
  return S_OK;
}

HRESULT DisplayDevice::Present() {
  if (primary == nullptr || backBuffer == nullptr) return E_POINTER;
  IDirectDrawSurface7* shown = backBuffer;
  HRESULT result = DD_OK;
  if (enlarged != nullptr) {
    result = CopyEnlarged(backBuffer, enlarged, scale);
    shown = enlarged;
  }
  if (SUCCEEDED(result)) {
    do {
      result = primary->Blt(&windowRect, shown, nullptr, DDBLT_WAIT, nullptr);
    } while (result == DDERR_WASSTILLDRAWING);
  }
  // Restore brings back the surface memory but not the picture, so the error is still returned and
  // the frame must be drawn again.
  if (result == DDERR_SURFACELOST) {
    primary->Restore();
    backBuffer->Restore();
    if (enlarged != nullptr) enlarged->Restore();
  }
  return result;
}

HRESULT DisplayDevice::FillBackBuffer(DWORD value) {
  if (backBuffer == nullptr) return E_POINTER;
  DDBLTFX effects = {};
  effects.dwSize = sizeof effects;
  // The fill value is a raw pixel in the surface's own format, not a COLORREF.
  effects.dwFillColor = value;
  return backBuffer->Blt(nullptr, nullptr, nullptr, DDBLT_COLORFILL, &effects);
}

HRESULT DisplayDevice::ApplyPalette(IDirectDrawPalette* palette) {
  if (primary == nullptr) return E_POINTER;
  return primary->SetPalette(palette);
}

HRESULT DisplayDevice::LoadBitmapPalette(IDirectDrawPalette** palette, BitmapName bitmap) {
  if (directDraw == nullptr || bitmap == nullptr || palette == nullptr) return E_INVALIDARG;
  *palette = nullptr;

  // Zeroed because a resource may fill fewer than 256 entries; the rest stay black.
  PALETTEENTRY entries[kPaletteSize] = {};
  const HRESULT result = ReadPaletteEntries(bitmap, entries);
  if (FAILED(result)) return result;
  return directDraw->CreatePalette(DDPCAPS_8BIT, entries, palette, nullptr);
}

// The caller owns the sprite. It is also handed over when only the final fill fails, so check the
// result as well as the pointer.
HRESULT DisplayDevice::LoadSprite(Sprite** sprite, BitmapName bitmap, int width, int height) {
  if (directDraw == nullptr || bitmap == nullptr || sprite == nullptr) return E_INVALIDARG;
  *sprite = nullptr;

  HBITMAP picture = LoadPicture(bitmap, width, height);
  if (picture == nullptr) return E_FAIL;
  BITMAP pictureInfo = {};
  GetObjectA(picture, sizeof pictureInfo, &pictureInfo);

  DDSURFACEDESC2 description = {};
  description.dwSize = sizeof description;
  description.dwFlags = DDSD_CAPS | DDSD_HEIGHT | DDSD_WIDTH;
  description.ddsCaps.dwCaps = DDSCAPS_OFFSCREENPLAIN;
  // Sized from the loaded picture and not from the arguments, which may both be 0 to keep the
  // picture's own size.
  description.dwWidth = pictureInfo.bmWidth;
  description.dwHeight = pictureInfo.bmHeight;

  *sprite = new Sprite();
  HRESULT result = (*sprite)->AllocateSurface(directDraw, &description);
  if (FAILED(result)) {
    delete *sprite;
    *sprite = nullptr;
    DeleteObject(picture);
    return result;
  }
  result = (*sprite)->FillFromBitmap(picture, 0, 0, 0, 0);
  DeleteObject(picture);
  return FAILED(result) ? result : S_OK;
}

HRESULT DisplayDevice::DrawSprite(DWORD x, DWORD y, Sprite* sprite, RECT* sourceRect) {
  if (sprite == nullptr) return E_INVALIDARG;
  if (backBuffer == nullptr) return E_POINTER;
  const DWORD flags = sprite->UsesColorKey() ? DDBLTFAST_SRCCOLORKEY : DDBLTFAST_NOCOLORKEY;
  // BltFast does not clip, so the drawn rectangle must lie wholly inside the back buffer. A null
  // sourceRect draws the whole sprite.
  return backBuffer->BltFast(x, y, sprite->SurfaceObject(), sourceRect, flags);
}
