#ifndef QK_TESTS_HOSTILE_FAULT_DIRECT_DRAW_H
#define QK_TESTS_HOSTILE_FAULT_DIRECT_DRAW_H

#include <windows.h>
#include <ddraw.h>

#include <string>

#include "tests/hostile/fault_wrapper.h"

// Put in place of DirectDrawCreateEx: while the fault plan is armed, the program
// gets a FaultDirectDraw in front of a real object; otherwise a real object of its own.
// Making a DirectDraw object costs Wine a sixth of a second, so the armed calls all
// share one, which must have only its own reference left whenever the program is done.
using DirectDrawCreateExFunction = HRESULT(WINAPI*)(GUID*, LPVOID*, REFIID, IUnknown*);
extern DirectDrawCreateExFunction realDirectDrawCreateEx;
HRESULT WINAPI FaultDirectDrawCreateEx(GUID* driver, LPVOID* object, REFIID interfaceId, IUnknown* outer);
// Frees the shared object; its count must reach zero.
ULONG ReleaseSharedDirectDraw();

class FaultDirectDraw : public FaultWrapper<IDirectDraw7> {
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

  QK_NOT_PASSED_ON(Compact)
  QK_NOT_PASSED_ON(DuplicateSurface, LPDIRECTDRAWSURFACE7, LPDIRECTDRAWSURFACE7*)
  QK_NOT_PASSED_ON(EnumDisplayModes, DWORD, LPDDSURFACEDESC2, LPVOID, LPDDENUMMODESCALLBACK2)
  QK_NOT_PASSED_ON(EnumSurfaces, DWORD, LPDDSURFACEDESC2, LPVOID, LPDDENUMSURFACESCALLBACK7)
  QK_NOT_PASSED_ON(FlipToGDISurface)
  QK_NOT_PASSED_ON(GetFourCCCodes, LPDWORD, LPDWORD)
  QK_NOT_PASSED_ON(GetGDISurface, LPDIRECTDRAWSURFACE7*)
  QK_NOT_PASSED_ON(GetMonitorFrequency, LPDWORD)
  QK_NOT_PASSED_ON(GetScanLine, LPDWORD)
  QK_NOT_PASSED_ON(GetVerticalBlankStatus, WINBOOL*)
  QK_NOT_PASSED_ON(Initialize, GUID*)
  QK_NOT_PASSED_ON(RestoreDisplayMode)
  QK_NOT_PASSED_ON(SetDisplayMode, DWORD, DWORD, DWORD, DWORD, DWORD)
  QK_NOT_PASSED_ON(WaitForVerticalBlank, DWORD, HANDLE)
  QK_NOT_PASSED_ON(GetAvailableVidMem, LPDDSCAPS2, LPDWORD, LPDWORD)
  QK_NOT_PASSED_ON(GetSurfaceFromDC, HDC, LPDIRECTDRAWSURFACE7*)
  QK_NOT_PASSED_ON(GetDeviceIdentifier, LPDDDEVICEIDENTIFIER2, DWORD)
  QK_NOT_PASSED_ON(StartModeTest, LPSIZE, DWORD, DWORD)
  QK_NOT_PASSED_ON(EvaluateMode, DWORD, DWORD*)
};

class FaultSurface : public FaultWrapper<IDirectDrawSurface7> {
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

  QK_NOT_PASSED_ON(AddAttachedSurface, LPDIRECTDRAWSURFACE7)
  QK_NOT_PASSED_ON(AddOverlayDirtyRect, LPRECT)
  QK_NOT_PASSED_ON(BltBatch, LPDDBLTBATCH, DWORD, DWORD)
  QK_NOT_PASSED_ON(DeleteAttachedSurface, DWORD, LPDIRECTDRAWSURFACE7)
  QK_NOT_PASSED_ON(EnumAttachedSurfaces, LPVOID, LPDDENUMSURFACESCALLBACK7)
  QK_NOT_PASSED_ON(EnumOverlayZOrders, DWORD, LPVOID, LPDDENUMSURFACESCALLBACK7)
  QK_NOT_PASSED_ON(Flip, LPDIRECTDRAWSURFACE7, DWORD)
  QK_NOT_PASSED_ON(GetAttachedSurface, LPDDSCAPS2, LPDIRECTDRAWSURFACE7*)
  QK_NOT_PASSED_ON(GetBltStatus, DWORD)
  QK_NOT_PASSED_ON(GetCaps, LPDDSCAPS2)
  QK_NOT_PASSED_ON(GetClipper, LPDIRECTDRAWCLIPPER*)
  QK_NOT_PASSED_ON(GetFlipStatus, DWORD)
  QK_NOT_PASSED_ON(GetOverlayPosition, LPLONG, LPLONG)
  QK_NOT_PASSED_ON(GetPalette, LPDIRECTDRAWPALETTE*)
  QK_NOT_PASSED_ON(Initialize, LPDIRECTDRAW, LPDDSURFACEDESC2)
  QK_NOT_PASSED_ON(SetOverlayPosition, LONG, LONG)
  QK_NOT_PASSED_ON(UpdateOverlay, LPRECT, LPDIRECTDRAWSURFACE7, LPRECT, DWORD, LPDDOVERLAYFX)
  QK_NOT_PASSED_ON(UpdateOverlayDisplay, DWORD)
  QK_NOT_PASSED_ON(UpdateOverlayZOrder, DWORD, LPDIRECTDRAWSURFACE7)
  QK_NOT_PASSED_ON(GetDDInterface, LPVOID*)
  QK_NOT_PASSED_ON(PageLock, DWORD)
  QK_NOT_PASSED_ON(PageUnlock, DWORD)
  QK_NOT_PASSED_ON(SetSurfaceDesc, LPDDSURFACEDESC2, DWORD)
  QK_NOT_PASSED_ON(SetPrivateData, REFGUID, LPVOID, DWORD, DWORD)
  QK_NOT_PASSED_ON(GetPrivateData, REFGUID, LPVOID, LPDWORD)
  QK_NOT_PASSED_ON(FreePrivateData, REFGUID)
  QK_NOT_PASSED_ON(GetUniquenessValue, LPDWORD)
  QK_NOT_PASSED_ON(ChangeUniquenessValue)
  QK_NOT_PASSED_ON(SetPriority, DWORD)
  QK_NOT_PASSED_ON(GetPriority, LPDWORD)
  QK_NOT_PASSED_ON(SetLOD, DWORD)
  QK_NOT_PASSED_ON(GetLOD, LPDWORD)
};

class FaultClipper : public FaultWrapper<IDirectDrawClipper> {
 public:
  explicit FaultClipper(IDirectDrawClipper* real);

  STDMETHOD(GetHWnd)(HWND* window) override;
  STDMETHOD(SetHWnd)(DWORD flags, HWND window) override;

  QK_NOT_PASSED_ON(GetClipList, LPRECT, LPRGNDATA, LPDWORD)
  QK_NOT_PASSED_ON(Initialize, LPDIRECTDRAW, DWORD)
  QK_NOT_PASSED_ON(IsClipListChanged, WINBOOL*)
  QK_NOT_PASSED_ON(SetClipList, LPRGNDATA, DWORD)
};

class FaultPalette : public FaultWrapper<IDirectDrawPalette> {
 public:
  explicit FaultPalette(IDirectDrawPalette* real);

  STDMETHOD(GetCaps)(LPDWORD caps) override;
  STDMETHOD(GetEntries)(DWORD flags, DWORD first, DWORD count, LPPALETTEENTRY entries) override;
  STDMETHOD(SetEntries)(DWORD flags, DWORD first, DWORD count, LPPALETTEENTRY entries) override;

  QK_NOT_PASSED_ON(Initialize, LPDIRECTDRAW, DWORD, LPPALETTEENTRY)
};

#endif
