// The native program: the game in an SDL window, with the Windows program's options.
#include <SDL.h>

#include <cstdio>
#include <string>
#include <vector>

#include "recording/session_link.h"
#include "sdl/record_folder.h"
#include "sdl/sdl_backend.h"
#include "sdl/window_shots.h"
#include "shell/program_options.h"

namespace {

int RefuseOptions(const std::string& error) {
  std::fprintf(stderr, "quorlenix-kavo: %s\n", error.c_str());
  SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Quorlenix Kavo!!", error.c_str(), nullptr);
  return 1;
}

// --shots FRAMES --out DIR and --trace FILE, for the tests, taken out before the player's
// options are read.
bool TakeShotOptions(std::vector<const char*>& arguments, TestOutputs* shots, std::string* error) {
  for (size_t i = 1; i < arguments.size();) {
    const std::string option = arguments[i];
    if (option != "--shots" && option != "--out" && option != "--trace") {
      ++i;
      continue;
    }
    if (i + 1 >= arguments.size()) {
      *error = option + " needs a value.";
      return false;
    }
    if (option == "--shots" && !ParseShotFrames(arguments[i + 1], &shots->frames)) {
      *error = "--shots needs frame numbers such as 1,20,300.";
      return false;
    }
    if (option == "--out") shots->folder = AbsolutePath(arguments[i + 1]);
    if (option == "--trace") shots->tracePath = AbsolutePath(arguments[i + 1]);
    arguments.erase(arguments.begin() + static_cast<long>(i), arguments.begin() + static_cast<long>(i) + 2);
  }
  return true;
}

}  // namespace

int main(int count, char** given) {
  std::vector<const char*> arguments(given, given + count);
  TestOutputs shots;
  ProgramOptions options;
  std::string error;
  if (!TakeShotOptions(arguments, &shots, &error) ||
      !ParseProgramOptions(static_cast<int>(arguments.size()), arguments.data(), &options, &error)) {
    return RefuseOptions(error);
  }
  // The program works in its record folder: the files named here keep their meaning.
  options.recordPath = AbsolutePath(options.recordPath);
  if (options.watchPath.find(LinkFragment) == std::string::npos) options.watchPath = AbsolutePath(options.watchPath);
  SdlBackend backend(options, shots);
  return backend.Run();
}
