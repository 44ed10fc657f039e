/*
 * Turns a DirectDraw surface into a Frame, a copy of its pixels that tests can count and compare,
 * and gives them a window, recorded message boxes and ways to draw. The copy is a snapshot:
 * drawing done after Read shows only in a new Read. The drawing helpers act on the global program
 * object, so its display, and for DisplayFrame its session, must be set up first.
 */
#include "game/world.h"
#include "presentation/composition.h"
#include "presentation/frame_picture.h"
#include "session/session.h"
#include "shell/program.h"
#include "shell/window_output.h"
#include "tests/game/test_system.h"
#include "tests/presentation/frame_fixture.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "shell/error_box.h"
#include "tests/support/bitmap_files.h"
#include "tests/support/surface_pixels.h"
#include "tests/support/test_program.h"

std::vector<RecordedBox> recordedBoxes;

bool operator==(const Rgb& a, const Rgb& b) {
  return a.red == b.red && a.green == b.green && a.blue == b.blue;
}

// Each channel is held to the tolerance by itself, limit included: with 3, 250 matches 253 but not
// 254.
bool Near(const Rgb& a, const Rgb& b, int tolerance) {
  return std::abs(a.red - b.red) <= tolerance && std::abs(a.green - b.green) <= tolerance &&
         std::abs(a.blue - b.blue) <= tolerance;
}

Rgb FromColorRef(COLORREF colour) {
  // A COLORREF is 0x00BBGGRR, so 0x0000FFFF becomes (255, 255, 0), yellow.
  return Rgb{GetRValue(colour), GetGValue(colour), GetBValue(colour)};
}

std::string Describe(const Rgb& colour) {
  char text[32];
  std::snprintf(text, sizeof text, "(%d, %d, %d)", colour.red, colour.green, colour.blue);
  return text;
}

namespace {

LRESULT CALLBACK PlainWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return DefWindowProcA(window, message, wParam, lParam);
}

int RecordBox(HWND owner, const char* text, const char* caption, unsigned type) {
  // A std::string cannot be built from a null pointer, so a null text or caption is recorded as
  // empty.
  recordedBoxes.push_back(RecordedBox{owner, text ? text : "", caption ? caption : "", type});
  // Answers as if OK had been pressed, so the caller goes on without waiting for anyone.
  return IDOK;
}

}  // namespace

bool Frame::Read(IDirectDrawSurface7* surface) {
  SurfacePixels surfacePixels;
  // A failed read returns before any member changes, so the frame keeps its earlier size and
  // pixels.
  if (!ReadSurface(surface, &surfacePixels)) return false;
  width = surfacePixels.width;
  height = surfacePixels.height;
  pixels.clear();
  pixels.reserve(surfacePixels.raw.size());
  // Row by row, because At finds a pixel at y * width + x: in a frame 4 wide, (1, 2) is entry 9.
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) pixels.push_back(FromColorRef(surfacePixels.ColourAt(x, y)));
  }
  return true;
}

int Frame::Count(int left, int top, int right, int bottom, const Rgb& colour, int tolerance) const {
  int count = 0;
  // The rectangle is clipped to the picture on all four sides, since At does not check its range;
  // an empty or reversed rectangle counts 0.
  for (int y = top < 0 ? 0 : top; y < bottom && y < height; ++y) {
    for (int x = left < 0 ? 0 : left; x < right && x < width; ++x) {
      if (Near(At(x, y), colour, tolerance)) ++count;
    }
  }
  return count;
}

int Frame::CountTinted(int left, int top, int right, int bottom, const Rgb& colour) const {
  // Scales the colour to each pixel's own brightness and compares the two. For yellow (255, 255,
  // 0) and a pixel (128, 120, 0), the scaled colour is (128, 128, 0), 8 away in green, so the
  // pixel counts.
  const int strongest = std::max(colour.red, std::max(colour.green, colour.blue));
  int count = 0;
  for (int y = top < 0 ? 0 : top; y < bottom && y < height; ++y) {
    for (int x = left < 0 ? 0 : left; x < right && x < width; ++x) {
      const Rgb& p = At(x, y);
      const int brightest = std::max(p.red, std::max(p.green, p.blue));
      // Black as the colour matches nothing, which also keeps the division below from a zero
      // divisor. For a strongest channel of 255, a pixel whose brightest is 63 is skipped (252 <
      // 255) and one with 64 is compared.
      if (strongest == 0 || brightest * 4 < strongest) continue;
      const Rgb scaled{colour.red * brightest / strongest, colour.green * brightest / strongest,
                       colour.blue * brightest / strongest};
      if (Near(p, scaled, 12)) ++count;
    }
  }
  return count;
}

int Frame::CountOutside(int left, int top, int right, int bottom, const Rgb& colour) const {
  // Count clips the rectangle, so the part subtracted is always within the whole.
  return Count(0, 0, width, height, colour) - Count(left, top, right, bottom, colour);
}

bool Frame::SaveBitmap(const std::string& path) const {
  return WriteBytes(path, BuildPictureFile(width, height, [this](int x, int y) {
                      const Rgb& pixel = At(x, y);
                      return RGB(pixel.red, pixel.green, pixel.blue);
                    }));
}

HWND SharedTestWindow(WNDPROC procedure, int clientWidth, int clientHeight) {
  static HWND window = nullptr;
  // Once the window exists, the arguments of later calls have no effect; after a failed creation
  // the next call tries again.
  if (window != nullptr) return window;
  WNDCLASSEXA windowClass{};
  windowClass.cbSize = sizeof windowClass;
  windowClass.lpfnWndProc = procedure != nullptr ? procedure : PlainWindowProc;
  windowClass.hInstance = GetModuleHandleA(nullptr);
  windowClass.hCursor = LoadCursorA(nullptr, IDC_ARROW);
  windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
  windowClass.lpszClassName = "QkPresentationTest";
  RegisterClassExA(&windowClass);
  RECT outer{0, 0, clientWidth, clientHeight};
  const DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
  // Grows the client rectangle by border and caption. Its left and top turn negative, so the
  // window's size is taken as a difference of edges.
  AdjustWindowRectEx(&outer, style, FALSE, 0);
  window = CreateWindowExA(0, "QkPresentationTest", "presentation test", style, 40, 40,
                           outer.right - outer.left, outer.bottom - outer.top, nullptr, nullptr,
                           GetModuleHandleA(nullptr), nullptr);
  if (window != nullptr) {
    ShowWindow(window, SW_SHOWNORMAL);
    UpdateWindow(window);
    SetForegroundWindow(window);
  }
  return window;
}

// The Windows system with its message boxes recorded.
TestSystem recordingBoxes;

void RecordMessageBoxes() {
  recordedBoxes.clear();
  recordingBoxes.showMessageBox = RecordBox;
  // The program keeps the address, so the recording system lives at namespace scope rather than in
  // this function.
  program.programSystem = &recordingBoxes;
}

void DrawGameFrame(const World& world) {
  FramePicture picture;
  // The counters are used as they stand; a test that wants them to move must step them before this
  // call.
  ComposeFrame(world.game, world.counters, picture);
  program.DrawPicture(picture);
}

HRESULT DisplayFrame() {
  // Cleared first, so that an earlier failure is not returned again when this call presents
  // nothing.
  program.windowOutput.presentFailure = S_OK;
  program.programSession->DrawIfChanged(false);
  return program.windowOutput.presentFailure;
}

void DumpFrame(const Frame& frame, const char* name) {
  const char* folder = std::getenv("QK_FRAME_DUMP_DIR");
  // An unset and an empty variable both turn dumping off.
  if (folder == nullptr || *folder == '\0') return;
  frame.SaveBitmap(std::string(folder) + "/" + name + ".bmp");
}
