/*
 * Adds up a recording's frames line by line from the text, stopping as soon as the cap is passed.
 */
#include "server/frame_count.h"

namespace {

long long LineFrames(const std::string& text, size_t begin, size_t end) {
  if (begin < end && text[begin] == '#') return 0;
  if (begin >= end || text[begin] != '*') return 1;
  long long frames = 0;
  for (size_t i = begin + 1; i < end && text[i] >= '0' && text[i] <= '9'; ++i) {
    frames = frames * 10 + (text[i] - '0');
    if (frames > 1000000000000LL) break;  // far past any cap, and no overflow
  }
  // A bare "*" and "*0" still count as one frame.
  return frames > 0 ? frames : 1;
}

}  // namespace

bool ExceedsFrames(const std::string& text, long long cap) {
  long long frames = 0;
  size_t begin = 0;
  while (begin < text.size()) {
    size_t end = text.find('\n', begin);
    if (end == std::string::npos) end = text.size();
    frames += LineFrames(text, begin, end);
    // Leaving here keeps the sum from passing the cap by more than one line's count.
    if (frames > cap) return true;
    begin = end + 1;
  }
  return false;
}
