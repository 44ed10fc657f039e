#ifndef QK_SDL_WINDOW_SHOTS_H
#define QK_SDL_WINDOW_SHOTS_H

#include <SDL.h>

#include <cstdint>
#include <set>
#include <string>

// For the tests: --shots FRAMES --out DIR saves, after each chosen frame, the window's pixels
// as the X server holds them (window-NNNNNN.ppm) and the rasteriser's picture of that frame
// drawn afresh (raster-NNNNNN.ppm), so that the two can be compared; --trace FILE writes the
// trace line of every frame that ran, as the replay tool prints them, when the program ends.
struct TestOutputs {
  std::set<int> frames;
  std::string folder;
  std::string tracePath;
  bool wantShots() const { return !frames.empty() && !folder.empty(); }
};

// FRAMES as "1,20,300"; false when it is not such a list.
bool ParseShotFrames(const std::string& text, std::set<int>* frames);

// The window's client area read back from the X server; false off X11 or on failure.
bool SaveWindowShot(SDL_Window* window, const std::string& path);
// Width x height RGBA pixels as a binary PPM.
bool SavePpm(const uint8_t* rgba, int width, int height, const std::string& path);

#endif
