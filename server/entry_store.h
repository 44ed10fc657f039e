#ifndef QK_SERVER_ENTRY_STORE_H
#define QK_SERVER_ENTRY_STORE_H

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

// One entry of the table: a game the server replayed itself.
struct Entry {
  long long id = 0;
  std::string identity;  // the game's hash: one entry per game
  std::string name;
  int score = 0;
  int level = 0;
  int chain = 0;
  long long startFrame = 0;  // in recording
  long long endFrame = 0;
  std::string enteredAt;  // UTC, ISO 8601 to the millisecond
  std::string recording;  // empty in a listing
  long long rank = 0;     // 1 for the best; higher score first, the earlier entry on a tie
};

// Where the entries live. Every call may come from any request thread at once; each entry
// is written in one transaction, so that a process killed at any moment leaves whole
// entries only. Values always travel as bound parameters.
class EntryStore {
 public:
  virtual ~EntryStore() = default;
  // Enters entry (its id, rank and enteredAt are ignored) unless its game is in already:
  // then the entry there. created says which; the answer has its id, date and rank.
  virtual Entry Enter(const Entry& entry, bool* created) = 0;
  // The best limit entries, best first, without their recordings.
  virtual std::vector<Entry> Best(int limit) = 0;
  // One entry with its recording; false when there is none with that id.
  virtual bool Find(long long id, Entry* entry) = 0;
};

// The current time as the stores write it.
std::string UtcNow();

// The schema's version this server makes and reads. 2: an entry's identity is what happened in
// its game (version 1 hashed every key of every frame, read or not).
constexpr int SchemaVersion = 2;

// An entry's identity in the current form, from its own recording and frames; empty when that
// does not replay to a game there.
using Identify = std::function<std::string(const std::string& recording, long long startFrame, long long endFrame)>;

// The identities that the rows of an older schema take, one row after the other in the order
// they were entered: a row takes its game's identity, unless an earlier row took it (the same
// game entered twice under the old form) and then that identity with ".copy-ID" after it, so
// that every row stays and a new submission of the game finds the earliest. A row whose
// recording does not replay keeps the identity it had.
class Reidentification {
 public:
  explicit Reidentification(Identify identify) : identify(std::move(identify)) {}
  std::string Next(long long id, const std::string& identity, const std::string& recording, long long startFrame,
                   long long endFrame);

 private:
  Identify identify;
  std::set<std::string> taken;
};

// "sqlite:FILE" or "postgresql://...": the store, with its schema made or brought up to date;
// null, with error saying why, when it cannot be opened.
std::unique_ptr<EntryStore> OpenEntryStore(const std::string& database, std::string* error);
// The same with the identities of older rows made by identify.
std::unique_ptr<EntryStore> OpenEntryStore(const std::string& database, const Identify& identify, std::string* error);

#endif
