#include "tests/link/skilled_game.h"

#include <functional>
#include <sstream>

#include "game/frame_input.h"
#include "game/game.h"
#include "game/layout.h"
#include "input/keyboard.h"
#include "platform/platform.h"
#include "recording/session_recorder.h"
#include "tests/game/fake_system.h"
#include "tests/link/skilled_player.h"

namespace {

// The recorder of a session whose keys come from a chooser instead of the device.
class ChosenKeys : public SessionRecorder {
 public:
  template <typename Choose>
  ChosenKeys(RecordingWriter& writer, Choose choose) : SessionRecorder(writer), choose(choose) {}

 protected:
  bool ReadKeyboard() override {
    choose(keyboard->snapshot);
    return true;
  }

 private:
  std::function<void(uint8_t*)> choose;
};

template <typename Choose>
std::string Record(int frames, Choose choose) {
  ScopedPlatform scope;
  InstallFakeSystem();
  fakeSystem.dialogResult = 1;
  fakeSystem.dialogName = "Kavo";
  std::ostringstream out;
  {
    RecordingWriter writer(out);
    keyboard = new Keyboard(nullptr, nullptr);
    game = new Game(nullptr, nullptr, WellOriginX, WellOriginY);
    ChosenKeys recorder(writer, choose);
    recorder.Begin();
    frameInput = &recorder;
    for (int i = 0; i < frames; ++i) MoveSprite();
    frameInput = nullptr;
    writer.Flush();
    delete game;
    game = nullptr;
    delete keyboard;
    keyboard = nullptr;
  }
  return out.str();
}

}  // namespace

std::string PlaySkilledSession(uint64_t seed, int frames) {
  SkilledPlayer player(seed);
  return Record(frames, [&player](uint8_t* snapshot) { player.NextSnapshot(*game, snapshot); });
}

std::string RestlessSession(uint64_t seed, int frames) {
  SoakRandom random(seed);
  static constexpr int playKeys[] = {DIK_LEFT, DIK_RIGHT, DIK_DOWN, DIK_UP, DIK_SPACE};
  int last = -1;
  return Record(frames, [&random, &last](uint8_t* snapshot) {
    for (int i = 0; i < 256; ++i) snapshot[i] = 0;
    int key = last;
    while (key == last) key = random.Below(6);
    last = key;
    if (key < 5) snapshot[playKeys[key]] = 0x80;
  });
}

std::string QuickGamesSession(uint64_t seed, int frames) {
  SoakRandom random(seed);
  int frame = 0;
  bool holdLeft = false;
  return Record(frames, [&](uint8_t* snapshot) {
    for (int i = 0; i < 256; ++i) snapshot[i] = 0;
    ++frame;
    if (game->state == Title && frame % 40 == 0) holdLeft = random.OneIn(3);
    if (holdLeft && game->state == Title) snapshot[DIK_LEFT] = 0x80;
    if (game->state == Title && frame % 40 == 20) snapshot[DIK_F1] = 0x80;
    if (game->state == Falling && frame % 12 == 0) snapshot[DIK_SPACE] = 0x80;
  });
}
