#include "server/game_verifier.h"

#include <openssl/evp.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>
#include <sstream>

#include "game/game.h"
#include "game/game_span.h"
#include "game/world.h"
#include "game/high_score_record.h"
#include "game/layout.h"
#include "input/keyboard.h"
#include "recording/recording_format.h"
#include "recording/recording_reader.h"
#include "recording/recording_writer.h"
#include "recording/watch_rule.h"
#include "recording/world_replay.h"

namespace {

// Names the identity's form, so that a later form can never collide with this one.
constexpr const char* IdentityForm = "quorlenix-kavo game 2: states from its start";

class Sha256 {
 public:
  Sha256() : context(EVP_MD_CTX_new()) { EVP_DigestInit_ex(context.get(), EVP_sha256(), nullptr); }
  void Add(const void* bytes, size_t size) { EVP_DigestUpdate(context.get(), bytes, size); }
  std::string HexDigest() {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    EVP_DigestFinal_ex(context.get(), digest, &size);
    static const char digits[] = "0123456789abcdef";
    std::string hex;
    for (unsigned int i = 0; i < size; ++i) {
      hex += digits[digest[i] >> 4];
      hex += digits[digest[i] & 15];
    }
    return hex;
  }

 private:
  struct Free {
    void operator()(EVP_MD_CTX* c) const { EVP_MD_CTX_free(c); }
  };
  std::unique_ptr<EVP_MD_CTX, Free> context;
};

GameStart CaptureStart(const Game& game, const Keyboard& keys, bool byCommand) {
  GameStart start;
  for (int key = 0; key < 256; ++key) {
    start.keyStates[key] = static_cast<uint8_t>(keys.states[key]);
    start.holdResidues[key] =
        keys.states[key] == Held ? static_cast<uint8_t>(keys.holdCounts[key] % KeyRepeatInterval) : 0;
  }
  start.clearTick = game.clearTick;
  start.fallCounter = game.fallCounter;
  start.startedByCommand = byCommand;
  return start;
}

// Notes, frame by frame, where each game of a session starts and ends (as the rules tell
// it), its identity and its figures.
class GameTracker final : public ReplayHook {
 public:
  GameTracker(Verification& result, const std::function<bool()>& keepGoing)
      : result(result), keepGoing(keepGoing) {}

  bool BeforeFrame(const World& world) override {
    if (keepGoing && !keepGoing()) return false;
    stateBefore = world.game.state;
    return true;
  }
  void StartGiven(const World& world, const RecordedFrame&) override {
    ++result.frames;
    // A start command's game starts with the keyboard as the frame before left it.
    startedByCommand = stateBefore == Title && world.game.state != Title;
    if (startedByCommand) start = CaptureStart(world.game, world.keyboard, true);
  }
  void Stepped(const World& world, const RecordedFrame&, const DialogAnswer* answer) override {
    const GameEdge edge = EdgeOfFrame(stateBefore, world.game.state);
    if (edge == GameEdge::started) {
      // F1 on the title: the keyboard as this frame left it.
      Begin(startedByCommand ? start : CaptureStart(world.game, world.keyboard, false));
    }
    if (!playing) return;
    AddState(world.game);
    if (answer != nullptr && answer->result == 1) {
      current.named = true;
      current.dialogName = answer->name;
    }
    if (edge == GameEdge::finished) Finish(world.game);
    if (edge == GameEdge::finished || edge == GameEdge::abandoned) playing = false;
  }

 private:
  void Begin(const GameStart& gameStart) {
    current = VerifiedGame{};
    current.start = gameStart;
    current.startFrame = result.frames;
    hash = std::make_unique<Sha256>();
    hash->Add(IdentityForm, std::strlen(IdentityForm));
    playing = true;
  }

  // The frame's number counted from the game's start, and what the frame left of the game:
  // the well only in the frames that change it, a byte saying which.
  void AddState(const Game& game) {
    EncodeGameState(game, &state);
    const bool wellChanged = result.frames == current.startFrame || state.wellSize != lastWell.size() ||
                             std::memcmp(state.well, lastWell.data(), state.wellSize) != 0;
    uint8_t lead[5];
    const uint32_t number = static_cast<uint32_t>(result.frames - current.startFrame);
    for (int i = 0; i < 4; ++i) lead[i] = static_cast<uint8_t>(number >> (8 * i));
    lead[4] = wellChanged ? 1 : 0;
    hash->Add(lead, sizeof lead);
    hash->Add(state.play, state.playSize);
    if (wellChanged) {
      hash->Add(state.well, state.wellSize);
      lastWell.assign(state.well, state.well + state.wellSize);
    }
  }

  void Finish(const Game& game) {
    current.score = game.score;
    current.level = game.level;
    current.longestChain = game.maxChain;
    current.endFrame = result.frames;
    current.identity = hash->HexDigest();
    result.games.push_back(current);
  }

  Verification& result;
  const std::function<bool()>& keepGoing;
  GameState stateBefore = Title;
  bool startedByCommand = false;
  GameStart start;
  bool playing = false;
  VerifiedGame current;
  std::unique_ptr<Sha256> hash;
  GameStateBytes state;
  std::vector<uint8_t> lastWell;
};

// On a world of its own: any number of replays run at once, each on a thread of its own. The
// replay refuses what a watch refuses, so that every entry can be watched.
Verification Replay(const std::string& text, long long frameCap, const std::function<bool()>& keepGoing) {
  Verification result;
  std::string lineError;
  switch (CheckWatchable(text, &lineError, frameCap)) {
    case WatchVerdict::watchable: break;
    case WatchVerdict::notARecording:
      result.error = std::string("line 1: not a recording: its first line is not \"") + RecordingFormatLine + "\"";
      return result;
    case WatchVerdict::malformed:
      result.error = lineError;
      return result;
  }
  WorldReplay replay(text);
  replay.LimitFrames(frameCap);
  GameTracker tracker(result, keepGoing);
  replay.SetHook(&tracker);
  while (replay.Step()) {
  }
  result.stopped = replay.stopped();
  result.error = result.stopped ? "the replay was stopped before the recording's end" : replay.error();
  return result;
}

bool SameGame(const VerifiedGame& a, const VerifiedGame& b) {
  return a.identity == b.identity && a.score == b.score && a.level == b.level && a.longestChain == b.longestChain &&
         a.endFrame - a.startFrame == b.endFrame - b.startFrame;
}

// Title frames after which the keyboard tracker is as start says, or false when title
// frames cannot make it so without starting a game early or closing.
bool LeadIn(const GameStart& start, std::vector<std::array<uint8_t, 256>>* frames) {
  if (start.clearTick != 0 || start.fallCounter != 0) return false;
  int length = 0;
  std::array<int, 256> held{};
  for (int key = 0; key < 256; ++key) {
    switch (start.keyStates[key]) {
      case Pressed: length = std::max(length, 1); break;
      case Released: length = std::max(length, 2); break;
      case Held:
        held[key] = start.holdResidues[key] == 0 ? KeyRepeatInterval : start.holdResidues[key];
        length = std::max(length, held[key] + 1);
        break;
      default: break;
    }
  }
  // On the title, Escape pressed closes and F1 pressed starts the game: only the lead-in's
  // last frame may press F1, and then it is the start.
  const uint8_t f1 = start.keyStates[DIK_F1];
  if (start.keyStates[DIK_ESCAPE] != Up || f1 == Held || f1 == Released) return false;
  if (start.startedByCommand == (f1 == Pressed)) return false;
  frames->assign(length, {});
  for (int i = 1; i <= length; ++i) {
    for (int key = 0; key < 256; ++key) {
      const uint8_t state = start.keyStates[key];
      const bool down = (state == Pressed && i == length) || (state == Released && i == length - 1) ||
                        (state == Held && i >= length - held[key]);
      (*frames)[i - 1][key] = down ? 0x80 : 0;
    }
  }
  return true;
}

// Copies the text's frames first..last (and, with everything, the start commands and
// dialog answers among them) to writer.
bool CopyFrames(const std::string& text, long long first, long long last, bool everything,
                RecordingWriter& writer, HighScoreRecord* best) {
  std::istringstream stream(text);
  RecordingReader reader(stream);
  if (!reader.ReadHeader()) return false;
  *best = reader.best();
  RecordedFrame frame;
  for (long long number = 1; number <= last && reader.NextFrame(&frame); ++number) {
    if (number < first) continue;
    if (everything && frame.startCommand) writer.AddStartCommand();
    if (frame.keysRead) {
      writer.AddFrame(frame.snapshot);
    } else {
      writer.AddUnreadFrame();
    }
    if (everything && frame.answersDialog) writer.AddDialogAnswer(frame.dialog);
  }
  return true;
}

// text as an entry's recording when it replays to game; alone: to that game only, with the
// dialog answered as name says.
EntryRecording Checked(const std::string& text, const VerifiedGame& game, long long frameCap, bool alone,
                       const std::string& name) {
  const Verification check = VerifyRecording(text, frameCap);
  if (!check.error.empty()) return {};
  if (alone && (check.games.size() != 1 ||
                check.games[0].named != (game.score > 0) || check.games[0].dialogName != name)) {
    return {};
  }
  for (const VerifiedGame& found : check.games) {
    if (SameGame(found, game)) return EntryRecording{text, found.startFrame, found.endFrame};
  }
  return {};
}

EntryRecording GameAlone(const std::string& text, const VerifiedGame& game, const std::string& name,
                         long long frameCap) {
  std::vector<std::array<uint8_t, 256>> leadIn;
  if (!LeadIn(game.start, &leadIn)) return {};
  std::ostringstream out;
  RecordingWriter writer(out);
  writer.WriteHeader(HighScoreRecord{});
  for (const auto& snapshot : leadIn) writer.AddFrame(snapshot.data());
  if (game.start.startedByCommand) writer.AddStartCommand();
  // An F1 start's own frame is the lead-in's last; a start command's is the game's first.
  const long long first = game.startFrame + (game.start.startedByCommand ? 0 : 1);
  HighScoreRecord ignored;
  if (!CopyFrames(text, first, game.endFrame, false, writer, &ignored)) return {};
  // From a record of nothing, every game that scores shows the dialog.
  if (game.score > 0) writer.AddDialogAnswer(DialogAnswer{1, name});
  if (!writer.Flush()) return {};
  return Checked(out.str(), game, frameCap, true, game.score > 0 ? name : "");
}

EntryRecording SessionUpToGame(const std::string& text, const VerifiedGame& game, long long frameCap) {
  std::ostringstream out;
  RecordingWriter writer(out);
  std::ostringstream body;
  RecordingWriter frames(body);
  HighScoreRecord best;
  if (!CopyFrames(text, 1, game.endFrame, true, frames, &best) || !frames.Flush()) return {};
  writer.WriteHeader(best);
  if (!writer.Flush()) return {};
  return Checked(out.str() + body.str(), game, frameCap, false, "");
}

}  // namespace

Verification VerifyRecording(const std::string& text, long long frameCap, const std::function<bool()>& keepGoing) {
  return Replay(text, frameCap, keepGoing);
}

const VerifiedGame* BestGame(const Verification& verification) {
  const VerifiedGame* best = nullptr;
  for (const VerifiedGame& game : verification.games) {
    if (best == nullptr || game.score > best->score) best = &game;
  }
  return best;
}

EntryRecording MakeEntryRecording(const std::string& text, const VerifiedGame& game, const std::string& name,
                                  long long frameCap) {
  EntryRecording alone = GameAlone(text, game, name, frameCap);
  if (!alone.text.empty()) return alone;
  return SessionUpToGame(text, game, frameCap);
}

std::string IdentifyGame(const std::string& recording, long long startFrame, long long endFrame, long long frameCap) {
  const Verification verification = VerifyRecording(recording, frameCap);
  if (!verification.error.empty()) return "";
  for (const VerifiedGame& game : verification.games) {
    if (game.startFrame == startFrame && game.endFrame == endFrame) return game.identity;
  }
  return "";
}
