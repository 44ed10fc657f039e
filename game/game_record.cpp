#include <cstdio>
#include <cstring>
#include <string>

#include "game/game.h"

namespace {

// Written beside the old file, then put in its place: a failed or interrupted write keeps the old record.
void SaveRecord(System& system, const HighScoreRecord& bestRecord) {
  const std::string temporary = std::string(RecordFileName) + ".tmp";
  std::FILE* file = system.OpenForWriting(temporary.c_str());
  if (file == nullptr) return;
  bool written = std::fwrite(&bestRecord, 1, sizeof bestRecord, file) == sizeof bestRecord;
  written = std::fflush(file) == 0 && written;
  // On the device before the replace: otherwise a power loss can leave the replaced record empty.
  written = written && system.FlushToDevice(file);
  written = std::fclose(file) == 0 && written;
  if (!written || !system.ReplaceWhole(temporary.c_str(), RecordFileName)) std::remove(temporary.c_str());
}

static_assert(NameLimit + 1 <= sizeof HighScoreRecord::name, "the record holds the longest name and its NUL");

// The name and its NUL; the record's bytes after them stay as they were.
void StoreName(HighScoreRecord& bestRecord, char name[NameLimit + 1]) {
  name[NameLimit] = '\0';
  std::memcpy(bestRecord.name, name, std::strlen(name) + 1);
}

}  // namespace

void Game::LoadRecord(System& system) {
  std::FILE* file = system.OpenForReading(RecordFileName);
  if (file != nullptr) {
    std::fread(&bestRecord, 1, sizeof bestRecord, file);
    std::fclose(file);
    return;
  }
  // Made only when no file exists: one that exists but cannot be read is never truncated.
  file = system.CreateNewFile(RecordFileName);
  if (file != nullptr) {
    std::memset(&bestRecord, 0, sizeof bestRecord);
    std::fwrite(&bestRecord, 1, sizeof bestRecord, file);
    std::fclose(file);
  }
  bestRecord.level = 0;
}

bool Game::OfferRecord(System& system) {
  if (score <= bestRecord.score) return false;
  char name[NameLimit + 1] = {};
  const intptr_t answer = system.ShowNameDialog(instance, window, name);
  if (answer == 0) return true;
  // A dialog that cannot be shown keeps the old name.
  if (answer == 1) StoreName(bestRecord, name);
  bestRecord.level = level;
  bestRecord.score = score;
  bestRecord.maxChain = maxChain;
  SaveRecord(system, bestRecord);
  return true;
}
