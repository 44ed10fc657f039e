/*
 * Replays into a real DirectDraw window, saves the back buffer of chosen frames and, if asked,
 * logs a hash of what the window shows after each frame. Start opens the window, sets up the
 * display in the global program object and hooks the recorder into the session. OnFrame then pumps
 * messages, draws, and reads the results back, in that order. The window procedure works on the
 * same program object, so Finish has to detach the session from it and take the display down
 * before the window goes.
 */
#include "tools/replay/replay_shots.h"

#include <ddraw.h>

#include <cstdio>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "display/display_device.h"
#include "game/layout.h"
#include "game/game.h"
#include "shell/program.h"
#include "shell/window_output.h"
#include "tools/replay/replay_session.h"
#include "tools/replay/shot_bitmap.h"
#include "tools/support/tool_window.h"
#include "tools/support/window_pixels.h"

namespace {

constexpr const char* windowClassName = "QuorlenixKavoReplayShots";

LRESULT CALLBACK ShotWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  // Moves and sizes can arrive while the window is still being created, before there is a display,
  // hence the null test.
  if ((message == WM_MOVE || message == WM_SIZE) && program.display != nullptr) program.display->RefreshWindowRect();
  if (message == WM_MOVE || message == WM_SIZE || message == WM_PAINT) program.RedrawNextFrame();
  // Paints must get here too: the default handling validates the window, and without that Windows
  // would keep sending WM_PAINT.
  return DefWindowProcA(window, message, wParam, lParam);
}

HWND OpenWindow(HINSTANCE instance) {
  WNDCLASSEXA windowClass = {};
  windowClass.cbSize = sizeof windowClass;
  windowClass.lpfnWndProc = ShotWindowProc;
  windowClass.hInstance = instance;
  windowClass.hCursor = LoadCursorA(nullptr, IDC_ARROW);
  windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
  windowClass.lpszClassName = windowClassName;
  RegisterClassExA(&windowClass);

  const DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
  RECT outer = {0, 0, PictureWidth, PictureHeight};
  // This grows the rectangle outwards so that the client area keeps the picture's size. With side
  // borders of 8, left becomes -8 and right PictureWidth + 8, so the outer width is the
  // difference, PictureWidth + 16.
  AdjustWindowRectEx(&outer, style, FALSE, 0);
  HWND window = CreateWindowExA(0, windowClassName, "Quorlenix Kavo replay", style, CW_USEDEFAULT,
                                CW_USEDEFAULT, outer.right - outer.left, outer.bottom - outer.top,
                                nullptr, nullptr, instance, nullptr);
  if (window == nullptr) return nullptr;
  // In the top right corner, away from where other windows open by default, so that none
  // covers it and hides part of what it shows.
  RECT work;
  SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
  SetWindowPos(window, nullptr, work.right - (outer.right - outer.left), work.top, 0, 0,
               SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  ShowWindow(window, SW_SHOWNORMAL);
  UpdateWindow(window);
  SetForegroundWindow(window);
  return window;
}

// A channel of a packed pixel, scaled to 0..255.
uint8_t Channel(uint32_t pixel, uint32_t mask) {
  // An empty mask has no set bit, and the search below would never find one.
  if (mask == 0) return 0;
  int shift = 0;
  while (((mask >> shift) & 1) == 0) ++shift;
  // For the green mask 0x07E0 the shift is 5 and the maximum 63, so the pixel 0x0400 holds 32 and
  // gives 32 * 255 / 63 = 129.
  const uint32_t maximum = mask >> shift;
  return static_cast<uint8_t>(((pixel & mask) >> shift) * 255 / maximum);
}

// The back buffer as bottom-up BGR rows of a 24-bit bitmap.
bool ReadBackBuffer(std::vector<uint8_t>* bits, int* width, int* height) {
  IDirectDrawSurface7* surface = program.display->BackBufferSurface();
  if (surface == nullptr) return false;

  // Only 8-bit surfaces use these entries. They stay black if the primary surface has no palette.
  PALETTEENTRY palette[256] = {};
  IDirectDrawPalette* attached = nullptr;
  if (program.display->primary != nullptr && program.display->primary->GetPalette(&attached) == DD_OK) {
    attached->GetEntries(0, 0, 256, palette);
    // GetPalette added a reference, which is given back here.
    attached->Release();
  }

  DDSURFACEDESC2 description = {};
  description.dwSize = sizeof description;
  // From here to Unlock there must be no early return, or the surface would stay locked.
  if (surface->Lock(nullptr, &description, DDLOCK_WAIT | DDLOCK_READONLY, nullptr) != DD_OK) return false;
  const DDPIXELFORMAT& format = description.ddpfPixelFormat;
  const bool indexed = (format.dwFlags & DDPF_PALETTEINDEXED8) != 0;
  const int bytesPerPixel = static_cast<int>(format.dwRGBBitCount / 8);
  *width = static_cast<int>(description.dwWidth);
  *height = static_cast<int>(description.dwHeight);
  const int rowBytes = (*width * 3 + 3) & ~3;
  bits->assign(static_cast<size_t>(rowBytes) * *height, 0);
  const auto* base = static_cast<const uint8_t*>(description.lpSurface);
  for (int y = 0; y < *height; ++y) {
    // The pitch is the surface's own distance between rows and can exceed the width times the
    // pixel size.
    const uint8_t* source = base + static_cast<ptrdiff_t>(y) * description.lPitch;
    uint8_t* target = bits->data() + static_cast<size_t>(*height - 1 - y) * rowBytes;
    for (int x = 0; x < *width; ++x) {
      uint32_t pixel = 0;
      // Copies just the pixel's own bytes into the low end of a zeroed value, so 16, 24 and 32-bit
      // pixels all work, aligned or not.
      std::memcpy(&pixel, source + x * bytesPerPixel, bytesPerPixel);
      if (indexed) {
        const PALETTEENTRY& entry = palette[pixel & 0xFF];
        target[x * 3] = entry.peBlue;
        target[x * 3 + 1] = entry.peGreen;
        target[x * 3 + 2] = entry.peRed;
      } else {
        target[x * 3] = Channel(pixel, format.dwBBitMask);
        target[x * 3 + 1] = Channel(pixel, format.dwGBitMask);
        target[x * 3 + 2] = Channel(pixel, format.dwRBitMask);
      }
    }
  }
  surface->Unlock(nullptr);
  return true;
}

// FNV-1a over the colour bytes of the window's client area, as GDI reads it back.
bool HashWindow(HWND window, uint64_t* hash) {
  std::vector<uint8_t> pixels;
  if (!ReadWindowPixels(window, program.display->primary, PictureWidth, PictureHeight, &pixels)) return false;
  uint64_t value = 14695981039346656037ULL;
  for (size_t i = 0; i < pixels.size(); ++i) {
    if (i % 4 == 3) continue;  // the unused fourth byte
    // The product wraps modulo 2^64, as the hash intends.
    value = (value ^ pixels[i]) * 1099511628211ULL;
  }
  *hash = value;
  return true;
}

}  // namespace

ShotRecorder::ShotRecorder() : window(nullptr), windowLog(nullptr), started(false) {}

// Covers the paths that leave before Finish was called; after it, this second call does nothing.
ShotRecorder::~ShotRecorder() { Finish(); }

// Takes numbers from 1 to 999999 separated by commas: "12,40" gives 12 and 40, while "", "12,",
// "0" and "12;40" are refused. Order and duplicates are kept. On failure the list may already hold
// the numbers read so far.
bool ShotRecorder::ParseFrames(const char* text, std::vector<int>* frames) {
  frames->clear();
  const char* cursor = text;
  while (*cursor != '\0') {
    char* end = nullptr;
    const long value = std::strtol(cursor, &end, 10);
    // A number too large for long comes back as LONG_MAX, so the upper limit refuses it as well.
    // The limit also keeps file names at six digits.
    if (end == cursor || value <= 0 || value > 999999) return false;
    frames->push_back(static_cast<int>(value));
    cursor = end;
    if (*cursor == ',') {
      ++cursor;
      // Without this test a trailing comma would end the loop as a success.
      if (*cursor == '\0') return false;
    } else if (*cursor != '\0') {
      return false;
    }
  }
  return !frames->empty();
}

bool ShotRecorder::Start(ReplaySession& session, const std::vector<int>& chosenFrames,
                         const std::string& outputFolder, const std::string& windowLogPath, bool everyFrame) {
  frames = chosenFrames;
  saved.assign(frames.size(), false);
  folder = outputFolder.empty() ? std::string(".") : outputFolder;
  if (!frames.empty()) CreateDirectoryA(folder.c_str(), nullptr);
  SendMessageBoxesToStderr("replay");  // a replay runs unattended
  if (!windowLogPath.empty()) {
    windowLog = std::fopen(windowLogPath.c_str(), "w");
    if (windowLog == nullptr) {
      std::fprintf(stderr, "replay: cannot write %s\n", windowLogPath.c_str());
      return false;
    }
  }

  HINSTANCE instance = GetModuleHandleA(nullptr);
  window = OpenWindow(instance);
  if (window == nullptr) {
    std::fprintf(stderr, "replay: cannot open a window\n");
    return false;
  }
  program.mainWindow = window;
  program.appInstance = instance;

  // The replay feeds its world's keyboard with the recorded snapshots: the asset set opens
  // no keyboard device (assetKeyboard is null), so a window without the focus still draws.
  const HRESULT result = program.InitDirectDraw(window, instance, PictureWidth, PictureHeight);
  // Set before the result is looked at, so that Finish also takes down a display that was only
  // partly set up.
  started = true;
  if (FAILED(result)) {
    std::fprintf(stderr, "replay: InitDirectDraw failed (0x%08lX)\n", static_cast<unsigned long>(result));
    return false;
  }
  // The window's paints and moves reach the session through the shell's RedrawNextFrame.
  program.programSession = &session.session;
  session.session.picture.drawEveryFrame = everyFrame;
  session.output.target = &program.windowOutput;
  session.observer = OnFrame;
  session.observerContext = this;
  return true;
}

void ShotRecorder::OnFrame(ReplaySession& replay, void* context) {
  auto* recorder = static_cast<ShotRecorder*>(context);
  // Pumped before drawing, so that a waiting paint or move can still ask for a redraw in this
  // frame.
  PumpWindowMessages();

  replay.session.Draw(false);
  const int frame = replay.frame();
  // A frame left out keeps the last drawn picture in the back buffer.
  for (size_t i = 0; i < recorder->frames.size(); ++i) {
    if (recorder->frames[i] != frame || recorder->saved[i]) continue;
    std::vector<uint8_t> bits;
    int width = 0;
    int height = 0;
    char name[32];
    std::snprintf(name, sizeof name, "frame-%06d.bmp", frame);
    const std::string path = recorder->folder + "/" + name;
    // The back buffer is read after Draw, so it holds this frame. A failed save leaves the flag
    // false for Finish to report.
    if (ReadBackBuffer(&bits, &width, &height) && WriteShotBitmap(path, bits, width, height)) {
      recorder->saved[i] = true;
    } else {
      std::fprintf(stderr, "replay: cannot save %s\n", path.c_str());
    }
  }
  if (recorder->windowLog != nullptr) {
    uint64_t hash = 0;
    if (HashWindow(recorder->window, &hash)) {
      std::fprintf(recorder->windowLog, "%d %016llx\n", frame, static_cast<unsigned long long>(hash));
    } else {
      // An unreadable window still gets its line, so the log keeps one line per frame.
      std::fprintf(recorder->windowLog, "%d unreadable\n", frame);
    }
  }
}

// Returns false if a chosen frame is unsaved, but only on the first call after a Start that got as
// far as the display; otherwise it just closes the log and returns true.
bool ShotRecorder::Finish() {
  if (windowLog != nullptr) std::fclose(windowLog);
  windowLog = nullptr;
  if (!started) return true;
  started = false;
  program.ReleaseAssets();
  // Cleared before DestroyWindow, which sends messages to ShotWindowProc while it runs, so that no
  // redraw request reaches the session.
  program.programSession = nullptr;
  if (window != nullptr) DestroyWindow(window);
  window = nullptr;
  program.mainWindow = nullptr;
  PumpWindowMessages();

  bool complete = true;
  for (size_t i = 0; i < frames.size(); ++i) {
    if (saved[i]) continue;
    std::fprintf(stderr, "replay: frame %d was not saved\n", frames[i]);
    complete = false;
  }
  return complete;
}
