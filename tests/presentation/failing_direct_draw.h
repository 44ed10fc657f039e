#ifndef QK_TESTS_PRESENTATION_FAILING_DIRECT_DRAW_H
#define QK_TESTS_PRESENTATION_FAILING_DIRECT_DRAW_H

#include <windows.h>
#include <ddraw.h>

// Stands in front of a real DirectDraw object and fails chosen calls on demand;
// every other call goes through. It takes over one reference on the real object
// and gives it up when its own count reaches zero.
class FailingDirectDraw : public IDirectDraw7 {
 public:
  explicit FailingDirectDraw(IDirectDraw7* real) : real(real) {}
  virtual ~FailingDirectDraw() = default;

  // Settings: a code to fail with, or S_OK to pass the call through.
  HRESULT createPaletteResult = S_OK;
  HRESULT restoreAllSurfacesResult = S_OK;
  HRESULT primarySurfaceResult = S_OK;
  // The 30 x 30 surface (counted from 1) that fails, 0 for none.
  int failingSpriteSurface = 0;
  HRESULT spriteSurfaceResult = DDERR_OUTOFMEMORY;

  // Observations.
  int createPaletteCalls = 0;
  int restoreAllSurfacesCalls = 0;
  int spriteSurfaceCalls = 0;
  static int liveObjects;

  STDMETHOD(QueryInterface)(REFIID riid, void** object) override { return real->QueryInterface(riid, object); }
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
  STDMETHOD(Compact)() override { return real->Compact(); }
  STDMETHOD(CreateClipper)(DWORD flags, LPDIRECTDRAWCLIPPER* clipper, IUnknown* outer) override {
    return real->CreateClipper(flags, clipper, outer);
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
    if ((description->dwFlags & DDSD_WIDTH) && description->dwWidth == 30 && description->dwHeight == 30) {
      if (++spriteSurfaceCalls == failingSpriteSurface) return spriteSurfaceResult;
    }
    return real->CreateSurface(description, surface, outer);
  }
  STDMETHOD(DuplicateSurface)(LPDIRECTDRAWSURFACE7 source, LPDIRECTDRAWSURFACE7* duplicate) override {
    return real->DuplicateSurface(source, duplicate);
  }
  STDMETHOD(EnumDisplayModes)(DWORD flags, LPDDSURFACEDESC2 description, LPVOID context,
                              LPDDENUMMODESCALLBACK2 callback) override {
    return real->EnumDisplayModes(flags, description, context, callback);
  }
  STDMETHOD(EnumSurfaces)(DWORD flags, LPDDSURFACEDESC2 description, LPVOID context,
                          LPDDENUMSURFACESCALLBACK7 callback) override {
    return real->EnumSurfaces(flags, description, context, callback);
  }
  STDMETHOD(FlipToGDISurface)() override { return real->FlipToGDISurface(); }
  STDMETHOD(GetCaps)(LPDDCAPS driverCaps, LPDDCAPS helCaps) override { return real->GetCaps(driverCaps, helCaps); }
  STDMETHOD(GetDisplayMode)(LPDDSURFACEDESC2 description) override { return real->GetDisplayMode(description); }
  STDMETHOD(GetFourCCCodes)(LPDWORD count, LPDWORD codes) override { return real->GetFourCCCodes(count, codes); }
  STDMETHOD(GetGDISurface)(LPDIRECTDRAWSURFACE7* surface) override { return real->GetGDISurface(surface); }
  STDMETHOD(GetMonitorFrequency)(LPDWORD frequency) override { return real->GetMonitorFrequency(frequency); }
  STDMETHOD(GetScanLine)(LPDWORD line) override { return real->GetScanLine(line); }
  STDMETHOD(GetVerticalBlankStatus)(WINBOOL* inBlank) override { return real->GetVerticalBlankStatus(inBlank); }
  STDMETHOD(Initialize)(GUID* guid) override { return real->Initialize(guid); }
  STDMETHOD(RestoreDisplayMode)() override { return real->RestoreDisplayMode(); }
  STDMETHOD(SetCooperativeLevel)(HWND window, DWORD flags) override { return real->SetCooperativeLevel(window, flags); }
  STDMETHOD(SetDisplayMode)(DWORD width, DWORD height, DWORD bits, DWORD refresh, DWORD flags) override {
    return real->SetDisplayMode(width, height, bits, refresh, flags);
  }
  STDMETHOD(WaitForVerticalBlank)(DWORD flags, HANDLE event) override { return real->WaitForVerticalBlank(flags, event); }
  STDMETHOD(GetAvailableVidMem)(LPDDSCAPS2 caps, LPDWORD total, LPDWORD free) override {
    return real->GetAvailableVidMem(caps, total, free);
  }
  STDMETHOD(GetSurfaceFromDC)(HDC context, LPDIRECTDRAWSURFACE7* surface) override {
    return real->GetSurfaceFromDC(context, surface);
  }
  STDMETHOD(RestoreAllSurfaces)() override {
    ++restoreAllSurfacesCalls;
    if (FAILED(restoreAllSurfacesResult)) return restoreAllSurfacesResult;
    return real->RestoreAllSurfaces();
  }
  STDMETHOD(TestCooperativeLevel)() override { return real->TestCooperativeLevel(); }
  STDMETHOD(GetDeviceIdentifier)(LPDDDEVICEIDENTIFIER2 identifier, DWORD flags) override {
    return real->GetDeviceIdentifier(identifier, flags);
  }
  STDMETHOD(StartModeTest)(LPSIZE modes, DWORD count, DWORD flags) override { return real->StartModeTest(modes, count, flags); }
  STDMETHOD(EvaluateMode)(DWORD flags, DWORD* timeout) override { return real->EvaluateMode(flags, timeout); }

 private:
  IDirectDraw7* real;
  ULONG references = 1;
};

// Puts a FailingDirectDraw in front of the device's DirectDraw object, taking over
// the device's reference.
FailingDirectDraw* InterposeFailingDirectDraw(IDirectDraw7** deviceSlot);

#endif
