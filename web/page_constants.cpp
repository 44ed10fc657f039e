// The numbers the page's script works with, handed over as JSON so that the script takes
// them from here instead of repeating them.
#include <emscripten.h>

#include <cstddef>
#include <string>

#include "game/game.h"
#include "game/high_score_record.h"
#include "game/layout.h"
#include "input/keyboard.h"
#include "platform/platform_types.h"
#include "recording/session_link.h"
#include "session/pacing.h"
#include "web/page_api.h"
#include "web/page.h"

namespace {

struct Entry {
  const char* name;
  int value;
};

// KeyboardEvent.code, by where the key is on the keyboard, to the scan code the game reads.
constexpr Entry KeyCodes[] = {
    {"ArrowLeft", DIK_LEFT}, {"ArrowRight", DIK_RIGHT}, {"ArrowUp", DIK_UP},     {"ArrowDown", DIK_DOWN},
    {"Numpad4", DIK_NUMPAD4}, {"Numpad6", DIK_NUMPAD6}, {"Numpad8", DIK_NUMPAD8}, {"Numpad2", DIK_NUMPAD2},
    {"Space", DIK_SPACE},     {"F1", DIK_F1},           {"Escape", DIK_ESCAPE},
};

// The on-screen buttons of a touch screen, each one key.
constexpr Entry TouchCodes[] = {
    {"left", DIK_LEFT}, {"right", DIK_RIGHT}, {"down", DIK_DOWN},     {"cycle", DIK_UP},
    {"drop", DIK_SPACE}, {"start", DIK_F1},   {"abandon", DIK_ESCAPE},
};

constexpr Entry Flags[] = {
    {"frameRan", FrameRan},     {"pictureChanged", PictureChanged}, {"closeRequested", CloseRequested},
    {"watchEnded", WatchEnded}, {"watchFailed", WatchFailed},
};

template <size_t N>
std::string Object(const Entry (&entries)[N]) {
  std::string text = "{";
  for (const Entry& entry : entries) {
    if (text.size() > 1) text += ',';
    text += '"';
    text += entry.name;
    text += "\":";
    text += std::to_string(entry.value);
  }
  return text + "}";
}

std::string Constants() {
  const Entry numbers[] = {
      {"pictureWidth", PictureWidth},
      {"pictureHeight", PictureHeight},
      {"cellSize", CellSize},
      {"stepMilliseconds", static_cast<int>(StepMilliseconds)},
      {"recordSize", static_cast<int>(sizeof(HighScoreRecord))},
      {"nameLimit", NameLimit},
      {"titleState", Title},
      {"gameOverState", GameOver},
      {"recordingCap", static_cast<int>(LinkRecordingCap)},
  };
  std::string text = Object(numbers);
  text.pop_back();
  return text + ",\"flags\":" + Object(Flags) + ",\"scanCodes\":" + Object(KeyCodes) +
         ",\"touchCodes\":" + Object(TouchCodes) + "}";
}

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE const char* qk_constants() {
  std::string& text = ThePage().constantsText;
  if (text.empty()) text = Constants();
  return text.c_str();
}
