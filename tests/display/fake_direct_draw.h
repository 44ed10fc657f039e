#ifndef QK_TESTS_DISPLAY_FAKE_DIRECT_DRAW_H
#define QK_TESTS_DISPLAY_FAKE_DIRECT_DRAW_H

#include <windows.h>
#include <ddraw.h>

#include <string>
#include <utility>
#include <vector>

#include "tests/support/unimplemented_direct_draw.h"

// Stand-ins for the DirectDraw objects in states that Wine does not produce on
// demand (lost memory, a busy blitter, odd pixel formats, failing calls). Every
// method answers E_NOTIMPL until a test double overrides it, and notes its name
// in the call log. The objects live on the test's stack: Release only counts.

class CallLog {
 public:
  void Note(const std::string& call) { calls.push_back(call); }
  int Count(const std::string& call) const;
  const std::vector<std::string>& Calls() const { return calls; }

 private:
  std::vector<std::string> calls;
};

// Notes "<name>.<method>" in the log for each call, Release included.
template <typename Unimplemented>
class LoggedFake : public Unimplemented {
 public:
  LoggedFake(CallLog* log, std::string name) : log(log), name(std::move(name)) {}

  STDMETHOD_(ULONG, Release)() override {
    Note("Release");
    return Unimplemented::Release();
  }

 protected:
  void Note(const char* method) { log->Note(name + "." + method); }
  HRESULT NotImplemented(const char* method) override {
    Note(method);
    return E_NOTIMPL;
  }

 private:
  CallLog* log;
  std::string name;
};

class FakeSurface : public LoggedFake<UnimplementedSurface> {
 public:
  using LoggedFake::LoggedFake;
};

class FakeDirectDraw : public LoggedFake<UnimplementedDirectDraw> {
 public:
  explicit FakeDirectDraw(CallLog* log) : LoggedFake(log, "directDraw") {}
};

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
