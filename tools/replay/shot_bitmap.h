#ifndef QK_TOOLS_REPLAY_SHOT_BITMAP_H
#define QK_TOOLS_REPLAY_SHOT_BITMAP_H

#include <cstdint>
#include <string>
#include <vector>

// A shot as a 24-bit bitmap file: rows holds the picture's BGR rows bottom first, each
// padded to four bytes, as the file keeps them. False when the file cannot be written.
bool WriteShotBitmap(const std::string& path, const std::vector<uint8_t>& rows, int width, int height);

#endif
