#ifndef QK_TESTS_DISPLAY_SURFACE_PIXELS_H
#define QK_TESTS_DISPLAY_SURFACE_PIXELS_H

#include <windows.h>
#include <ddraw.h>
#include <gtest/gtest.h>

#include <vector>

// The raw pixels of a surface, read through a lock.
struct SurfacePixels {
  int width = 0;
  int height = 0;
  std::vector<DWORD> raw;

  DWORD At(int x, int y) const { return raw[y * width + x]; }
};

SurfacePixels ReadSurface(IDirectDrawSurface7* surface);
DDPIXELFORMAT PixelFormatOf(IDirectDrawSurface7* surface);

// Conversions between GDI colours and raw values of an RGB pixel format.
DWORD RawFromColour(const DDPIXELFORMAT& format, COLORREF colour);
COLORREF ColourFromRaw(const DDPIXELFORMAT& format, DWORD raw);
// The bits of the raw value that hold colour: the rest of the word is undefined.
DWORD ColourBits(const DDPIXELFORMAT& format, DWORD raw);

// Fills a rectangle of the surface (the whole surface for null) with a raw value.
HRESULT FillSurface(IDirectDrawSurface7* surface, RECT* area, DWORD raw);

// Every channel within the tolerance: GDI and the blitters may round a colour.
::testing::AssertionResult ColourNear(COLORREF actual, COLORREF expected, int tolerance = 8);

#endif
