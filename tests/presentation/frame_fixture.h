#ifndef QK_TESTS_PRESENTATION_FRAME_FIXTURE_H
#define QK_TESTS_PRESENTATION_FRAME_FIXTURE_H

#include <windows.h>
#include <ddraw.h>

#include <cstdint>
#include <string>
#include <vector>

#include "game/layout.h"

// A colour read back from a surface, in 8 bits per channel.
struct Rgb {
  int red;
  int green;
  int blue;
};

bool operator==(const Rgb& a, const Rgb& b);
// GDI and the surface format may round a channel by a step or two.
bool Near(const Rgb& a, const Rgb& b, int tolerance = 3);
Rgb FromColorRef(COLORREF colour);
std::string Describe(const Rgb& colour);

// The pixels of a surface, read through Lock, as 8-bit RGB.
class Frame {
 public:
  bool Read(IDirectDrawSurface7* surface);
  Rgb At(int x, int y) const { return pixels[y * width + x]; }
  // How many pixels of the rectangle [left, right) x [top, bottom) are near the colour.
  int Count(int left, int top, int right, int bottom, const Rgb& colour, int tolerance = 3) const;
  int CountOutside(int left, int top, int right, int bottom, const Rgb& colour) const;
  // Text is smoothed: on black its edge pixels are the colour at part strength.
  // Counts the pixels that are the colour at some strength above a quarter.
  int CountTinted(int left, int top, int right, int bottom, const Rgb& colour) const;
  bool SaveBitmap(const std::string& path) const;

  int width = 0;
  int height = 0;
  std::vector<Rgb> pixels;
};

// The program's one top-level window for the display to bind to, made on first use
// with the given procedure and client size and kept to the end: under Wine without a
// window manager, destroying a window takes two seconds.
HWND SharedTestWindow(WNDPROC procedure = nullptr, int clientWidth = PictureWidth,
                      int clientHeight = PictureHeight);

// Message boxes are recorded instead of shown.
struct RecordedBox {
  HWND owner;
  std::string text;
  std::string caption;
  UINT type;
};
extern std::vector<RecordedBox> recordedBoxes;
void RecordMessageBoxes();

struct World;
// Composes the world's frame and draws it on the back buffer as it stands, without presenting.
void DrawGameFrame(const World& world);

// The program session's frame drawn as its frames draw it, without the display's test:
// composed and, when it differs from the picture in the window, the back buffer cleared,
// the picture drawn and shown in the window. 0, or the failure of the present.
HRESULT DisplayFrame();

// Saves the frame as NAME.bmp into the folder named by QK_FRAME_DUMP_DIR, when set,
// so that a person can look at what a test drew.
void DumpFrame(const Frame& frame, const char* name);

#endif
