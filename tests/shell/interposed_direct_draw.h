#ifndef QK_TESTS_SHELL_INTERPOSED_DIRECT_DRAW_H
#define QK_TESTS_SHELL_INTERPOSED_DIRECT_DRAW_H

#include <windows.h>
#include <ddraw.h>

#include <functional>

#include "tests/support/unimplemented_direct_draw.h"

// Stand in front of the real objects of a running display, where the display tests'
// fakes (tests/display/fake_direct_draw.h) have nothing behind them.

// Takes the place of one of the display's objects and holds the display's
// reference: it hands the real object's reference back when its own count
// reaches zero, so a test can see that the display let go of it.
template <typename Unimplemented, typename Interface>
class Interposed : public Unimplemented {
 public:
  explicit Interposed(Interface* real) : real(real) {}

  Interface* real;

  STDMETHOD_(ULONG, Release)() override {
    if (--this->references == 0 && real != nullptr) {
      real->Release();
      real = nullptr;
    }
    return this->references;
  }
};

// Takes the place of the display's DirectDraw object: TestCooperativeLevel answers
// as scripted, the calls that releasing and reloading the asset set make go on to the
// real object, and everything else is E_NOTIMPL.
class InterposedDirectDraw : public Interposed<UnimplementedDirectDraw, IDirectDraw7> {
 public:
  using Interposed::Interposed;

  HRESULT cooperativeLevel = DD_OK;
  std::function<void()> onTestCooperativeLevel;
  int testCooperativeLevelCalls = 0;
  int restoreAllSurfacesCalls = 0;

  STDMETHOD(TestCooperativeLevel)() override {
    ++testCooperativeLevelCalls;
    if (onTestCooperativeLevel) onTestCooperativeLevel();
    return cooperativeLevel;
  }
  STDMETHOD(RestoreAllSurfaces)() override {
    ++restoreAllSurfacesCalls;
    return real->RestoreAllSurfaces();
  }
  STDMETHOD(CreatePalette)(DWORD flags, LPPALETTEENTRY entries, LPDIRECTDRAWPALETTE* palette,
                           IUnknown* outer) override {
    return real->CreatePalette(flags, entries, palette, outer);
  }
  STDMETHOD(SetCooperativeLevel)(HWND window, DWORD flags) override {
    return real->SetCooperativeLevel(window, flags);
  }
};

// Takes the place of the primary surface: the copy into the window (Blt) fails with
// a scripted code a given number of times, then goes through; IsLost answers as
// scripted until the surface is restored; Restore, SetPalette and the final Release go
// on to the real surface.
class InterposedPrimarySurface : public Interposed<UnimplementedSurface, IDirectDrawSurface7> {
 public:
  using Interposed::Interposed;

  HRESULT bltFailure = DDERR_SURFACELOST;
  int failuresLeft = 0;
  int restoreCalls = 0;
  int bltCalls = 0;
  HRESULT lost = DD_OK;

  STDMETHOD(Blt)(LPRECT target, LPDIRECTDRAWSURFACE7 source, LPRECT sourceRect, DWORD flags,
                 LPDDBLTFX effects) override {
    ++bltCalls;
    if (failuresLeft > 0) {
      --failuresLeft;
      return bltFailure;
    }
    return real->Blt(target, source, sourceRect, flags, effects);
  }
  STDMETHOD(Restore)() override {
    ++restoreCalls;
    lost = DD_OK;
    return real->Restore();
  }
  STDMETHOD(IsLost)() override { return lost; }
  STDMETHOD(SetPalette)(LPDIRECTDRAWPALETTE palette) override { return real->SetPalette(palette); }
};

#endif
