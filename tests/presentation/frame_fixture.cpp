#include "tests/presentation/frame_fixture.h"

#include <ddraw.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "shell/error_box.h"

std::vector<RecordedBox> recordedBoxes;

bool operator==(const Rgb& a, const Rgb& b) {
  return a.red == b.red && a.green == b.green && a.blue == b.blue;
}

bool Near(const Rgb& a, const Rgb& b, int tolerance) {
  return std::abs(a.red - b.red) <= tolerance && std::abs(a.green - b.green) <= tolerance &&
         std::abs(a.blue - b.blue) <= tolerance;
}

Rgb FromColorRef(COLORREF colour) {
  return Rgb{GetRValue(colour), GetGValue(colour), GetBValue(colour)};
}

std::string Describe(const Rgb& colour) {
  char text[32];
  std::snprintf(text, sizeof text, "(%d, %d, %d)", colour.red, colour.green, colour.blue);
  return text;
}

namespace {

// A channel of a packed pixel, scaled to 0..255.
int Channel(uint32_t pixel, uint32_t mask) {
  if (mask == 0) return 0;
  int shift = 0;
  while (((mask >> shift) & 1) == 0) ++shift;
  const uint32_t maximum = mask >> shift;
  return static_cast<int>(((pixel & mask) >> shift) * 255 / maximum);
}

LRESULT CALLBACK PlainWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return DefWindowProcA(window, message, wParam, lParam);
}

int WINAPI RecordBox(HWND owner, LPCSTR text, LPCSTR caption, UINT type) {
  recordedBoxes.push_back(RecordedBox{owner, text ? text : "", caption ? caption : "", type});
  return IDOK;
}

}  // namespace

bool Frame::Read(IDirectDrawSurface7* surface) {
  DDSURFACEDESC2 description;
  std::memset(&description, 0, sizeof description);
  description.dwSize = sizeof description;
  if (surface == nullptr || surface->Lock(nullptr, &description, DDLOCK_WAIT, nullptr) != DD_OK) {
    return false;
  }
  width = static_cast<int>(description.dwWidth);
  height = static_cast<int>(description.dwHeight);
  pixels.assign(static_cast<size_t>(width) * height, Rgb{0, 0, 0});
  const DDPIXELFORMAT& format = description.ddpfPixelFormat;
  const int bytesPerPixel = static_cast<int>(format.dwRGBBitCount / 8);
  const auto* base = static_cast<const uint8_t*>(description.lpSurface);
  for (int y = 0; y < height; ++y) {
    const uint8_t* row = base + static_cast<ptrdiff_t>(y) * description.lPitch;
    for (int x = 0; x < width; ++x) {
      uint32_t pixel = 0;
      std::memcpy(&pixel, row + x * bytesPerPixel, bytesPerPixel);
      pixels[y * width + x] = Rgb{Channel(pixel, format.dwRBitMask),
                                  Channel(pixel, format.dwGBitMask),
                                  Channel(pixel, format.dwBBitMask)};
    }
  }
  surface->Unlock(nullptr);
  return true;
}

int Frame::Count(int left, int top, int right, int bottom, const Rgb& colour, int tolerance) const {
  int count = 0;
  for (int y = top < 0 ? 0 : top; y < bottom && y < height; ++y) {
    for (int x = left < 0 ? 0 : left; x < right && x < width; ++x) {
      if (Near(At(x, y), colour, tolerance)) ++count;
    }
  }
  return count;
}

int Frame::CountTinted(int left, int top, int right, int bottom, const Rgb& colour) const {
  const int strongest = std::max(colour.red, std::max(colour.green, colour.blue));
  int count = 0;
  for (int y = top < 0 ? 0 : top; y < bottom && y < height; ++y) {
    for (int x = left < 0 ? 0 : left; x < right && x < width; ++x) {
      const Rgb& p = At(x, y);
      const int brightest = std::max(p.red, std::max(p.green, p.blue));
      if (strongest == 0 || brightest * 4 < strongest) continue;
      const Rgb scaled{colour.red * brightest / strongest, colour.green * brightest / strongest,
                       colour.blue * brightest / strongest};
      if (Near(p, scaled, 12)) ++count;
    }
  }
  return count;
}

int Frame::CountOutside(int left, int top, int right, int bottom, const Rgb& colour) const {
  return Count(0, 0, width, height, colour) - Count(left, top, right, bottom, colour);
}

bool Frame::SaveBitmap(const std::string& path) const {
  const int rowBytes = (width * 3 + 3) & ~3;
  BITMAPFILEHEADER file{};
  BITMAPINFOHEADER info{};
  file.bfType = 0x4D42;
  file.bfOffBits = sizeof file + sizeof info;
  file.bfSize = file.bfOffBits + rowBytes * height;
  info.biSize = sizeof info;
  info.biWidth = width;
  info.biHeight = height;
  info.biPlanes = 1;
  info.biBitCount = 24;
  std::FILE* out = std::fopen(path.c_str(), "wb");
  if (out == nullptr) return false;
  std::fwrite(&file, sizeof file, 1, out);
  std::fwrite(&info, sizeof info, 1, out);
  std::vector<uint8_t> row(rowBytes, 0);
  for (int y = height - 1; y >= 0; --y) {
    for (int x = 0; x < width; ++x) {
      const Rgb& pixel = At(x, y);
      row[x * 3] = static_cast<uint8_t>(pixel.blue);
      row[x * 3 + 1] = static_cast<uint8_t>(pixel.green);
      row[x * 3 + 2] = static_cast<uint8_t>(pixel.red);
    }
    std::fwrite(row.data(), 1, row.size(), out);
  }
  return std::fclose(out) == 0;
}

HWND TestWindow(WNDPROC procedure, int clientWidth, int clientHeight) {
  static HWND window = nullptr;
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

void RecordMessageBoxes() {
  recordedBoxes.clear();
  showMessageBox = RecordBox;
}

void DumpFrame(const Frame& frame, const char* name) {
  const char* folder = std::getenv("QK_FRAME_DUMP_DIR");
  if (folder == nullptr || *folder == '\0') return;
  frame.SaveBitmap(std::string(folder) + "/" + name + ".bmp");
}
