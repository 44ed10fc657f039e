#ifndef QK_TESTS_DISPLAY_FAKE_DIRECT_DRAW_H
#define QK_TESTS_DISPLAY_FAKE_DIRECT_DRAW_H

#include <windows.h>
#include <ddraw.h>

#include <string>
#include <vector>

// Stand-ins for the DirectDraw objects in states that Wine does not produce on
// demand (lost memory, a busy blitter, odd pixel formats, failing calls). Every
// method answers E_NOTIMPL until a test double overrides it, and notes its name
// in the call log. The objects live on the test's stack: Release only counts.

#define QK_FAKE_METHOD(name, ...) \
  STDMETHOD(name)(__VA_ARGS__) override { return Unscripted(#name); }

class CallLog {
 public:
  void Note(const std::string& call) { calls.push_back(call); }
  int Count(const std::string& call) const;
  const std::vector<std::string>& Calls() const { return calls; }

 private:
  std::vector<std::string> calls;
};

class FakeSurface : public IDirectDrawSurface7 {
 public:
  explicit FakeSurface(CallLog* log, const char* name) : log(log), name(name) {}
  virtual ~FakeSurface() = default;

  ULONG references = 1;

  STDMETHOD(QueryInterface)(REFIID, void**) override { return E_NOINTERFACE; }
  STDMETHOD_(ULONG, AddRef)() override { return ++references; }
  STDMETHOD_(ULONG, Release)() override;

  QK_FAKE_METHOD(AddAttachedSurface, LPDIRECTDRAWSURFACE7)
  QK_FAKE_METHOD(AddOverlayDirtyRect, LPRECT)
  QK_FAKE_METHOD(Blt, LPRECT, LPDIRECTDRAWSURFACE7, LPRECT, DWORD, LPDDBLTFX)
  QK_FAKE_METHOD(BltBatch, LPDDBLTBATCH, DWORD, DWORD)
  QK_FAKE_METHOD(BltFast, DWORD, DWORD, LPDIRECTDRAWSURFACE7, LPRECT, DWORD)
  QK_FAKE_METHOD(DeleteAttachedSurface, DWORD, LPDIRECTDRAWSURFACE7)
  QK_FAKE_METHOD(EnumAttachedSurfaces, LPVOID, LPDDENUMSURFACESCALLBACK7)
  QK_FAKE_METHOD(EnumOverlayZOrders, DWORD, LPVOID, LPDDENUMSURFACESCALLBACK7)
  QK_FAKE_METHOD(Flip, LPDIRECTDRAWSURFACE7, DWORD)
  QK_FAKE_METHOD(GetAttachedSurface, LPDDSCAPS2, LPDIRECTDRAWSURFACE7*)
  QK_FAKE_METHOD(GetBltStatus, DWORD)
  QK_FAKE_METHOD(GetCaps, LPDDSCAPS2)
  QK_FAKE_METHOD(GetClipper, LPDIRECTDRAWCLIPPER*)
  QK_FAKE_METHOD(GetColorKey, DWORD, LPDDCOLORKEY)
  QK_FAKE_METHOD(GetDC, HDC*)
  QK_FAKE_METHOD(GetFlipStatus, DWORD)
  QK_FAKE_METHOD(GetOverlayPosition, LPLONG, LPLONG)
  QK_FAKE_METHOD(GetPalette, LPDIRECTDRAWPALETTE*)
  QK_FAKE_METHOD(GetPixelFormat, LPDDPIXELFORMAT)
  QK_FAKE_METHOD(GetSurfaceDesc, LPDDSURFACEDESC2)
  QK_FAKE_METHOD(Initialize, LPDIRECTDRAW, LPDDSURFACEDESC2)
  QK_FAKE_METHOD(IsLost)
  QK_FAKE_METHOD(Lock, LPRECT, LPDDSURFACEDESC2, DWORD, HANDLE)
  QK_FAKE_METHOD(ReleaseDC, HDC)
  QK_FAKE_METHOD(Restore)
  QK_FAKE_METHOD(SetClipper, LPDIRECTDRAWCLIPPER)
  QK_FAKE_METHOD(SetColorKey, DWORD, LPDDCOLORKEY)
  QK_FAKE_METHOD(SetOverlayPosition, LONG, LONG)
  QK_FAKE_METHOD(SetPalette, LPDIRECTDRAWPALETTE)
  QK_FAKE_METHOD(Unlock, LPRECT)
  QK_FAKE_METHOD(UpdateOverlay, LPRECT, LPDIRECTDRAWSURFACE7, LPRECT, DWORD, LPDDOVERLAYFX)
  QK_FAKE_METHOD(UpdateOverlayDisplay, DWORD)
  QK_FAKE_METHOD(UpdateOverlayZOrder, DWORD, LPDIRECTDRAWSURFACE7)
  QK_FAKE_METHOD(GetDDInterface, LPVOID*)
  QK_FAKE_METHOD(PageLock, DWORD)
  QK_FAKE_METHOD(PageUnlock, DWORD)
  QK_FAKE_METHOD(SetSurfaceDesc, LPDDSURFACEDESC2, DWORD)
  QK_FAKE_METHOD(SetPrivateData, REFGUID, LPVOID, DWORD, DWORD)
  QK_FAKE_METHOD(GetPrivateData, REFGUID, LPVOID, LPDWORD)
  QK_FAKE_METHOD(FreePrivateData, REFGUID)
  QK_FAKE_METHOD(GetUniquenessValue, LPDWORD)
  QK_FAKE_METHOD(ChangeUniquenessValue)
  QK_FAKE_METHOD(SetPriority, DWORD)
  QK_FAKE_METHOD(GetPriority, LPDWORD)
  QK_FAKE_METHOD(SetLOD, DWORD)
  QK_FAKE_METHOD(GetLOD, LPDWORD)

 protected:
  // Notes "<name>.<method>" in the log.
  void Note(const char* method) { log->Note(name + "." + method); }
  HRESULT Unscripted(const char* method) {
    Note(method);
    return E_NOTIMPL;
  }

 private:
  CallLog* log;
  std::string name;
};

class FakeDirectDraw : public IDirectDraw7 {
 public:
  explicit FakeDirectDraw(CallLog* log) : log(log) {}
  virtual ~FakeDirectDraw() = default;

  ULONG references = 1;

  STDMETHOD(QueryInterface)(REFIID, void**) override { return E_NOINTERFACE; }
  STDMETHOD_(ULONG, AddRef)() override { return ++references; }
  STDMETHOD_(ULONG, Release)() override;

  QK_FAKE_METHOD(Compact)
  QK_FAKE_METHOD(CreateClipper, DWORD, LPDIRECTDRAWCLIPPER*, IUnknown*)
  QK_FAKE_METHOD(CreatePalette, DWORD, LPPALETTEENTRY, LPDIRECTDRAWPALETTE*, IUnknown*)
  QK_FAKE_METHOD(CreateSurface, LPDDSURFACEDESC2, LPDIRECTDRAWSURFACE7*, IUnknown*)
  QK_FAKE_METHOD(DuplicateSurface, LPDIRECTDRAWSURFACE7, LPDIRECTDRAWSURFACE7*)
  QK_FAKE_METHOD(EnumDisplayModes, DWORD, LPDDSURFACEDESC2, LPVOID, LPDDENUMMODESCALLBACK2)
  QK_FAKE_METHOD(EnumSurfaces, DWORD, LPDDSURFACEDESC2, LPVOID, LPDDENUMSURFACESCALLBACK7)
  QK_FAKE_METHOD(FlipToGDISurface)
  QK_FAKE_METHOD(GetCaps, LPDDCAPS, LPDDCAPS)
  QK_FAKE_METHOD(GetDisplayMode, LPDDSURFACEDESC2)
  QK_FAKE_METHOD(GetFourCCCodes, LPDWORD, LPDWORD)
  QK_FAKE_METHOD(GetGDISurface, LPDIRECTDRAWSURFACE7*)
  QK_FAKE_METHOD(GetMonitorFrequency, LPDWORD)
  QK_FAKE_METHOD(GetScanLine, LPDWORD)
  QK_FAKE_METHOD(GetVerticalBlankStatus, BOOL*)
  QK_FAKE_METHOD(Initialize, GUID*)
  QK_FAKE_METHOD(RestoreDisplayMode)
  QK_FAKE_METHOD(SetCooperativeLevel, HWND, DWORD)
  QK_FAKE_METHOD(SetDisplayMode, DWORD, DWORD, DWORD, DWORD, DWORD)
  QK_FAKE_METHOD(WaitForVerticalBlank, DWORD, HANDLE)
  QK_FAKE_METHOD(GetAvailableVidMem, LPDDSCAPS2, LPDWORD, LPDWORD)
  QK_FAKE_METHOD(GetSurfaceFromDC, HDC, LPDIRECTDRAWSURFACE7*)
  QK_FAKE_METHOD(RestoreAllSurfaces)
  QK_FAKE_METHOD(TestCooperativeLevel)
  QK_FAKE_METHOD(GetDeviceIdentifier, LPDDDEVICEIDENTIFIER2, DWORD)
  QK_FAKE_METHOD(StartModeTest, LPSIZE, DWORD, DWORD)
  QK_FAKE_METHOD(EvaluateMode, DWORD, DWORD*)

 protected:
  void Note(const char* method) { log->Note(std::string("directDraw.") + method); }
  HRESULT Unscripted(const char* method) {
    Note(method);
    return E_NOTIMPL;
  }

 private:
  CallLog* log;
};

#undef QK_FAKE_METHOD

// A 32-bit RGB surface kept in a GDI DIB section, so that GDI drawing through
// GetDC and reading through Lock meet the same memory. It can be marked lost:
// then drawing fails with DDERR_SURFACELOST until Restore, which hands the memory
// back scrambled.
class MemorySurface : public FakeSurface {
 public:
  MemorySurface(CallLog* log, const char* name, int width, int height);
  ~MemorySurface() override;

  DWORD pixelFormatFlags = DDPF_RGB;
  HRESULT restoreResult = DD_OK;
  HRESULT getDCResult = DD_OK;
  HRESULT releaseDCResult = DD_OK;
  bool lost = false;
  DDCOLORKEY sourceKey = {0, 0};

  DWORD PixelAt(int x, int y) const { return bits[y * width + x]; }
  void SetPixelAt(int x, int y, DWORD raw) { bits[y * width + x] = raw; }

  STDMETHOD(GetSurfaceDesc)(LPDDSURFACEDESC2 description) override;
  STDMETHOD(Restore)() override;
  STDMETHOD(GetDC)(HDC* context) override;
  STDMETHOD(ReleaseDC)(HDC context) override;
  STDMETHOD(Lock)(LPRECT area, LPDDSURFACEDESC2 description, DWORD flags, HANDLE event) override;
  STDMETHOD(Unlock)(LPRECT area) override;
  STDMETHOD(SetColorKey)(DWORD flags, LPDDCOLORKEY key) override;
  STDMETHOD(GetColorKey)(DWORD flags, LPDDCOLORKEY key) override;

 private:
  void Describe(LPDDSURFACEDESC2 description) const;

  int width;
  int height;
  DWORD* bits = nullptr;
  HBITMAP dib = nullptr;
  HDC context = nullptr;
  HGDIOBJ previous = nullptr;
};

#endif
