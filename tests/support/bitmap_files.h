#ifndef QK_TESTS_SUPPORT_BITMAP_FILES_H
#define QK_TESTS_SUPPORT_BITMAP_FILES_H

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

// The parts of a bitmap file, made one by one so that a test can write what a loader
// might meet, lying headers included, and put together by BitmapFile.

// An info header of the size: 12 makes a core header; 40, 108 and 124 the first
// bytes of a version 5 header, in the sRGB colour space. Width, height and bit count
// are written as given.
std::vector<BYTE> BitmapInfoHeader(DWORD size, LONG width, LONG height, WORD bitCount,
                                   DWORD colourCount);
// The entries as RGBQUADs, or as RGBTRIPLEs behind a core header.
std::vector<BYTE> BitmapColourTable(const std::vector<RGBQUAD>& entries, bool coreHeader);
// A row of pixels padded to whole 32-bit words.
size_t BitmapRowBytes(int width, int bitCount);
// The rows of a picture of 1, 4, 8, 16, 24 or 32 bits per pixel, the bottom row first
// unless top-down. Below 8 bits a pixel fills its byte from the high bits down; above,
// the value's bytes stand lowest first (blue, green, red for 24 and 32 bits).
std::vector<BYTE> BitmapPixelRows(int width, int height, int bitCount, bool topDown,
                                  const std::function<DWORD(int x, int y)>& valueAt);
// The file: its header, whose size and pixel offset count what follows it, then the
// info header, the colour table and the pixels.
std::vector<BYTE> BitmapFile(const std::vector<BYTE>& infoHeader, const std::vector<BYTE>& colourTable,
                             const std::vector<BYTE>& pixels);

// A 24-bit bitmap file of the picture.
std::vector<BYTE> BuildPictureFile(int width, int height,
                                   const std::function<COLORREF(int x, int y)>& colourAt);

// Writes the bytes into the file; false when that fails.
bool WriteBytes(const std::string& path, const std::vector<BYTE>& bytes);

#endif
