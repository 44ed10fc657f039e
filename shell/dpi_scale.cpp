/*
 * Settles the opening scale: a positive command-line value wins without any DPI being read,
 * otherwise the DPI goes through ScaleForDpi. The DPI comes from the primary monitor, then from
 * the screen's device context, then from the fixed 96.
 */
#include "shell/dpi_scale.h"

#include <windows.h>

namespace {

constexpr int normalDpi = 96;

// GetDpiForMonitor's monitor kind: the DPI the user's scaling setting gives the monitor.
constexpr int effectiveDpi = 0;
using GetDpiForMonitorFunction = HRESULT(WINAPI*)(HMONITOR, int, UINT*, UINT*);

// shcore.dll and GetDpiForMonitor only exist from Windows 8.1 on.
bool ReadMonitorDpi(HMONITOR monitor, int* dpi) {
  // Looked up at run time, because a static import would keep the program from starting where the
  // DLL or the function is absent.
  HMODULE shcore = LoadLibraryA("shcore.dll");
  if (shcore == nullptr) return false;
  auto getDpiForMonitor =
      reinterpret_cast<GetDpiForMonitorFunction>(reinterpret_cast<void*>(GetProcAddress(shcore, "GetDpiForMonitor")));
  UINT x = 0;
  UINT y = 0;
  const bool read = getDpiForMonitor != nullptr && SUCCEEDED(getDpiForMonitor(monitor, effectiveDpi, &x, &y));
  // The function pointer must not be called after this, so the query is made first.
  FreeLibrary(shcore);
  if (read) *dpi = static_cast<int>(x);
  return read;
}

}  // namespace

int OpeningMonitorDpi() {
  int dpi = 0;
  if (ReadMonitorDpi(MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY), &dpi) && dpi > 0) return dpi;
  HDC screen = GetDC(nullptr);
  dpi = screen != nullptr ? GetDeviceCaps(screen, LOGPIXELSX) : 0;
  if (screen != nullptr) ReleaseDC(nullptr, screen);
  return dpi > 0 ? dpi : normalDpi;
}

int WantedScale(int commandLineScale) {
  return commandLineScale > 0 ? commandLineScale : ScaleForDpi(OpeningMonitorDpi());
}
