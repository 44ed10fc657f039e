/*
 * Keeps a picture in a DirectDraw surface that can be refilled through GDI and drawn with a
 * transparent colour. AllocateSurface comes first, then FillFromBitmap or RestorePicture supplies
 * the pixels, and ApplyColorKey may follow. The surface is released by the destructor or by
 * ReleaseSurface.
 */
#include "display/sprite.h"

#include <cstring>

#include "display/picture_loader.h"

Sprite::Sprite() : surface(nullptr), surfaceDesc(), useColorKey(0) {}

Sprite::~Sprite() { ReleaseSurface(); }

// Expects a sprite without a surface, since the pointer is overwritten.
HRESULT Sprite::AllocateSurface(IDirectDraw7* directDraw, DDSURFACEDESC2* description) {
  const HRESULT result = directDraw->CreateSurface(description, &surface, nullptr);
  if (FAILED(result)) return result;
  surfaceDesc.dwSize = sizeof surfaceDesc;
  // Reads back the description of the surface as it was really created, including fields the
  // request left out.
  surface->GetSurfaceDesc(&surfaceDesc);
  return S_OK;
}

HRESULT Sprite::FillFromBitmap(HBITMAP picture, int sourceX, int sourceY, int sourceWidth,
                               int sourceHeight) {
  if (picture == nullptr || surface == nullptr) return E_INVALIDARG;

  // A lost surface cannot be drawn into, so its memory is regained first.
  HRESULT result = surface->Restore();
  if (FAILED(result)) return result;

  DDSURFACEDESC2 description = {};
  description.dwSize = sizeof description;
  surface->GetSurfaceDesc(&description);
  // GDI cannot draw into a compressed or YUV surface.
  if (description.ddpfPixelFormat.dwFlags == DDPF_FOURCC) return E_NOTIMPL;

  HDC memoryContext = CreateCompatibleDC(nullptr);
  if (memoryContext == nullptr) return E_FAIL;
  SelectObject(memoryContext, picture);
  BITMAP pictureInfo = {};
  GetObjectA(picture, sizeof pictureInfo, &pictureInfo);
  // A width or height of 0 stands for the picture's full extent. The source area is then stretched
  // over the whole surface.
  if (sourceWidth == 0) sourceWidth = pictureInfo.bmWidth;
  if (sourceHeight == 0) sourceHeight = pictureInfo.bmHeight;

  HDC surfaceContext = nullptr;
  result = surface->GetDC(&surfaceContext);
  if (SUCCEEDED(result)) {
    StretchBlt(surfaceContext, 0, 0, description.dwWidth, description.dwHeight, memoryContext,
               sourceX, sourceY, sourceWidth, sourceHeight, SRCCOPY);
    result = surface->ReleaseDC(surfaceContext);
  }
  // GDI cannot delete a bitmap while it is selected into a context, so this context goes before
  // the caller deletes the picture.
  DeleteDC(memoryContext);
  return FAILED(result) ? result : S_OK;
}

HRESULT Sprite::RestorePicture(BitmapName bitmap, int width, int height) {
  if (surface == nullptr || bitmap == nullptr) return E_INVALIDARG;
  HBITMAP picture = LoadPicture(bitmap, width, height);
  if (picture == nullptr) return E_FAIL;
  const HRESULT result = FillFromBitmap(picture, 0, 0, 0, 0);
  DeleteObject(picture);
  return FAILED(result) ? result : S_OK;
}

HRESULT Sprite::ApplyColorKey(COLORREF colour) {
  if (surface == nullptr) return E_POINTER;
  // Set even when SetColorKey fails below: the sprite asks for its key from now on.
  useColorKey = 1;
  DDCOLORKEY key;
  // Equal low and high values make a single colour transparent, not a range.
  key.dwColorSpaceLowValue = ProbePixelValue(colour);
  key.dwColorSpaceHighValue = ProbePixelValue(colour);
  return surface->SetColorKey(DDCKEY_SRCBLT, &key);
}

// GDI draws the colour into pixel (0, 0), the raw value is read back through a
// lock, and the pixel gets its old colour again.
DWORD Sprite::ProbePixelValue(COLORREF colour) {
  if (surface == nullptr) return 0;
  DWORD result = CLR_INVALID;

  HDC context = nullptr;
  bool drawn = false;
  COLORREF saved = CLR_INVALID;
  // CLR_INVALID skips the drawing, so the probe returns the value pixel (0, 0) already has.
  if (colour != CLR_INVALID && surface->GetDC(&context) == DD_OK) {
    saved = GetPixel(context, 0, 0);
    SetPixel(context, 0, 0, colour);
    surface->ReleaseDC(context);
    drawn = true;
  }

  DDSURFACEDESC2 description = {};
  description.dwSize = sizeof description;
  if (surface->Lock(nullptr, &description, DDLOCK_WAIT, nullptr) == DD_OK) {
    std::memcpy(&result, description.lpSurface, sizeof result);
    const DWORD bits = description.ddpfPixelFormat.dwRGBBitCount;
    // Four bytes were copied whatever the depth. At 16 bits the mask is 0xFFFF and drops the
    // neighbouring pixel; 32 bits needs no mask, and shifting by 32 would be undefined.
    if (bits < 32) result &= (1u << bits) - 1;
    surface->Unlock(nullptr);
  }

  if (drawn && surface->GetDC(&context) == DD_OK) {
    SetPixel(context, 0, 0, saved);
    surface->ReleaseDC(context);
  }
  // Still CLR_INVALID when the lock failed.
  return result;
}

void Sprite::ReleaseSurface() {
  if (surface != nullptr) {
    surface->Release();
    surface = nullptr;
  }
}
