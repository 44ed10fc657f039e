#ifndef QK_TESTS_PRESENTATION_FAILING_DIRECT_DRAW_H
#define QK_TESTS_PRESENTATION_FAILING_DIRECT_DRAW_H

#include <windows.h>
#include <ddraw.h>

#include "game/layout.h"
#include "tests/support/forwarding_direct_draw.h"

// Stands in front of a real DirectDraw object and fails chosen calls on demand;
// every other call goes through. It takes over one reference on the real object
// and gives it up when its own count reaches zero.
class FailingDirectDraw : public ForwardingDirectDraw {
 public:
  using ForwardingDirectDraw::ForwardingDirectDraw;

  // Settings: a code to fail with, or S_OK to pass the call through.
  HRESULT createPaletteResult = S_OK;
  HRESULT restoreAllSurfacesResult = S_OK;
  HRESULT primarySurfaceResult = S_OK;
  // The sprite surface (counted from 1) that fails, 0 for none.
  int failingSpriteSurface = 0;
  HRESULT spriteSurfaceResult = DDERR_OUTOFMEMORY;

  // Observations.
  int createPaletteCalls = 0;
  int restoreAllSurfacesCalls = 0;
  int spriteSurfaceCalls = 0;
  static int liveObjects;

  STDMETHOD_(ULONG, AddRef)() override { return ++references; }
  STDMETHOD_(ULONG, Release)() override {
    const ULONG left = --references;
    if (left == 0) {
      real->Release();
      --liveObjects;
      delete this;
    }
    return left;
  }
  STDMETHOD(CreatePalette)(DWORD flags, LPPALETTEENTRY entries, LPDIRECTDRAWPALETTE* palette,
                           IUnknown* outer) override {
    ++createPaletteCalls;
    if (FAILED(createPaletteResult)) return createPaletteResult;
    return real->CreatePalette(flags, entries, palette, outer);
  }
  STDMETHOD(CreateSurface)(LPDDSURFACEDESC2 description, LPDIRECTDRAWSURFACE7* surface,
                           IUnknown* outer) override {
    if ((description->ddsCaps.dwCaps & DDSCAPS_PRIMARYSURFACE) && FAILED(primarySurfaceResult)) {
      return primarySurfaceResult;
    }
    constexpr DWORD spriteSide = CellSize;
    if ((description->dwFlags & DDSD_WIDTH) && description->dwWidth == spriteSide &&
        description->dwHeight == spriteSide) {
      if (++spriteSurfaceCalls == failingSpriteSurface) return spriteSurfaceResult;
    }
    return real->CreateSurface(description, surface, outer);
  }
  STDMETHOD(RestoreAllSurfaces)() override {
    ++restoreAllSurfacesCalls;
    if (FAILED(restoreAllSurfacesResult)) return restoreAllSurfacesResult;
    return real->RestoreAllSurfaces();
  }

 private:
  ULONG references = 1;
};

// Puts a FailingDirectDraw in front of the device's DirectDraw object, taking over
// the device's reference.
FailingDirectDraw* InterposeFailingDirectDraw(IDirectDraw7** deviceSlot);

#endif
