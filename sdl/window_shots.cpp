/*
 * Parses the list of frames to capture and writes RGBA pictures as binary PPM files. A window shot
 * is first copied from the X server into an RGBA buffer and then saved by the same PPM writer.
 */
#include "sdl/window_shots.h"

#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <vector>

bool ParseShotFrames(const std::string& text, std::set<int>* frames) {
  std::stringstream list(text);
  std::string item;
  while (std::getline(list, item, ',')) {
    char* end = nullptr;
    const long frame = std::strtol(item.c_str(), &end, 10);
    // strtol stops at the first character it cannot use, so "20x" fails on *end. On false, frames
    // may already hold earlier items: "1,x" leaves 1 in it.
    if (item.empty() || *end != '\0' || frame < 1) return false;
    frames->insert(static_cast<int>(frame));
  }
  return !frames->empty();
}

bool SavePpm(const uint8_t* rgba, int width, int height, const std::string& path) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) return false;
  std::fprintf(file, "P6\n%d %d\n255\n", width, height);
  std::vector<uint8_t> row(static_cast<size_t>(width) * 3);
  bool written = true;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      for (int c = 0; c < 3; ++c) row[x * 3 + c] = rgba[(static_cast<size_t>(y) * width + x) * 4 + c];
    }
    written = std::fwrite(row.data(), 1, row.size(), file) == row.size() && written;
  }
  // Closing writes out what is still buffered, so its failure counts too; fclose stands first so
  // that the file is closed even after a short row.
  return std::fclose(file) == 0 && written;
}

bool SaveWindowShot(SDL_Window* window, const std::string& path) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return false;
  Display* display = info.info.x11.display;
  // Makes the server finish the requests already sent on this connection before the pixels are
  // read.
  XSync(display, False);
  XWindowAttributes attributes;
  if (XGetWindowAttributes(display, info.info.x11.window, &attributes) == 0) return false;
  XImage* image = XGetImage(display, info.info.x11.window, 0, 0, static_cast<unsigned>(attributes.width),
                            static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap);
  if (image == nullptr) return false;
  std::vector<uint8_t> rgba(static_cast<size_t>(attributes.width) * attributes.height * 4);
  for (int y = 0; y < attributes.height; ++y) {
    for (int x = 0; x < attributes.width; ++x) {
      const unsigned long pixel = XGetPixel(image, x, y);
      uint8_t* out = &rgba[(static_cast<size_t>(y) * attributes.width + x) * 4];
      // The mask picks the channel and its count of trailing zeros moves it down: with red_mask
      // 0xff0000, pixel 0x123456 shifts by 16 to 0x12.
      out[0] = static_cast<uint8_t>((pixel & image->red_mask) >> __builtin_ctzl(image->red_mask));
      out[1] = static_cast<uint8_t>((pixel & image->green_mask) >> __builtin_ctzl(image->green_mask));
      out[2] = static_cast<uint8_t>((pixel & image->blue_mask) >> __builtin_ctzl(image->blue_mask));
      out[3] = 255;
    }
  }
  XDestroyImage(image);
  return SavePpm(rgba.data(), attributes.width, attributes.height, path);
}
