/*
 * Turns the command line into a ProgramOptions, or into a message that ends with the usage text.
 * Arguments are gathered in a local copy that is handed over only once all of them have passed, so
 * a failed parse leaves the caller's options as they were. A repeated option overwrites its
 * earlier value.
 */
#include "shell/program_options.h"

#include <cstdlib>
#include <cstring>

const char* const programUsage =
    "QuorlenixKavo.exe [options]\n"
    "  --record FILE        write this session's games to FILE\n"
    "  --watch FILE         show the games recorded in FILE\n"
    "  --scale N            window N times the normal size (1 to 4; without it, as the\n"
    "                       screen's DPI asks)\n"
    "  --draw-every-frame   draw every frame, changed or not";

namespace {

// Returns false in every case, so that the parser can set the message and leave in one statement.
bool Fail(std::string* error, const std::string& text) {
  *error = text + "\n\n" + programUsage;
  return false;
}

}  // namespace

bool ParseProgramOptions(int count, const char* const* arguments, ProgramOptions* options,
                         std::string* error) {
  ProgramOptions parsed;
  for (int i = 1; i < count; ++i) {
    const std::string option = arguments[i];
    const bool hasValue = i + 1 < count;
    if (option == "--draw-every-frame") {
      parsed.drawEveryFrame = true;
    } else if (option == "--record" || option == "--watch") {
      // An empty name is refused because an empty path later means that the option was not given.
      if (!hasValue || arguments[i + 1][0] == '\0') return Fail(error, option + " needs a file name.");
      (option == "--record" ? parsed.recordPath : parsed.watchPath) = arguments[++i];
    } else if (option == "--scale") {
      if (!hasValue) return Fail(error, "--scale needs a number from 1 to 4.");
      const char* text = arguments[++i];
      char* end = nullptr;
      const long value = std::strtol(text, &end, 10);
      // Refuses text with no digits, trailing characters as in "2x", and values out of range; a
      // number too big for long comes back as the largest long and fails the range test too.
      if (end == text || *end != '\0' || value < 1 || value > largestScale) {
        return Fail(error, "--scale needs a number from 1 to 4, not \"" + std::string(text) + "\".");
      }
      parsed.scale = static_cast<int>(value);
    } else {
      return Fail(error, "Unknown option \"" + option + "\".");
    }
  }
  if (!parsed.recordPath.empty() && !parsed.watchPath.empty()) {
    return Fail(error, "--record and --watch cannot be used together.");
  }
  *options = parsed;
  return true;
}
