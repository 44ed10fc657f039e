#ifndef QK_TESTS_HOSTILE_FAULT_DIRECT_DRAW_H
#define QK_TESTS_HOSTILE_FAULT_DIRECT_DRAW_H

#include <windows.h>
#include <ddraw.h>

#include <string>

#include "tests/hostile/fault_wrapper.h"
#include "tests/support/unimplemented_direct_draw.h"

// Put in place of DirectDrawCreateEx: while the fault plan is armed, the program
// gets a FaultDirectDraw in front of a real object; otherwise a real object of its own.
// Making a DirectDraw object costs Wine a sixth of a second, so the armed calls all
// share one, which must have only its own reference left whenever the program is done.
using DirectDrawCreateExFunction = HRESULT(WINAPI*)(GUID*, LPVOID*, REFIID, IUnknown*);
extern DirectDrawCreateExFunction realDirectDrawCreateEx;
HRESULT WINAPI FaultDirectDrawCreateEx(GUID* driver, LPVOID* object, REFIID interfaceId, IUnknown* outer);
// Frees the shared object; its count must reach zero.
ULONG ReleaseSharedDirectDraw();

class FaultDirectDraw : public FaultWrapper<IDirectDraw7, UnimplementedDirectDraw> {
 public:
  FaultDirectDraw(IDirectDraw7* real, ULONG referencesKept);

  STDMETHOD(SetCooperativeLevel)(HWND window, DWORD flags) override;
  STDMETHOD(CreateSurface)(LPDDSURFACEDESC2 description, LPDIRECTDRAWSURFACE7* surface, IUnknown* outer) override;
  STDMETHOD(CreateClipper)(DWORD flags, LPDIRECTDRAWCLIPPER* clipper, IUnknown* outer) override;
  STDMETHOD(CreatePalette)(DWORD flags, LPPALETTEENTRY entries, LPDIRECTDRAWPALETTE* palette, IUnknown* outer) override;
  STDMETHOD(RestoreAllSurfaces)() override;
  STDMETHOD(TestCooperativeLevel)() override;
  STDMETHOD(GetDisplayMode)(LPDDSURFACEDESC2 description) override;
  STDMETHOD(GetCaps)(LPDDCAPS driverCaps, LPDDCAPS emulationCaps) override;
};

class FaultSurface : public FaultWrapper<IDirectDrawSurface7, UnimplementedSurface> {
 public:
  FaultSurface(IDirectDrawSurface7* real, const std::string& name);

  STDMETHOD(Blt)(LPRECT destination, LPDIRECTDRAWSURFACE7 source, LPRECT sourceRect, DWORD flags, LPDDBLTFX effects) override;
  STDMETHOD(BltFast)(DWORD x, DWORD y, LPDIRECTDRAWSURFACE7 source, LPRECT sourceRect, DWORD flags) override;
  STDMETHOD(GetColorKey)(DWORD flags, LPDDCOLORKEY key) override;
  STDMETHOD(GetDC)(HDC* context) override;
  STDMETHOD(GetSurfaceDesc)(LPDDSURFACEDESC2 description) override;
  STDMETHOD(GetPixelFormat)(LPDDPIXELFORMAT format) override;
  STDMETHOD(IsLost)() override;
  STDMETHOD(Lock)(LPRECT area, LPDDSURFACEDESC2 description, DWORD flags, HANDLE event) override;
  STDMETHOD(ReleaseDC)(HDC context) override;
  STDMETHOD(Restore)() override;
  STDMETHOD(SetClipper)(LPDIRECTDRAWCLIPPER clipper) override;
  STDMETHOD(SetColorKey)(DWORD flags, LPDDCOLORKEY key) override;
  STDMETHOD(SetPalette)(LPDIRECTDRAWPALETTE palette) override;
  STDMETHOD(Unlock)(LPRECT area) override;
};

class FaultClipper : public FaultWrapper<IDirectDrawClipper, UnimplementedClipper> {
 public:
  explicit FaultClipper(IDirectDrawClipper* real);

  STDMETHOD(GetHWnd)(HWND* window) override;
  STDMETHOD(SetHWnd)(DWORD flags, HWND window) override;
};

class FaultPalette : public FaultWrapper<IDirectDrawPalette, UnimplementedPalette> {
 public:
  explicit FaultPalette(IDirectDrawPalette* real);

  STDMETHOD(GetCaps)(LPDWORD caps) override;
  STDMETHOD(GetEntries)(DWORD flags, DWORD first, DWORD count, LPPALETTEENTRY entries) override;
  STDMETHOD(SetEntries)(DWORD flags, DWORD first, DWORD count, LPPALETTEENTRY entries) override;
};

#endif
