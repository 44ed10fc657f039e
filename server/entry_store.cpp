/*
 * Chooses the database backend by the address's prefix, and holds what goes with the stores: the
 * UTC time text and the rule by which older rows take new identities.
 */
#include "server/entry_store.h"

#include <chrono>
#include <cstdio>
#include <ctime>

#include "server/game_verifier.h"
#include "server/postgres_store.h"
#include "server/sqlite_store.h"
#include "server/table_api.h"

std::string Reidentification::Next(long long id, const std::string& identity, const std::string& recording,
                                   long long startFrame, long long endFrame) {
  const std::string fresh = identify(recording, startFrame, endFrame);
  // The kept identity is not added to taken; only fresh ones are.
  if (fresh.empty()) return identity;
  // insert tells whether fresh was new: if rows 3 and 7 both yield "ab", row 3 gets "ab" and row 7
  // "ab.copy-7".
  if (taken.insert(fresh).second) return fresh;
  return fresh + ".copy-" + std::to_string(id);
}

std::unique_ptr<EntryStore> OpenEntryStore(const std::string& database, std::string* error) {
  return OpenEntryStore(
      database,
      [](const std::string& recording, long long startFrame, long long endFrame) {
        return IdentifyGame(recording, startFrame, endFrame, FrameCap);
      },
      error);
}

std::unique_ptr<EntryStore> OpenEntryStore(const std::string& database, const Identify& identify, std::string* error) {
  // The prefix is cut off here, so "sqlite:games.db" passes on "games.db"; a PostgreSQL address
  // goes on whole.
  if (database.compare(0, 7, "sqlite:") == 0) return OpenSqliteStore(database.substr(7), identify, error);
  if (database.compare(0, 13, "postgresql://") == 0 || database.compare(0, 11, "postgres://") == 0) {
    return OpenPostgresStore(database, identify, error);
  }
  *error = "--database takes sqlite:FILE or postgresql://..., not \"" + database + "\"";
  return nullptr;
}

std::string UtcNow() {
  const auto now = std::chrono::system_clock::now();
  const long long milliseconds =
      std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count();
  // Seconds and milliseconds come from one clock reading so that they agree: 1500 gives second 1
  // and .500.
  const std::time_t seconds = static_cast<std::time_t>(milliseconds / 1000);
  std::tm utc{};
  gmtime_r(&seconds, &utc);
  char text[64];
  std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", utc.tm_year + 1900, utc.tm_mon + 1,
                utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec, static_cast<int>(milliseconds % 1000));
  return text;
}
