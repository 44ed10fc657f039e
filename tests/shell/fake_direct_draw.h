/*
 * Lets a test script DirectDraw failures and count the calls that follow, while real objects still
 * do the real work. Each of the two fakes wraps one real object: a few calls answer from public
 * fields that the test sets, the calls needed for recovery go through to the wrapped pointer, and
 * the rest return E_NOTIMPL. Both keep their own reference count, starting at one for the
 * reference they take over, and the Release that brings it to zero releases the real object and
 * clears the pointer. Forwarded calls use that pointer, so they belong before that last Release.
 */
#ifndef QK_TESTS_SHELL_FAKE_DIRECT_DRAW_H
#define QK_TESTS_SHELL_FAKE_DIRECT_DRAW_H

#include <windows.h>
#include <ddraw.h>

#include <functional>

// Takes the place of the display's DirectDraw object: TestCooperativeLevel answers
// as scripted, the calls that releasing and reloading the asset set make go on to the
// real object, and everything else is E_NOTIMPL. It holds the display's reference and
// hands the real object's reference back when its own count reaches zero.
class FakeDirectDraw : public IDirectDraw7 {
 public:
  // Takes over the caller's reference without an AddRef, so after wrapping the real object is to
  // be released through the fake only.
  explicit FakeDirectDraw(IDirectDraw7* real) : real(real) {}
  // Destroying the fake releases nothing, and Release does not delete the fake. The code that
  // created it therefore owns its memory and must keep it alive for as long as a display points to
  // it.
  virtual ~FakeDirectDraw() = default;

  // Stays in force for every later test of the display until it is assigned again.
  HRESULT cooperativeLevel = DD_OK;
  // Runs inside TestCooperativeLevel, which lets a test look at the program's state at that exact
  // point of a frame. An empty function is skipped.
  std::function<void()> onTestCooperativeLevel;
  int testCooperativeLevelCalls = 0;
  int restoreAllSurfacesCalls = 0;
  // One stands for the reference taken over from the real object, so a single Release with no
  // AddRef before it reaches zero.
  ULONG references = 1;
  // Null once the last reference is gone, which a test can read as proof that the real object was
  // released.
  IDirectDraw7* real;

  // Offers no interface at all, and clears the out pointer because COM callers expect null on
  // failure.
  STDMETHOD(QueryInterface)(REFIID, void** object) override {
    *object = nullptr;
    return E_NOINTERFACE;
  }
  STDMETHOD_(ULONG, AddRef)() override { return ++references; }
  // With one extra AddRef the count goes 2 to 1 and the real object is left alone; the next call
  // takes it to 0 and releases it. Clearing the pointer keeps a later AddRef and Release pair, 0
  // to 1 to 0, from releasing it twice.
  STDMETHOD_(ULONG, Release)() override {
    if (--references == 0 && real != nullptr) {
      real->Release();
      real = nullptr;
    }
    return references;
  }
  // The callback comes before the answer is read, so it may change cooperativeLevel for this same
  // call.
  STDMETHOD(TestCooperativeLevel)() override {
    ++testCooperativeLevelCalls;
    if (onTestCooperativeLevel) onTestCooperativeLevel();
    return cooperativeLevel;
  }
  // Counted before the real call, so an attempt that fails is counted as well.
  STDMETHOD(RestoreAllSurfaces)() override {
    ++restoreAllSurfacesCalls;
    return real->RestoreAllSurfaces();
  }
  // The palette handed out is the real object's own, not a fake, so real surfaces can take it.
  STDMETHOD(CreatePalette)(DWORD flags, LPPALETTEENTRY entries, LPDIRECTDRAWPALETTE* palette,
                           IUnknown* outer) override {
    return real->CreatePalette(flags, entries, palette, outer);
  }
  STDMETHOD(SetCooperativeLevel)(HWND window, DWORD flags) override {
    return real->SetCooperativeLevel(window, flags);
  }

  // The methods from here on exist because the interface declares them pure virtual, and the class
  // could not be created without them. They leave their out parameters untouched, so a caller must
  // look at the result first.
  STDMETHOD(Compact)() override { return E_NOTIMPL; }
  STDMETHOD(CreateClipper)(DWORD, LPDIRECTDRAWCLIPPER*, IUnknown*) override { return E_NOTIMPL; }
  STDMETHOD(CreateSurface)(LPDDSURFACEDESC2, LPDIRECTDRAWSURFACE7*, IUnknown*) override { return E_NOTIMPL; }
  STDMETHOD(DuplicateSurface)(LPDIRECTDRAWSURFACE7, LPDIRECTDRAWSURFACE7*) override { return E_NOTIMPL; }
  STDMETHOD(EnumDisplayModes)(DWORD, LPDDSURFACEDESC2, LPVOID, LPDDENUMMODESCALLBACK2) override {
    return E_NOTIMPL;
  }
  STDMETHOD(EnumSurfaces)(DWORD, LPDDSURFACEDESC2, LPVOID, LPDDENUMSURFACESCALLBACK7) override {
    return E_NOTIMPL;
  }
  STDMETHOD(FlipToGDISurface)() override { return E_NOTIMPL; }
  STDMETHOD(GetCaps)(LPDDCAPS, LPDDCAPS) override { return E_NOTIMPL; }
  STDMETHOD(GetDisplayMode)(LPDDSURFACEDESC2) override { return E_NOTIMPL; }
  STDMETHOD(GetFourCCCodes)(LPDWORD, LPDWORD) override { return E_NOTIMPL; }
  STDMETHOD(GetGDISurface)(LPDIRECTDRAWSURFACE7*) override { return E_NOTIMPL; }
  STDMETHOD(GetMonitorFrequency)(LPDWORD) override { return E_NOTIMPL; }
  STDMETHOD(GetScanLine)(LPDWORD) override { return E_NOTIMPL; }
  STDMETHOD(GetVerticalBlankStatus)(WINBOOL*) override { return E_NOTIMPL; }
  STDMETHOD(Initialize)(GUID*) override { return E_NOTIMPL; }
  STDMETHOD(RestoreDisplayMode)() override { return E_NOTIMPL; }
  STDMETHOD(SetDisplayMode)(DWORD, DWORD, DWORD, DWORD, DWORD) override { return E_NOTIMPL; }
  STDMETHOD(WaitForVerticalBlank)(DWORD, HANDLE) override { return E_NOTIMPL; }
  STDMETHOD(GetAvailableVidMem)(LPDDSCAPS2, LPDWORD, LPDWORD) override { return E_NOTIMPL; }
  STDMETHOD(GetSurfaceFromDC)(HDC, LPDIRECTDRAWSURFACE7*) override { return E_NOTIMPL; }
  STDMETHOD(GetDeviceIdentifier)(LPDDDEVICEIDENTIFIER2, DWORD) override { return E_NOTIMPL; }
  STDMETHOD(StartModeTest)(LPSIZE, DWORD, DWORD) override { return E_NOTIMPL; }
  STDMETHOD(EvaluateMode)(DWORD, DWORD*) override { return E_NOTIMPL; }
};

// Takes the place of the primary surface: the copy into the window (Blt) fails with
// a scripted code a given number of times, then goes through; Restore, SetPalette and
// the final Release go on to the real surface.
class FakePrimarySurface : public IDirectDrawSurface7 {
 public:
  // As with FakeDirectDraw, the caller's reference moves into the fake and no new one is added.
  explicit FakePrimarySurface(IDirectDrawSurface7* real) : real(real) {}
  virtual ~FakePrimarySurface() = default;

  // Has no effect until failuresLeft is raised above zero.
  HRESULT bltFailure = DDERR_SURFACELOST;
  // Counts down by one with each failed copy; at zero every copy reaches the real surface.
  int failuresLeft = 0;
  int restoreCalls = 0;
  ULONG references = 1;
  IDirectDrawSurface7* real;

  STDMETHOD(QueryInterface)(REFIID, void** object) override {
    *object = nullptr;
    return E_NOINTERFACE;
  }
  STDMETHOD_(ULONG, AddRef)() override { return ++references; }
  // Same rule as FakeDirectDraw::Release: the real surface is released once, when the fake's own
  // count falls to zero.
  STDMETHOD_(ULONG, Release)() override {
    if (--references == 0 && real != nullptr) {
      real->Release();
      real = nullptr;
    }
    return references;
  }
  // With failuresLeft at 1, the first call returns bltFailure and leaves the window as it was, and
  // the second one copies for real.
  STDMETHOD(Blt)(LPRECT target, LPDIRECTDRAWSURFACE7 source, LPRECT sourceRect, DWORD flags,
                 LPDDBLTFX effects) override {
    if (failuresLeft > 0) {
      --failuresLeft;
      return bltFailure;
    }
    return real->Blt(target, source, sourceRect, flags, effects);
  }
  // Does not touch failuresLeft: restoring the surface does not end a scripted run of failures,
  // only further copies use it up.
  STDMETHOD(Restore)() override {
    ++restoreCalls;
    return real->Restore();
  }
  // The palette goes on unwrapped, which fits FakeDirectDraw::CreatePalette handing out real ones.
  STDMETHOD(SetPalette)(LPDIRECTDRAWPALETTE palette) override { return real->SetPalette(palette); }

  // Required overrides again, none of which reaches the real surface.
  STDMETHOD(AddAttachedSurface)(LPDIRECTDRAWSURFACE7) override { return E_NOTIMPL; }
  STDMETHOD(AddOverlayDirtyRect)(LPRECT) override { return E_NOTIMPL; }
  STDMETHOD(BltBatch)(LPDDBLTBATCH, DWORD, DWORD) override { return E_NOTIMPL; }
  STDMETHOD(BltFast)(DWORD, DWORD, LPDIRECTDRAWSURFACE7, LPRECT, DWORD) override { return E_NOTIMPL; }
  STDMETHOD(DeleteAttachedSurface)(DWORD, LPDIRECTDRAWSURFACE7) override { return E_NOTIMPL; }
  STDMETHOD(EnumAttachedSurfaces)(LPVOID, LPDDENUMSURFACESCALLBACK7) override { return E_NOTIMPL; }
  STDMETHOD(EnumOverlayZOrders)(DWORD, LPVOID, LPDDENUMSURFACESCALLBACK7) override { return E_NOTIMPL; }
  STDMETHOD(Flip)(LPDIRECTDRAWSURFACE7, DWORD) override { return E_NOTIMPL; }
  STDMETHOD(GetAttachedSurface)(LPDDSCAPS2, LPDIRECTDRAWSURFACE7*) override { return E_NOTIMPL; }
  STDMETHOD(GetBltStatus)(DWORD) override { return E_NOTIMPL; }
  STDMETHOD(GetCaps)(LPDDSCAPS2) override { return E_NOTIMPL; }
  STDMETHOD(GetClipper)(LPDIRECTDRAWCLIPPER*) override { return E_NOTIMPL; }
  STDMETHOD(GetColorKey)(DWORD, LPDDCOLORKEY) override { return E_NOTIMPL; }
  STDMETHOD(GetDC)(HDC*) override { return E_NOTIMPL; }
  STDMETHOD(GetFlipStatus)(DWORD) override { return E_NOTIMPL; }
  STDMETHOD(GetOverlayPosition)(LPLONG, LPLONG) override { return E_NOTIMPL; }
  STDMETHOD(GetPalette)(LPDIRECTDRAWPALETTE*) override { return E_NOTIMPL; }
  STDMETHOD(GetPixelFormat)(LPDDPIXELFORMAT) override { return E_NOTIMPL; }
  STDMETHOD(GetSurfaceDesc)(LPDDSURFACEDESC2) override { return E_NOTIMPL; }
  STDMETHOD(Initialize)(LPDIRECTDRAW, LPDDSURFACEDESC2) override { return E_NOTIMPL; }
  // Not scripted here: a simulated loss shows in the result of Blt.
  STDMETHOD(IsLost)() override { return E_NOTIMPL; }
  STDMETHOD(Lock)(LPRECT, LPDDSURFACEDESC2, DWORD, HANDLE) override { return E_NOTIMPL; }
  STDMETHOD(ReleaseDC)(HDC) override { return E_NOTIMPL; }
  STDMETHOD(SetClipper)(LPDIRECTDRAWCLIPPER) override { return E_NOTIMPL; }
  STDMETHOD(SetColorKey)(DWORD, LPDDCOLORKEY) override { return E_NOTIMPL; }
  STDMETHOD(SetOverlayPosition)(LONG, LONG) override { return E_NOTIMPL; }
  STDMETHOD(Unlock)(LPRECT) override { return E_NOTIMPL; }
  STDMETHOD(UpdateOverlay)(LPRECT, LPDIRECTDRAWSURFACE7, LPRECT, DWORD, LPDDOVERLAYFX) override {
    return E_NOTIMPL;
  }
  STDMETHOD(UpdateOverlayDisplay)(DWORD) override { return E_NOTIMPL; }
  STDMETHOD(UpdateOverlayZOrder)(DWORD, LPDIRECTDRAWSURFACE7) override { return E_NOTIMPL; }
  STDMETHOD(GetDDInterface)(LPVOID*) override { return E_NOTIMPL; }
  STDMETHOD(PageLock)(DWORD) override { return E_NOTIMPL; }
  STDMETHOD(PageUnlock)(DWORD) override { return E_NOTIMPL; }
  STDMETHOD(SetSurfaceDesc)(LPDDSURFACEDESC2, DWORD) override { return E_NOTIMPL; }
  STDMETHOD(SetPrivateData)(REFGUID, LPVOID, DWORD, DWORD) override { return E_NOTIMPL; }
  STDMETHOD(GetPrivateData)(REFGUID, LPVOID, LPDWORD) override { return E_NOTIMPL; }
  STDMETHOD(FreePrivateData)(REFGUID) override { return E_NOTIMPL; }
  STDMETHOD(GetUniquenessValue)(LPDWORD) override { return E_NOTIMPL; }
  STDMETHOD(ChangeUniquenessValue)() override { return E_NOTIMPL; }
  STDMETHOD(SetPriority)(DWORD) override { return E_NOTIMPL; }
  STDMETHOD(GetPriority)(LPDWORD) override { return E_NOTIMPL; }
  STDMETHOD(SetLOD)(DWORD) override { return E_NOTIMPL; }
  STDMETHOD(GetLOD)(LPDWORD) override { return E_NOTIMPL; }
};

#endif
