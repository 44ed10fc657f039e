#ifndef QK_TOOLS_REPLAY_REPLAY_INPUT_H
#define QK_TOOLS_REPLAY_REPLAY_INPUT_H

#include <cstdint>
#include <istream>
#include <string>

// Reads a recorded game: one line per frame with the decimal scan codes that are down,
// "*N codes..." for N equal frames, "#" for a comment.
class ReplayInput {
 public:
  explicit ReplayInput(std::istream& stream);

  // Fills the next frame's 256-byte keyboard snapshot; false at the end of the input or
  // on a malformed line (then error() says why).
  bool NextFrame(uint8_t snapshot[256]);
  const std::string& error() const { return errorText; }

 private:
  bool ReadLine();

  std::istream& stream;
  int lineNumber;
  int repeatsLeft;
  uint8_t current[256];
  std::string errorText;
};

#endif
