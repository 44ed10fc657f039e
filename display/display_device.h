#ifndef QK_DISPLAY_DISPLAY_DEVICE_H
#define QK_DISPLAY_DISPLAY_DEVICE_H

#include <windows.h>
#include <ddraw.h>

class Sprite;

// A bitmap is named by a resource id (MAKEINTRESOURCEA) or a string: a resource
// name, or failing that the path of a .bmp file.
using BitmapName = const char*;

class DisplayDevice {
 public:
  DisplayDevice();
  ~DisplayDevice();
  DisplayDevice(const DisplayDevice&) = delete;
  DisplayDevice& operator=(const DisplayDevice&) = delete;

  HRESULT CreateWindowedDisplay(HWND window, int width, int height);
  virtual HRESULT ReleaseDisplay();
  HRESULT RefreshWindowRect();
  HRESULT Present();
  HRESULT FillBackBuffer(DWORD value);
  HRESULT ApplyPalette(IDirectDrawPalette* palette);
  HRESULT LoadBitmapPalette(IDirectDrawPalette** palette, BitmapName bitmap);
  HRESULT LoadSprite(Sprite** sprite, BitmapName bitmap, int width, int height);
  HRESULT DrawSprite(DWORD x, DWORD y, Sprite* sprite, RECT* sourceRect);

  IDirectDraw7* DirectDrawObject() const { return directDraw; }
  IDirectDrawSurface7* BackBufferSurface() const { return backBuffer; }

  IDirectDraw7* directDraw;
  IDirectDrawSurface7* primary;
  IDirectDrawSurface7* backBuffer;
  HWND window;
  RECT windowRect;
  BOOL windowed;
  // The client area is this many times the back buffer; each present shows every pixel
  // of it as an exact square block.
  int scale;
  // Above scale 1: the back buffer enlarged scale times, which is presented unstretched.
  IDirectDrawSurface7* enlarged;
};

#endif
