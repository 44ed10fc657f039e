#ifndef QK_SHELL_PROGRAM_OPTIONS_H
#define QK_SHELL_PROGRAM_OPTIONS_H

#include <string>

// What the command line asks of the program. With no options it plays exactly as it
// always has.
struct ProgramOptions {
  bool drawEveryFrame = false;  // draw and present every frame, changed or not
  int scale = 0;                // the client area is scale times the back buffer; 0: as the DPI asks
  std::string recordPath;       // --record FILE: write the game's input to FILE
  std::string watchPath;        // --watch FILE: show a recording instead of playing
};

constexpr int largestScale = 4;

// Reads argv[1] to argv[count - 1]; false with a message for the player on a bad one.
bool ParseProgramOptions(int count, const char* const* arguments, ProgramOptions* options,
                         std::string* error);

// One line per option, for the error box.
extern const char* const programUsage;

#endif
