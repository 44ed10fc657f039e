#ifndef QK_SERVER_GAME_VERIFIER_H
#define QK_SERVER_GAME_VERIFIER_H

#include <array>
#include <cstdint>
#include <functional>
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
  // SHA-256 (hex) of what happened in the game: the rules' state after each of its frames,
  // numbered from its start, the record it started from left out. Keys the game does not
  // read, or reads as one, leave it as it is.
  std::string identity;
  GameStart start;
};

struct Verification {
  std::string error;  // empty when the session replayed to its end
  std::vector<VerifiedGame> games;
  long long frames = 0;
  bool stopped = false;  // keepGoing said no between two frames: error says so
};

// Replays text (a recording) from its first frame, refusing what a watch refuses. More than
// frameCap frames, counted by the reader as it reads the lines, before any is replayed, is an
// error, as is a malformed line, a dialog the recording does not answer and an answer without
// its dialog. keepGoing, when given, is asked before every frame; false stops the replay.
Verification VerifyRecording(const std::string& text, long long frameCap,
                             const std::function<bool()>& keepGoing = nullptr);

// The identity of the game that runs from frame startFrame to endFrame of recording (an
// entry's own), as VerifyRecording computes it now; empty when no such game replays there.
std::string IdentifyGame(const std::string& recording, long long startFrame, long long endFrame, long long frameCap);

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
