/*
 * Plays the game frame by frame with random keys and checks what each frame may change. Play
 * verifies the record file once, then runs PlayFrame and the frame checks until one fails or the
 * frames are used up. PlayFrame compares the game before the keys, after HandleGlobalKeys and
 * after Step. A close request only sets closing; the next PlayFrame then builds a new world
 * through Restart, which has to find the record on disk again. savedRecord is the run's own idea
 * of the file's contents, while figures keeps counting across restarts.
 */
#include "tests/soak/soak_run.h"

#include <cstdio>
#include <cstring>

#include "game/game.h"
#include "game/layout.h"
#include "input/keyboard.h"
#include "tests/soak/frame_checks.h"
#include "tests/soak/soak_system.h"

namespace {

const std::string TemporaryRecordName = std::string(RecordFileName) + ".tmp";

bool Fail(std::string* why, const std::string& text) {
  *why = text;
  return false;
}

bool InPlay(GameState state) { return state == Falling || state == Dropping || state == Clearing; }

// Compares all bytes, including those after the end of a short name, because the file is later
// compared with the same raw bytes.
bool SameRecord(const HighScoreRecord& a, const HighScoreRecord& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

bool BoardIsEmpty(const Board& board) {
  for (int row = 0; row < 12; ++row) {
    for (int column = 0; column < 6; ++column) {
      if (board.GetCell(column, row) != 0) return false;
    }
  }
  return true;
}

// Each cell is written as colour:column:row, so the first piece of a game reads
// 4:2:-1,5:2:-2,4:2:-3.
void AppendPiece(std::string& out, const Piece* which) {
  if (which == nullptr) {
    out += "-";
    return;
  }
  for (int i = 0; i < 3; ++i) {
    out += (i > 0 ? "," : "") + std::to_string(which->GetColor(i)) + ":" + std::to_string(which->GetColumn(i)) +
           ":" + std::to_string(which->GetRow(i));
  }
}

}  // namespace

SoakRun::SoakRun(uint64_t seed)
    : system(), figures(), player(seed), playFrames(0), played(false), closing(false), savedRecord() {
  // The system must be in place before StartWorld, which loads the record through it. Its seed
  // differs from the player's but comes from the same number, so one seed still fixes the whole
  // run.
  InstallSoakSystem(system, seed ^ 0x5EEDull);
  StartWorld();
  savedRecord = game->bestRecord;
}

SoakRun::~SoakRun() = default;

// world owns the game and the keyboard; the two pointers lead into it and are stale from
// world.reset() until they are set here again.
void SoakRun::StartWorld() {
  world = std::make_unique<World>(nullptr, nullptr, WellOriginX, WellOriginY);
  game = &world->game;
  keyboard = &world->keyboard;
  game->LoadRecord(system);
}

bool SoakRun::Play(int64_t frames, std::string* failure) {
  std::string why;
  if (!CheckRecordFile(&why)) {
    *failure = "after loading: " + why;
    return false;
  }
  for (int64_t i = 0; i < frames; ++i) {
    // The order matters: the frame is played first, the checks then see its result, and the first
    // failure stops the rest, so Describe shows the game as it was at that moment.
    bool good = PlayFrame(&why) && CheckBoard(*game, &why) && CheckPieces(*game, &why) &&
                CheckClearSet(*game, &why) && CheckCounters(*game, &why);
    if (!good) {
      *failure = why + "\n" + Describe();
      return false;
    }
  }
  return true;
}

bool SoakRun::Restart(std::string* why) {
  // Escape and F1 in the same title frame start a game that the close then ends.
  if (InPlay(game->state)) ++figures.gamesAbandoned;
  player.LetGo();
  // The old world is gone before the new one loads, so the record can come back only through the
  // file.
  world.reset();
  // On closes 4, 8, 12 and so on the file is deleted. The load must then give a zeroed record and
  // leave a full file of zeros, as CheckRecordFile below accepts no missing file.
  if (figures.closeRequests % 4 == 0) {
    std::remove(RecordFileName);
    std::memset(&savedRecord, 0, sizeof savedRecord);
  }
  StartWorld();
  // Suspends the level check until a game starts in the new world. That start also sets playFrames
  // to 0, so its old count does no harm here.
  played = false;
  closing = false;
  if (!SameRecord(game->bestRecord, savedRecord)) return Fail(why, "the record loaded at start-up is not the one saved");
  return CheckRecordFile(why);
}

// One frame as MoveSprite runs it, with what must change, or not, across it.
bool SoakRun::PlayFrame(std::string* why) {
  if (closing && !Restart(why)) return false;
  const GameState before = game->state;
  const int scoreBefore = game->score;
  const int maxChainBefore = game->maxChain;
  const HighScoreRecord recordBefore = game->bestRecord;
  // The counts and the clock run on through the whole run; a frame's own share is the difference
  // from these values.
  const int64_t dialogsBefore = soakSystem.dialogs;
  const int64_t closesBefore = soakSystem.closeRequests;
  const uint32_t clockBefore = soakSystem.clock;

  uint8_t snapshot[256];
  player.NextSnapshot(*game, snapshot);
  keyboard->UpdateFromSnapshot(snapshot);
  const bool escape = keyboard->GetState(DIK_ESCAPE) == Pressed;
  HandleGlobalKeys(*game, *keyboard, system);
  // Separates what the global keys did from what Step did. Later checks go by this state, because
  // it is the one Step acted on.
  const GameState stepped = game->state;
  game->Step(*keyboard, system);
  ++figures.frames;

  // A frame can be both abandoned and started, when Escape ends a game and F1 in the same snapshot
  // begins the next. The two are therefore handled one after the other and not as alternatives.
  const bool abandoned = escape && InPlay(before);
  const bool started = stepped == Title && game->state == Falling;
  const int64_t closes = soakSystem.closeRequests - closesBefore;
  figures.closeRequests += closes;
  // Fails on a missing or doubled request as well as on an unwanted one.
  if (closes != ((escape && !InPlay(before)) ? 1 : 0)) {
    return Fail(why, "close requested without Escape on the title or game over");
  }
  closing = closes != 0;
  if (abandoned) {
    ++figures.gamesAbandoned;
    playFrames = 0;
    if (stepped != Title) return Fail(why, "Escape during play did not return to the title");
  }
  if (started) {
    ++figures.games;
    playFrames = 0;
    played = true;
    player.ChooseTemperament();
    // Every game deals the same first piece into an empty well.
    const Piece& first = *game->piece;
    if (!BoardIsEmpty(*game->board) || first.GetColumn(0) != 2 || first.GetRow(0) != -1 || first.GetColor(0) != 4 ||
        first.GetColor(1) != 5 || first.GetColor(2) != 4 || game->nextPiece != nullptr) {
      return Fail(why, "a new game does not start with the first piece over an empty well");
    }
  } else if (InPlay(stepped)) {
    // The frame that starts a game is not counted, so playFrames is still 0 when it ends.
    ++playFrames;
  }

  if (started || abandoned) {
    if (game->score != 0 || game->maxChain != 0) return Fail(why, "a new game keeps the old score");
  } else {
    if (game->score < scoreBefore) return Fail(why, "the score went down");
    if (game->maxChain < maxChainBefore) return Fail(why, "maxChain went down");
    // The state at the start of Step decides, so points may arrive in the frame that leaves
    // Clearing but not in the one that enters it.
    if (game->score != scoreBefore && stepped != Clearing) return Fail(why, "points outside a clear");
  }
  // After two full levels and 5 more frames of play, level must be 3 and levelTimer 5. The count
  // stands still after the game, so the check also holds on game over and the title.
  if (played &&
      (game->level != 1 + playFrames / FramesPerLevel || game->levelTimer != playFrames % FramesPerLevel)) {
    return Fail(why, "level and levelTimer do not count " + std::to_string(playFrames) + " frames of play");
  }
  if (game->maxChain > figures.longestChain) figures.longestChain = game->maxChain;
  if (game->score > figures.highestScore) figures.highestScore = game->score;
  if (game->level > figures.highestLevel) figures.highestLevel = game->level;

  const int64_t dialogs = soakSystem.dialogs - dialogsBefore;
  const uint32_t waited = soakSystem.clock - clockBefore;
  figures.dialogs += dialogs;
  // Frames outside game over end here, so the file is read again only after a game over, a restart
  // or at the start of Play.
  if (stepped != GameOver) {
    if (dialogs != 0 || waited != 0 || !SameRecord(game->bestRecord, recordBefore)) {
      return Fail(why, "the record was offered, or time passed, outside game over");
    }
    return true;
  }

  ++figures.gamesOver;
  if (game->state != Title) return Fail(why, "game over did not return to the title");
  // A score equal to the record is no new best and must take the branch with the pause.
  if (scoreBefore > recordBefore.score) {
    if (dialogs != 1 || waited != 0) return Fail(why, "a new best score must show the dialog once and not pause");
    if (soakSystem.lastAnswer == 0) {
      if (!SameRecord(game->bestRecord, recordBefore)) return Fail(why, "NOT SAVE changed the record");
    } else {
      // Only the answer -1 requires the old name to stay; with other saving answers the name is
      // not judged.
      const bool nameKept = std::memcmp(game->bestRecord.name, recordBefore.name, sizeof game->bestRecord.name) == 0;
      if (game->bestRecord.level != game->level || game->bestRecord.score != scoreBefore || game->bestRecord.maxChain != game->maxChain ||
          (soakSystem.lastAnswer == -1 && !nameKept)) {
        return Fail(why, "the saved record does not hold the game's result");
      }
      // Taken over before CheckRecordFile runs below, so the file must already hold the new record
      // when the game-over frame ends.
      savedRecord = game->bestRecord;
      ++figures.recordsSaved;
    }
  } else {
    if (dialogs != 0) return Fail(why, "the dialog was shown without a new best score");
    if (waited < 700) return Fail(why, "no 700 ms pause after a game without a new best score");
    if (!SameRecord(game->bestRecord, recordBefore)) return Fail(why, "the record changed without a new best score");
  }
  return CheckRecordFile(why);
}

bool SoakRun::CheckRecordFile(std::string* why) const {
  // The buffer is larger than the 36-byte record so that a longer file shows: one of 37 bytes
  // gives length 37 and fails. A file that cannot be opened leaves length at 0 and fails too.
  unsigned char contents[64];
  size_t length = 0;
  if (std::FILE* file = std::fopen(RecordFileName, "rb")) {
    length = std::fread(contents, 1, sizeof contents, file);
    std::fclose(file);
  }
  if (length != sizeof savedRecord || std::memcmp(contents, &savedRecord, sizeof savedRecord) != 0) {
    return Fail(why, "the record file does not hold the saved record (" + std::to_string(length) + " bytes)");
  }
  if (std::FILE* left = std::fopen(TemporaryRecordName.c_str(), "rb")) {
    std::fclose(left);
    return Fail(why, "the temporary record file was left behind");
  }
  return true;
}

std::string SoakRun::Describe() const {
  std::string out = "frame " + std::to_string(figures.frames) + ", game " + std::to_string(figures.games) +
                    ": state " + std::to_string(game->state) + " level " + std::to_string(game->level) + " score " +
                    std::to_string(game->score) + " chain " + std::to_string(game->chain) + " maxChain " +
                    std::to_string(game->maxChain) + " clearPhase " + std::to_string(game->clearPhase) + " dropPhase " +
                    std::to_string(game->dropPhase) + " dropTargetRow " + std::to_string(game->dropTargetRow) +
                    " dropOffsetY " + std::to_string(game->dropOffsetY) + " fallInterval " +
                    std::to_string(game->fallInterval) + " levelTimer " + std::to_string(game->levelTimer) +
                    " game->fallCounter " + std::to_string(game->fallCounter) + " game->clearTick " + std::to_string(game->clearTick) + "\n";
  // One line for each row from the top down, one digit for each cell, 0 meaning empty.
  for (int row = 0; row < 12; ++row) {
    out += "  ";
    for (int column = 0; column < 6; ++column) out += std::to_string(game->board->GetCell(column, row));
    out += "\n";
  }
  out += "  piece ";
  AppendPiece(out, game->piece);
  out += "  next ";
  AppendPiece(out, game->nextPiece);
  out += "  match set";
  // These triples are column:row:colour, whereas the pieces above put the colour first.
  for (int i = 0; i < game->clearSet->Count(); ++i) {
    out += " " + std::to_string(game->clearSet->GetColumn(i)) + ":" + std::to_string(game->clearSet->GetRow(i)) + ":" +
           std::to_string(game->clearSet->GetColor(i));
  }
  return out;
}
