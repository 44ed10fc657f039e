#include "session/game_cut.h"

#include <sstream>

#include "game/game_span.h"

#include "recording/player_name.h"
#include "recording/recording_reader.h"
#include "recording/recording_writer.h"
#include "recording/world_replay.h"

namespace {

struct Cut {
  int first;  // the first frame in it, counted from 0
  int last;
  HighScoreRecord best;
};

bool KeysAtRest(const Keyboard& keys) {
  for (int key = 0; key < 256; ++key) {
    if (keys.GetState(key) != Up) return false;
  }
  return true;
}

// The session played on a world of its own, out of reach of the player's record, clock and
// window.
bool FindLastGame(const std::string& session, Cut* cut) {
  WorldReplay replay(session);
  const Cut whole{0, 0, replay.world().game.bestRecord};
  Cut rest = whole;  // where a cut of the next game may begin
  Cut current = whole;
  bool found = false;
  for (int frame = 0;; ++frame) {
    const GameState before = replay.world().game.state;
    const int clearTickBefore = replay.world().game.clearTick;
    if (!replay.Step()) break;
    const World& world = replay.world();
    const GameState after = world.game.state;
    const GameEdge edge = EdgeOfFrame(before, after);
    if (edge == GameEdge::started) current = clearTickBefore == 0 ? rest : whole;
    if (edge == GameEdge::finished) {
      *cut = Cut{current.first, frame, current.best};
      found = true;
    }
    if (after != Title) {
      rest = whole;
    } else if (KeysAtRest(world.keyboard)) {
      rest = Cut{frame + 1, 0, world.game.bestRecord};
    }
  }
  return found && replay.error().empty();
}

}  // namespace

bool CutLastGame(const std::string& session, std::string* cutGame) {
  Cut cut{};
  if (!FindLastGame(session, &cut)) return false;
  std::istringstream stream(session);
  RecordingReader reader(stream);
  reader.ReadHeader();
  std::ostringstream out;
  RecordingWriter writer(out);
  writer.WriteHeader(cut.best);
  // The game keeps the name of the one who played it, so that its link does too.
  const std::string player = CarriedPlayerName(session);
  if (!player.empty()) writer.AddPlayerName(player);
  RecordedFrame frame;
  for (int index = 0; index <= cut.last && reader.NextFrame(&frame); ++index) {
    if (index < cut.first) continue;
    if (frame.startCommand) writer.AddStartCommand();
    if (frame.keysRead) {
      writer.AddFrame(frame.snapshot);
    } else {
      writer.AddUnreadFrame();
    }
    if (frame.answersDialog) writer.AddDialogAnswer(frame.dialog);
  }
  writer.Flush();
  *cutGame = out.str();
  return true;
}
