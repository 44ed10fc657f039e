/*
 * Turns the text of a recorded game into 256-byte keyboard snapshots. NextFrame hands out the
 * current snapshot while repeatsLeft lasts and has ReadLine parse another line once it is zero.
 */
#include "tools/replay/replay_input.h"

#include <cstdlib>
#include <cstring>
#include <sstream>

ReplayInput::ReplayInput(std::istream& stream) : stream(stream), lineNumber(0), repeatsLeft(0), current{} {}

bool ReplayInput::NextFrame(uint8_t snapshot[256]) {
  // A comment line, or a repeat count of zero, leaves repeatsLeft at zero, so the loop reads on.
  while (repeatsLeft == 0) {
    if (!ReadLine()) return false;
  }
  --repeatsLeft;
  std::memcpy(snapshot, current, sizeof current);
  return true;
}

bool ReplayInput::ReadLine() {
  std::string line;
  if (!std::getline(stream, line)) return false;
  ++lineNumber;
  if (!line.empty() && line.back() == '\r') line.pop_back();
  if (!line.empty() && line[0] == '#') return true;

  std::istringstream words(line);
  std::string word;
  long long repeats = 1;
  // Starting from all keys up makes an empty line one frame with nothing pressed. "*3 30" gives
  // three frames with only byte 30 set to 0x80.
  std::memset(current, 0, sizeof current);
  bool first = true;
  while (words >> word) {
    bool isRepeat = first && word[0] == '*';
    const std::string digits = isRepeat ? word.substr(1) : word;
    first = false;
    char* end = nullptr;
    long long value = digits.empty() ? -1 : std::strtoll(digits.c_str(), &end, 10);
    // A lone "*" has no digits and gives -1, so the test ends before it reads through end, which
    // is still null.
    if (value < 0 || *end != '\0' || value > (isRepeat ? 100000000 : 255)) {
      errorText = "line " + std::to_string(lineNumber) + ": bad " + (isRepeat ? "repeat count" : "scan code") +
                  " \"" + word + "\"";
      return false;
    }
    if (isRepeat) {
      repeats = value;
    } else {
      current[value] = 0x80;
    }
  }
  repeatsLeft = static_cast<int>(repeats);
  return true;
}
