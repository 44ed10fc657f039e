/*
 * Plays the game for a given number of frames with keys picked by a function, and returns the
 * session's recording as text. Record sets up a fake system, a world and a recorder, then calls
 * MoveSprite once a frame; whenever the recorder reads the keyboard, the function fills the
 * snapshot. The public functions differ in that function alone, and draw its choices from their
 * seed.
 */
#include "tests/link/skilled_game.h"

#include <functional>
#include <sstream>

#include "game/frame_input.h"
#include "game/game.h"
#include "game/layout.h"
#include "game/world.h"
#include "input/keyboard.h"
#include "tests/game/test_system.h"
#include "recording/session_recorder.h"
#include "tests/game/fake_system.h"
#include "tests/link/skilled_player.h"

namespace {

// The recorder of a session whose keys come from a chooser, which sees the game, instead
// of the device.
class ChosenKeys : public SessionRecorder {
 public:
  template <typename Choose>
  ChosenKeys(RecordingWriter& writer, const Game& game, Choose choose)
      : SessionRecorder(writer), game(game), choose(choose) {}

 protected:
  bool ReadKeyboard(Keyboard& keyboard, System&) override {
    choose(game, keyboard.snapshot);
    return true;
  }

 private:
  // A reference, so the game must outlive the recorder; Record declares the world first for that
  // reason.
  const Game& game;
  std::function<void(const Game&, uint8_t*)> choose;
};

template <typename Choose>
std::string Record(int frames, Choose choose) {
  TestSystem system;
  InstallFakeSystem(system);
  fakeSystem.dialogResult = 1;
  fakeSystem.dialogName = "Kavo";
  std::ostringstream out;
  {
    RecordingWriter writer(out);
    World world(nullptr, nullptr, WellOriginX, WellOriginY);
    ChosenKeys recorder(writer, world.game, choose);
    recorder.Begin(world.game);
    for (int i = 0; i < frames; ++i) MoveSprite(world, &recorder, system);
    writer.Flush();
  }
  return out.str();
}

}  // namespace

std::string PlaySkilledSession(uint64_t seed, int frames) {
  SkilledPlayer player(seed);
  return Record(frames, [&player](const Game& game, uint8_t* snapshot) { player.NextSnapshot(game, snapshot); });
}

std::string RestlessSession(uint64_t seed, int frames) {
  SoakRandom random(seed);
  static constexpr int playKeys[] = {DIK_LEFT, DIK_RIGHT, DIK_DOWN, DIK_UP, DIK_SPACE};
  // Matches no draw, so the first frame may take any of the 6 choices. Choice 5 presses nothing;
  // as no choice repeats at once, no two neighbouring frames fold.
  int last = -1;
  return Record(frames, [&random, &last](const Game&, uint8_t* snapshot) {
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
  return Record(frames, [&](const Game& game, uint8_t* snapshot) {
    for (int i = 0; i < 256; ++i) snapshot[i] = 0;
    ++frame;
    // Drawn again only every 40th frame on the title, 20 frames before F1 is pressed, so Left is
    // steady around the start.
    if (game.state == Title && frame % 40 == 0) holdLeft = random.OneIn(3);
    if (holdLeft && game.state == Title) snapshot[DIK_LEFT] = 0x80;
    if (game.state == Title && frame % 40 == 20) snapshot[DIK_F1] = 0x80;
    if (game.state == Falling && frame % 12 == 0) snapshot[DIK_SPACE] = 0x80;
  });
}
