/*
 * Declares the owner of one DirectDraw surface and its colour-key flag, which DisplayDevice reads
 * when it draws.
 */
#ifndef QK_DISPLAY_SPRITE_H
#define QK_DISPLAY_SPRITE_H

#include <windows.h>
#include <ddraw.h>

#include "display/display_device.h"

/* Copying is disabled because two sprites would release the same surface. */
class Sprite {
 public:
  Sprite();
  ~Sprite();
  Sprite(const Sprite&) = delete;
  Sprite& operator=(const Sprite&) = delete;

  HRESULT AllocateSurface(IDirectDraw7* directDraw, DDSURFACEDESC2* description);
  HRESULT FillFromBitmap(HBITMAP picture, int sourceX, int sourceY, int sourceWidth, int sourceHeight);
  HRESULT RestorePicture(BitmapName bitmap, int width, int height);
  HRESULT ApplyColorKey(COLORREF colour);
  DWORD ProbePixelValue(COLORREF colour);
  void ReleaseSurface();

  IDirectDrawSurface7* SurfaceObject() const { return surface; }
  BOOL UsesColorKey() const { return useColorKey; }

  IDirectDrawSurface7* surface;
  /* Filled in by AllocateSurface and not updated by ReleaseSurface. */
  DDSURFACEDESC2 surfaceDesc;
  BOOL useColorKey;
};

#endif
