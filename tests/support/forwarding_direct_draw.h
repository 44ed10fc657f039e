/*
 * Hands each DirectDraw call, with its arguments unchanged, to the object in real and returns that
 * object's result. A derived class steps in by overriding a method, and may still call through to
 * the real object from there. Surfaces, clippers and palettes come back through the caller's
 * pointers without a wrapper. AddRef and Release are not defined here, so the class stays abstract
 * until a derived class supplies them.
 */
#ifndef QK_TESTS_SUPPORT_FORWARDING_DIRECT_DRAW_H
#define QK_TESTS_SUPPORT_FORWARDING_DIRECT_DRAW_H

#include <windows.h>
#include <ddraw.h>

// A DirectDraw object in front of a real one that passes every call on to it: a
// stand-in derives from it and overrides only the calls it changes. Counting
// references is left to the stand-in, which alone knows what it holds.
class ForwardingDirectDraw : public IDirectDraw7 {
 public:
  // Stores the pointer without AddRef: the real object must outlive this one unless the derived
  // class holds a reference.
  explicit ForwardingDirectDraw(IDirectDraw7* real) : real(real) {}
  virtual ~ForwardingDirectDraw() = default;

  STDMETHOD(QueryInterface)(REFIID riid, void** object) override { return real->QueryInterface(riid, object); }
  STDMETHOD(Compact)() override { return real->Compact(); }
  STDMETHOD(CreateClipper)(DWORD flags, LPDIRECTDRAWCLIPPER* clipper, IUnknown* outer) override {
    return real->CreateClipper(flags, clipper, outer);
  }
  STDMETHOD(CreatePalette)(DWORD flags, LPPALETTEENTRY entries, LPDIRECTDRAWPALETTE* palette,
                           IUnknown* outer) override {
    return real->CreatePalette(flags, entries, palette, outer);
  }
  STDMETHOD(CreateSurface)(LPDDSURFACEDESC2 description, LPDIRECTDRAWSURFACE7* surface,
                           IUnknown* outer) override {
    return real->CreateSurface(description, surface, outer);
  }
  STDMETHOD(DuplicateSurface)(LPDIRECTDRAWSURFACE7 source, LPDIRECTDRAWSURFACE7* duplicate) override {
    return real->DuplicateSurface(source, duplicate);
  }
  // The real object calls the callback directly, so neither the modes it reports nor the answer
  // that stops the enumeration passes through here.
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
  STDMETHOD(GetVerticalBlankStatus)(BOOL* inBlank) override { return real->GetVerticalBlankStatus(inBlank); }
  STDMETHOD(Initialize)(GUID* guid) override { return real->Initialize(guid); }
  STDMETHOD(RestoreDisplayMode)() override { return real->RestoreDisplayMode(); }
  // The cooperative level is kept by the real object, so there is no copy here that could fall out
  // of step.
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
  STDMETHOD(RestoreAllSurfaces)() override { return real->RestoreAllSurfaces(); }
  STDMETHOD(TestCooperativeLevel)() override { return real->TestCooperativeLevel(); }
  STDMETHOD(GetDeviceIdentifier)(LPDDDEVICEIDENTIFIER2 identifier, DWORD flags) override {
    return real->GetDeviceIdentifier(identifier, flags);
  }
  STDMETHOD(StartModeTest)(LPSIZE modes, DWORD count, DWORD flags) override { return real->StartModeTest(modes, count, flags); }
  STDMETHOD(EvaluateMode)(DWORD flags, DWORD* timeout) override { return real->EvaluateMode(flags, timeout); }

 protected:
  // Protected so that an override can do its own part and then pass the call on.
  IDirectDraw7* real;
};

#endif
