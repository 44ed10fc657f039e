#include "server/game_verifier.h"

#include <openssl/evp.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <sstream>

#include "game/game.h"
#include "game/game_system.h"
#include "game/world.h"
#include "game/high_score_record.h"
#include "game/layout.h"
#include "input/keyboard.h"
#include "recording/recording_format.h"
#include "recording/recording_reader.h"
#include "recording/recording_writer.h"
#include "server/frame_count.h"

namespace {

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

// Notes, frame by frame, where each game of a session starts and ends, its identity and its
// figures.
class GameTracker {
 public:
  GameTracker(const Game& game, const Keyboard& keys, Verification& result)
      : game(game), keys(keys), result(result) {}

  // A frame read, before its start command.
  void FrameRead() {
    ++result.frames;
    stateBefore = game.state;
  }
  // After its start command, before its keys.
  void StartApplied() {
    if (stateBefore == Title && game.state != Title) Begin(true);
  }
  // After its keys, before its step.
  void KeysRead(const RecordedFrame& frame) {
    if (playing) AddFrame(frame);
  }
  void Stepped() {
    if (!playing && stateBefore == Title && game.state != Title) {
      Begin(false);  // F1 on the title: the game's frames are the ones after this
    } else if (playing && game.state == Title) {
      if (stateBefore == GameOver) Finish();
      playing = false;  // over, or abandoned with Escape
    }
  }
  // SAVE in the name dialog, with these bytes.
  void Named(const std::string& name) {
    if (!playing) return;
    current.named = true;
    current.dialogName = name;
  }

 private:
  void Begin(bool byCommand) {
    current = VerifiedGame{};
    current.start = CaptureStart(game, keys, byCommand);
    current.startFrame = result.frames;
    hash = std::make_unique<Sha256>();
    hash->Add("quorlenix-kavo game 1", 21);
    hash->Add(current.start.keyStates.data(), 256);
    hash->Add(current.start.holdResidues.data(), 256);
    const int32_t counters[2] = {current.start.clearTick, current.start.fallCounter};
    hash->Add(counters, sizeof counters);
    playing = true;
  }

  void AddFrame(const RecordedFrame& frame) {
    uint8_t bytes[33] = {};
    bytes[0] = frame.keysRead ? 1 : 0;
    if (frame.keysRead) {
      for (int key = 0; key < 256; ++key) {
        if (frame.snapshot[key] & 0x80) bytes[1 + key / 8] |= static_cast<uint8_t>(1u << (key % 8));
      }
    }
    hash->Add(bytes, frame.keysRead ? 33 : 1);
  }

  void Finish() {
    current.score = game.score;
    current.level = game.level;
    current.longestChain = game.maxChain;
    current.endFrame = result.frames;
    current.identity = hash->HexDigest();
    result.games.push_back(current);
  }

  const Game& game;
  const Keyboard& keys;
  Verification& result;
  GameState stateBefore = Title;
  bool playing = false;
  VerifiedGame current;
  std::unique_ptr<Sha256> hash;
};

// What a replay's frames ask of the system, answered on the replay's own: the clock jumps
// over the pause after a game, the record is not saved, the close only noted, and the
// dialog answered from the recording where it answers it and otherwise declined, so that
// the record in the header, which decides only whether a dialog shows, changes nothing.
class ReplaySystem final : public GameSystem {
 public:
  ReplaySystem(const RecordedFrame& frame, GameTracker& tracker, Verification& result)
      : frame(frame), tracker(tracker), result(result) {}
  uint32_t Milliseconds() override { return clock; }
  void Sleep(uint32_t duration) override { clock += duration; }
  void SaveRecord(const HighScoreRecord&) override {}
  void RequestClose(WindowHandle) override { closeRequested = true; }
  intptr_t ShowNameDialog(InstanceHandle, WindowHandle, char name[NameLimit + 1]) override {
    dialogShown = true;
    if (!frame.answersDialog) {
      result.dialogsConsistent = false;
      return 0;
    }
    if (frame.dialog.result != 1) return frame.dialog.result;
    const size_t length = frame.dialog.name.size() < NameLimit ? frame.dialog.name.size() : NameLimit;
    std::memcpy(name, frame.dialog.name.data(), length);
    name[length] = '\0';
    tracker.Named(std::string(name, length));
    return 1;
  }

  bool dialogShown = false;
  bool closeRequested = false;

 private:
  const RecordedFrame& frame;
  GameTracker& tracker;
  Verification& result;
  uint32_t clock = 0;
};

// On a world of its own: any number of replays run at once, each on its request's thread.
Verification Replay(const std::string& text) {
  Verification result;
  std::istringstream stream(text);
  RecordingReader reader(stream);
  if (!reader.ReadHeader()) {
    result.error = reader.error();
    return result;
  }
  if (!reader.isRecording()) {
    result.error = std::string("line 1: not a recording: its first line is not \"") + RecordingFormatLine + "\"";
    return result;
  }
  World world(nullptr, nullptr, WellOriginX, WellOriginY);
  world.game.bestRecord = reader.best();
  GameTracker tracker(world.game, world.keyboard, result);
  RecordedFrame frame{};
  ReplaySystem system(frame, tracker, result);
  // The frame as the program's frame update runs it: the start command, the keys, then the
  // step (Escape, the game, the picture's counters).
  while (!system.closeRequested && reader.NextFrame(&frame)) {
    tracker.FrameRead();
    system.dialogShown = false;
    if (frame.startCommand && world.game.state == Title) world.game.Reset();
    tracker.StartApplied();
    if (frame.keysRead) world.keyboard.UpdateFromSnapshot(frame.snapshot);
    tracker.KeysRead(frame);
    world.Step(system);
    if (frame.answersDialog && !system.dialogShown) result.dialogsConsistent = false;
    tracker.Stepped();
  }
  result.error = reader.error();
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
  if (alone && (!check.dialogsConsistent || check.games.size() != 1 ||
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

Verification VerifyRecording(const std::string& text, long long frameCap) {
  if (ExceedsFrames(text, frameCap)) {
    Verification refused;
    refused.error = "more than " + std::to_string(frameCap) + " frames: a submission replays at most that many";
    return refused;
  }
  return Replay(text);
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
