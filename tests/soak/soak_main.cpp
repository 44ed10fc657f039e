// soak [--frames N] [--seed S]
// Plays N frames of random games through the rules and checks after every frame what
// must always hold. Exits with 1 and the state at the first broken rule.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>

#include "tests/soak/soak_run.h"

namespace {

constexpr int64_t DefaultFrames = 3000000;

// Returns 2, which keeps a bad command line apart from the 1 of a failed run.
int Usage() {
  std::fprintf(stderr, "usage: soak [--frames N] [--seed S]\n");
  return 2;
}

bool ParseNumber(const char* text, unsigned long long* value) {
  char* end = nullptr;
  *value = std::strtoull(text, &end, 10);
  // Empty text leaves end at the start, and "12x" leaves it at the x, so both are refused. The
  // minus test is needed because strtoull accepts "-5" and wraps it to a huge value.
  return end != text && *end == '\0' && text[0] != '-';
}

// The game writes its record file into the working directory: give it one of its own.
bool EnterScratchDirectory(std::filesystem::path* directory) {
  std::error_code error;
  const std::filesystem::path base = std::filesystem::temp_directory_path(error);
  if (error) return false;
  const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
  for (int attempt = 0; attempt < 100; ++attempt) {
    *directory = base / ("quorlenix-soak-" + std::to_string(stamp) + "-" + std::to_string(attempt));
    // Gives false for a directory that already exists, so only a newly made one is used. Otherwise
    // the next attempt tries another suffix, up to 100 times.
    if (std::filesystem::create_directory(*directory, error)) {
      std::filesystem::current_path(*directory, error);
      return !error;
    }
  }
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  unsigned long long frames = DefaultFrames;
  unsigned long long seed = 1;
  for (int i = 1; i < argc; ++i) {
    // A flag given last, with no value after it, fails this test and ends in Usage.
    if (std::strcmp(argv[i], "--frames") == 0 && i + 1 < argc) {
      if (!ParseNumber(argv[++i], &frames)) return Usage();
    } else if (std::strcmp(argv[i], "--seed") == 0 && i + 1 < argc) {
      if (!ParseNumber(argv[++i], &seed)) return Usage();
    } else {
      return Usage();
    }
  }

  std::error_code error;
  // Taken before the scratch directory is entered, since the working directory belongs to the
  // whole process and must be put back later.
  const std::filesystem::path home = std::filesystem::current_path(error);
  std::filesystem::path scratch;
  if (!EnterScratchDirectory(&scratch)) {
    std::fprintf(stderr, "soak: cannot make a scratch directory\n");
    return 1;
  }

  const auto start = std::chrono::steady_clock::now();
  std::string failure;
  SoakFigures figures{};
  bool passed;
  {
    SoakRun run(seed);
    passed = run.Play(static_cast<int64_t>(frames), &failure);
    // The figures are copied out because run ends with this block, while the scratch directory is
    // still there and current.
    figures = run.figures;
  }
  const std::chrono::duration<double> wall = std::chrono::steady_clock::now() - start;

  // Leaves the scratch directory before deleting it, as some systems refuse to remove the current
  // one. Errors in this clean-up do not affect the exit code.
  std::filesystem::current_path(home, error);
  std::filesystem::remove_all(scratch, error);

  if (!passed) std::fprintf(stderr, "soak: seed %llu: %s\n", seed, failure.c_str());
  // Printed after a failure as well, so the figures show how far the run came.
  std::printf(
      "soak: seed %llu, %lld frames, %lld games (%lld over, %lld abandoned), %lld restarts on a close request, "
      "%lld dialogs (%lld saved), longest chain %d, highest score %d, highest level %d, %.1f s\n",
      seed, static_cast<long long>(figures.frames), static_cast<long long>(figures.games),
      static_cast<long long>(figures.gamesOver), static_cast<long long>(figures.gamesAbandoned),
      static_cast<long long>(figures.closeRequests), static_cast<long long>(figures.dialogs),
      static_cast<long long>(figures.recordsSaved), figures.longestChain, figures.highestScore, figures.highestLevel,
      wall.count());
  return passed ? 0 : 1;
}
