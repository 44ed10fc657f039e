#ifndef QK_TESTS_SUPPORT_SURFACE_PIXELS_H
#define QK_TESTS_SUPPORT_SURFACE_PIXELS_H

#include <windows.h>
#include <ddraw.h>
#include <gtest/gtest.h>

#include <vector>

// Conversions between GDI colours and raw values of an RGB pixel format.
DWORD RawFromColour(const DDPIXELFORMAT& format, COLORREF colour);
COLORREF ColourFromRaw(const DDPIXELFORMAT& format, DWORD raw);
// The bits of the raw value that hold colour: the rest of the word is undefined.
DWORD ColourBits(const DDPIXELFORMAT& format, DWORD raw);

// The raw pixels of a surface, read through a lock, and their format.
struct SurfacePixels {
  int width = 0;
  int height = 0;
  DDPIXELFORMAT format = {};
  std::vector<DWORD> raw;

  DWORD At(int x, int y) const { return raw[y * width + x]; }
  COLORREF ColourAt(int x, int y) const { return ColourFromRaw(format, At(x, y)); }
};

// False, with the pixels empty, when there is no surface or it cannot be locked.
bool ReadSurface(IDirectDrawSurface7* surface, SurfacePixels* pixels);
// The same for a surface that must be readable: a test failure when it is not.
SurfacePixels ReadSurface(IDirectDrawSurface7* surface);
DDPIXELFORMAT PixelFormatOf(IDirectDrawSurface7* surface);

// Fills a rectangle of the surface (the whole surface for null) with a raw value.
HRESULT FillSurface(IDirectDrawSurface7* surface, RECT* area, DWORD raw);

// Every channel within the tolerance: GDI and the blitters may round a colour.
::testing::AssertionResult ColourNear(COLORREF actual, COLORREF expected, int tolerance = 8);

#endif
