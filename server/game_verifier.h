#ifndef QK_SERVER_GAME_VERIFIER_H
#define QK_SERVER_GAME_VERIFIER_H

#include <array>
#include <cstdint>
#include <string>
#include <vector>

// The server's one door to the engine: a submitted session replayed with the game's own
// rules, and the figures of every game it finished, as the replay computed them.

// What decides a game besides its frames: the keyboard tracker as the game started (each
// key's state, and for a held key its hold count modulo the repeat interval, all that its
// repeats read), the clear animation's tick, which an abandoned clear leaves behind, and the
// fall counter, which a start command in the frame right after a game over finds unreset.
struct GameStart {
  std::array<uint8_t, 256> keyStates{};
  std::array<uint8_t, 256> holdResidues{};
  int clearTick = 0;
  int fallCounter = 0;
  bool startedByCommand = false;  // the menu's "# start", else F1 on the title
};

struct VerifiedGame {
  int score = 0;
  int level = 0;
  int longestChain = 0;
  long long startFrame = 0;  // the frame in which the title became play (1 = the session's first)
  long long endFrame = 0;    // the frame in which the game over went back to the title
  bool named = false;        // SAVE was answered in the game's own name dialog ...
  std::string dialogName;    // ... with these bytes
  std::string identity;      // SHA-256 (hex) of the start and of every frame of the game
  GameStart start;
};

struct Verification {
  std::string error;  // empty when the session replayed to its end
  std::vector<VerifiedGame> games;
  long long frames = 0;
  // Every dialog answer met a dialog and every dialog shown had its answer, as a watch needs.
  bool dialogsConsistent = true;
};

// Replays text (a recording) from its first frame. More than frameCap frames, counted on the
// text's run lengths before anything is replayed, is an error, as is a malformed line.
Verification VerifyRecording(const std::string& text, long long frameCap);

// The best finished game (the highest score, the earlier on a tie); null when none finished.
const VerifiedGame* BestGame(const Verification& verification);

struct EntryRecording {
  std::string text;  // empty when it could not be made
  long long startFrame = 0;
  long long endFrame = 0;
};

// The recording stored with an entry: the game alone, from a record of nothing, preceded by
// the few title frames that put the keyboard as it was, its dialog answered with the bytes
// name (at most 20), when
// that replays to the same game; otherwise the session up to the game's end. Checked by
// replaying it.
EntryRecording MakeEntryRecording(const std::string& text, const VerifiedGame& game, const std::string& name,
                                  long long frameCap);

#endif
