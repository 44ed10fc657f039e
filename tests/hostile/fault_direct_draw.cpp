/*
 * Stands between the program and DirectDraw so that chosen calls can be made to fail. While the
 * plan is armed, FaultDirectDrawCreateEx hands out a wrapper whose create methods wrap the
 * surfaces, clippers and palettes in turn, so calls on those pass through here too. A method with
 * a fault point asks Inject first and returns a nonzero answer without reaching the real object;
 * ReleaseDC and Unlock do the real work before they ask. Wrappers passed as arguments are
 * unwrapped for the real object.
 */
#include "tests/hostile/fault_direct_draw.h"

#include "game/layout.h"

// Starts null and must hold the real function before the replacement is used, since the unarmed
// path and the first armed creation both call through it.
DirectDrawCreateExFunction realDirectDrawCreateEx = nullptr;

namespace {

IDirectDraw7* sharedDirectDraw = nullptr;

// What a failing creation answers, and what any other failing call answers.
constexpr HRESULT creationFault = DDERR_OUTOFMEMORY;
constexpr HRESULT callFault = DDERR_GENERIC;

std::string SurfaceName(const DDSURFACEDESC2& description) {
  // Tested before the size, because a primary surface is described without a width and height.
  if (description.ddsCaps.dwCaps & DDSCAPS_PRIMARYSURFACE) return "primary";
  constexpr DWORD spriteSide = CellSize;
  if (description.dwWidth == spriteSide && description.dwHeight == spriteSide) {
    // The number rises with each request of sprite size, also one that then fails: after a refused
    // sprite 2 the next request is sprite 3.
    return "sprite " + std::to_string(++faultPlan.spriteSurfaces);
  }
  return "surface " + std::to_string(description.dwWidth) + "x" + std::to_string(description.dwHeight);
}

}  // namespace

HRESULT WINAPI FaultDirectDrawCreateEx(GUID* driver, LPVOID* object, REFIID interfaceId, IUnknown* outer) {
  if (!faultPlan.armed) return realDirectDrawCreateEx(driver, object, interfaceId, outer);
  if (const HRESULT fault = faultPlan.Inject("DirectDrawCreateEx", creationFault)) {
    *object = nullptr;
    return fault;
  }
  // While no shared object exists, driver, interfaceId and outer are used to make it; later armed
  // calls get a new wrapper on the same object whatever they pass. An injected fault returns
  // earlier and leaves the shared object as it was.
  if (sharedDirectDraw == nullptr) {
    const HRESULT result =
        realDirectDrawCreateEx(driver, reinterpret_cast<void**>(&sharedDirectDraw), interfaceId, outer);
    if (FAILED(result)) return result;
  }
  // Creation left one reference, which belongs to sharedDirectDraw, so the wrapper needs its own:
  // the first call takes the count from 1 to 2. The 1 passed to the wrapper is the shared
  // reference that outlives it.
  sharedDirectDraw->AddRef();
  *object = static_cast<IDirectDraw7*>(new FaultDirectDraw(sharedDirectDraw, 1));
  return DD_OK;
}

ULONG ReleaseSharedDirectDraw() {
  if (sharedDirectDraw == nullptr) return 0;
  // A result above 0 means something still holds the object. The pointer is cleared either way, so
  // the next armed creation makes a new one.
  const ULONG left = sharedDirectDraw->Release();
  sharedDirectDraw = nullptr;
  return left;
}

FaultDirectDraw::FaultDirectDraw(IDirectDraw7* real, ULONG referencesKept)
    : FaultWrapper(real, ObjectLedger::DirectDrawRank, "directDraw", referencesKept) {}

HRESULT FaultDirectDraw::SetCooperativeLevel(HWND window, DWORD flags) {
  if (const HRESULT fault = Inject("SetCooperativeLevel", callFault)) return fault;
  return real->SetCooperativeLevel(window, flags);
}

HRESULT FaultDirectDraw::CreateSurface(LPDDSURFACEDESC2 description, LPDIRECTDRAWSURFACE7* surface, IUnknown* outer) {
  // Made before the fault point because it is part of the call's name, which keeps
  // CreateSurface(primary) distinct from CreateSurface(sprite 2). The wrapper carries the same
  // name.
  const std::string surfaceName = SurfaceName(*description);
  if (const HRESULT fault = Inject("CreateSurface(" + surfaceName + ")", creationFault)) {
    *surface = nullptr;
    return fault;
  }
  // The real surface stays in a local so that the program receives only the wrapper. CreateClipper
  // and CreatePalette do the same.
  IDirectDrawSurface7* realSurface = nullptr;
  const HRESULT result = real->CreateSurface(description, &realSurface, outer);
  if (FAILED(result)) return result;
  *surface = new FaultSurface(realSurface, surfaceName);
  return result;
}

HRESULT FaultDirectDraw::CreateClipper(DWORD flags, LPDIRECTDRAWCLIPPER* clipper, IUnknown* outer) {
  if (const HRESULT fault = Inject("CreateClipper", creationFault)) {
    *clipper = nullptr;
    return fault;
  }
  IDirectDrawClipper* realClipper = nullptr;
  const HRESULT result = real->CreateClipper(flags, &realClipper, outer);
  if (FAILED(result)) return result;
  *clipper = new FaultClipper(realClipper);
  return result;
}

HRESULT FaultDirectDraw::CreatePalette(DWORD flags, LPPALETTEENTRY entries, LPDIRECTDRAWPALETTE* palette, IUnknown* outer) {
  if (const HRESULT fault = Inject("CreatePalette", creationFault)) {
    *palette = nullptr;
    return fault;
  }
  IDirectDrawPalette* realPalette = nullptr;
  const HRESULT result = real->CreatePalette(flags, entries, &realPalette, outer);
  if (FAILED(result)) return result;
  *palette = new FaultPalette(realPalette);
  return result;
}

HRESULT FaultDirectDraw::RestoreAllSurfaces() {
  if (const HRESULT fault = Inject("RestoreAllSurfaces", callFault)) return fault;
  return real->RestoreAllSurfaces();
}

HRESULT FaultDirectDraw::TestCooperativeLevel() {
  if (const HRESULT fault = Inject("TestCooperativeLevel", callFault)) return fault;
  return real->TestCooperativeLevel();
}

// Neither this query nor GetCaps has a fault point, so the real answer comes back even while the
// plan is armed.
HRESULT FaultDirectDraw::GetDisplayMode(LPDDSURFACEDESC2 description) { return real->GetDisplayMode(description); }

HRESULT FaultDirectDraw::GetCaps(LPDDCAPS driverCaps, LPDDCAPS emulationCaps) {
  return real->GetCaps(driverCaps, emulationCaps);
}

FaultSurface::FaultSurface(IDirectDrawSurface7* real, const std::string& name)
    : FaultWrapper(real, ObjectLedger::SurfaceRank, name) {}

HRESULT FaultSurface::Blt(LPRECT destination, LPDIRECTDRAWSURFACE7 source, LPRECT sourceRect, DWORD flags,
                          LPDDBLTFX effects) {
  if (const HRESULT fault = Inject("Blt", callFault)) return fault;
  // The program's source is itself a wrapper, and the real surface can only blit from a real one.
  return real->Blt(destination, Unwrap(source), sourceRect, flags, effects);
}

HRESULT FaultSurface::BltFast(DWORD x, DWORD y, LPDIRECTDRAWSURFACE7 source, LPRECT sourceRect, DWORD flags) {
  if (const HRESULT fault = Inject("BltFast", callFault)) return fault;
  return real->BltFast(x, y, Unwrap(source), sourceRect, flags);
}

HRESULT FaultSurface::GetColorKey(DWORD flags, LPDDCOLORKEY key) { return real->GetColorKey(flags, key); }

HRESULT FaultSurface::GetDC(HDC* context) {
  if (const HRESULT fault = Inject("GetDC", callFault)) return fault;
  return real->GetDC(context);
}

HRESULT FaultSurface::GetSurfaceDesc(LPDDSURFACEDESC2 description) {
  if (const HRESULT fault = Inject("GetSurfaceDesc", callFault)) return fault;
  return real->GetSurfaceDesc(description);
}

HRESULT FaultSurface::GetPixelFormat(LPDDPIXELFORMAT format) { return real->GetPixelFormat(format); }

HRESULT FaultSurface::IsLost() { return real->IsLost(); }

HRESULT FaultSurface::Lock(LPRECT area, LPDDSURFACEDESC2 description, DWORD flags, HANDLE event) {
  if (const HRESULT fault = Inject("Lock", DDERR_SURFACEBUSY)) return fault;
  return real->Lock(area, description, flags, event);
}

// A failing hand-back still gives the context or the lock back: the program cannot
// retry it, and what stayed held would be the system's leak, not the program's.
HRESULT FaultSurface::ReleaseDC(HDC context) {
  const HRESULT result = real->ReleaseDC(context);
  const HRESULT fault = Inject("ReleaseDC", callFault);
  // An injected failure wins over the real result: if the real call gives DD_OK and callFault is
  // injected, the program sees DDERR_GENERIC although the context has already been handed back.
  return FAILED(fault) ? fault : result;
}

HRESULT FaultSurface::Unlock(LPRECT area) {
  const HRESULT result = real->Unlock(area);
  const HRESULT fault = Inject("Unlock", callFault);
  return FAILED(fault) ? fault : result;
}

HRESULT FaultSurface::Restore() {
  if (const HRESULT fault = Inject("Restore", callFault)) return fault;
  return real->Restore();
}

HRESULT FaultSurface::SetClipper(LPDIRECTDRAWCLIPPER clipper) {
  if (const HRESULT fault = Inject("SetClipper", callFault)) return fault;
  return real->SetClipper(Unwrap(clipper));
}

HRESULT FaultSurface::SetColorKey(DWORD flags, LPDDCOLORKEY key) {
  if (const HRESULT fault = Inject("SetColorKey", callFault)) return fault;
  return real->SetColorKey(flags, key);
}

HRESULT FaultSurface::SetPalette(LPDIRECTDRAWPALETTE palette) {
  if (const HRESULT fault = Inject("SetPalette", callFault)) return fault;
  return real->SetPalette(Unwrap(palette));
}

FaultClipper::FaultClipper(IDirectDrawClipper* real) : FaultWrapper(real, ObjectLedger::ClipperRank, "clipper") {}

HRESULT FaultClipper::GetHWnd(HWND* window) { return real->GetHWnd(window); }

HRESULT FaultClipper::SetHWnd(DWORD flags, HWND window) {
  if (const HRESULT fault = Inject("SetHWnd", callFault)) return fault;
  return real->SetHWnd(flags, window);
}

FaultPalette::FaultPalette(IDirectDrawPalette* real) : FaultWrapper(real, ObjectLedger::PaletteRank, "palette") {}

HRESULT FaultPalette::GetCaps(LPDWORD caps) { return real->GetCaps(caps); }

HRESULT FaultPalette::GetEntries(DWORD flags, DWORD first, DWORD count, LPPALETTEENTRY entries) {
  return real->GetEntries(flags, first, count, entries);
}

// None of the palette's own methods here asks Inject; palette faults come from CreatePalette or
// from SetPalette on a surface.
HRESULT FaultPalette::SetEntries(DWORD flags, DWORD first, DWORD count, LPPALETTEENTRY entries) {
  return real->SetEntries(flags, first, count, entries);
}
