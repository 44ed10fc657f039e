/*
 * Keeps the table's entries in one SQLite file. OpenSqliteStore opens the file and runs Prepare,
 * which brings the schema up to date, before a caller gets the store. After that Enter, Best and
 * Find each hold the one mutex for their whole run, as they share the connection; the private
 * helpers take no lock themselves. SQLite failures in statements become exceptions, and a
 * transaction under way is rolled back before the exception goes on.
 */
#include "server/sqlite_store.h"

#include <sqlite3.h>

#include <mutex>
#include <stdexcept>
#include <utility>
#include <vector>

namespace {

// Owns one prepared statement and finalizes it on leaving scope, so an exception leaks none.
// Parameters count from 1 and columns from 0, as SQLite has them. Not copyable, since two owners
// would finalize the same statement twice.
class Statement {
 public:
  Statement(sqlite3* db, const char* sql) : db(db) {
    if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) != SQLITE_OK) Throw();
  }
  ~Statement() { sqlite3_finalize(statement); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  Statement& Bind(int index, long long value) {
    if (sqlite3_bind_int64(statement, index, value) != SQLITE_OK) Throw();
    return *this;
  }
  Statement& Bind(int index, const std::string& value) {
    // SQLITE_TRANSIENT makes SQLite copy the bytes now, so value may be gone before Step.
    if (sqlite3_bind_text(statement, index, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT) !=
        SQLITE_OK) {
      Throw();
    }
    return *this;
  }
  // Ready to run again with new bindings.
  void Reset() {
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
  }
  // True while a row is there.
  bool Step() {
    const int result = sqlite3_step(statement);
    if (result == SQLITE_ROW) return true;
    if (result != SQLITE_DONE) Throw();
    return false;
  }
  long long Integer(int column) const { return sqlite3_column_int64(statement, column); }
  std::string Text(int column) const {
    // The text is asked for before its length, so that the length is that of the UTF-8 form. NULL
    // reads as an empty string.
    const unsigned char* text = sqlite3_column_text(statement, column);
    return text == nullptr ? std::string() : std::string(reinterpret_cast<const char*>(text),
                                                         sqlite3_column_bytes(statement, column));
  }

 private:
  [[noreturn]] void Throw() const { throw std::runtime_error(std::string("sqlite: ") + sqlite3_errmsg(db)); }
  sqlite3* db;
  sqlite3_stmt* statement = nullptr;
};

void Execute(sqlite3* db, const char* sql) {
  char* message = nullptr;
  if (sqlite3_exec(db, sql, nullptr, nullptr, &message) != SQLITE_OK) {
    const std::string why = message != nullptr ? message : "unknown error";
    sqlite3_free(message);
    throw std::runtime_error("sqlite: " + why);
  }
}

constexpr const char* EntryColumns =
    "id, identity, name, score, level, chain, start_frame, end_frame, entered_at";

// Reads by position, so it must follow the order of EntryColumns. The rank and the recording are
// not among them and are left to the caller.
Entry ReadEntry(const Statement& row) {
  Entry entry;
  entry.id = row.Integer(0);
  entry.identity = row.Text(1);
  entry.name = row.Text(2);
  entry.score = static_cast<int>(row.Integer(3));
  entry.level = static_cast<int>(row.Integer(4));
  entry.chain = static_cast<int>(row.Integer(5));
  entry.startFrame = row.Integer(6);
  entry.endFrame = row.Integer(7);
  entry.enteredAt = row.Text(8);
  return entry;
}

// One connection for the process: SQLite writes one transaction at a time anyway, and an
// entry's work here is a small part of its replay.
class SqliteStore final : public EntryStore {
 public:
  SqliteStore(sqlite3* db, Identify identify) : db(db), identify(std::move(identify)) {}
  ~SqliteStore() override { sqlite3_close(db); }

  void Prepare() {
    // Set first, so that later statements can wait up to ten seconds for another process's lock
    // instead of failing at once.
    sqlite3_busy_timeout(db, 10000);
    Execute(db, "PRAGMA journal_mode=WAL");
    // Each answered entry is on the disk before its answer goes out.
    Execute(db, "PRAGMA synchronous=FULL");
    // Takes the write lock before the version is read, so two servers starting on the same file
    // cannot both decide to create or convert the tables.
    Execute(db, "BEGIN IMMEDIATE");
    try {
      Execute(db, "CREATE TABLE IF NOT EXISTS schema_version (version INTEGER NOT NULL)");
      Statement version(db, "SELECT MAX(version) FROM schema_version");
      // MAX over an empty table still gives one row, holding NULL, which reads as 0: a new file.
      const long long found = version.Step() ? version.Integer(0) : 0;
      if (found > SchemaVersion) {
        throw std::runtime_error("the database's schema is version " + std::to_string(found) +
                                 ", newer than this server's " + std::to_string(SchemaVersion));
      }
      // A new file gets its tables in the current form and has nothing to convert; version 1 has
      // the tables, but identities in an older form.
      if (found < 1) {
        Execute(db,
                "CREATE TABLE entries (id INTEGER PRIMARY KEY, identity TEXT NOT NULL UNIQUE, name TEXT NOT NULL,"
                " score INTEGER NOT NULL, level INTEGER NOT NULL, chain INTEGER NOT NULL,"
                " start_frame INTEGER NOT NULL, end_frame INTEGER NOT NULL, entered_at TEXT NOT NULL,"
                " recording TEXT NOT NULL)");
        Execute(db, "CREATE INDEX entries_by_rank ON entries (score DESC, id)");
      } else if (found < 2) {
        Reidentify();
      }
      if (found < SchemaVersion) {
        Statement mark(db, "INSERT INTO schema_version (version) VALUES (?1)");
        mark.Bind(1, SchemaVersion).Step();
      }
      Execute(db, "COMMIT");
    } catch (...) {
      // Not Execute, which could throw here and replace the first failure.
      sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
      throw;
    }
  }

  Entry Enter(const Entry& entry, bool* created) override {
    std::lock_guard<std::mutex> hold(lock);
    // The write lock is held from the lookup to the insert, so no other process can enter the same
    // identity between them.
    Execute(db, "BEGIN IMMEDIATE");
    try {
      Entry result;
      *created = !FindByIdentity(entry.identity, &result);
      // A known identity keeps its first entry whole, name and time included; what the new
      // submission brought is dropped.
      if (*created) {
        result = entry;
        result.enteredAt = UtcNow();
        Statement insert(db,
                         "INSERT INTO entries (identity, name, score, level, chain, start_frame, end_frame,"
                         " entered_at, recording) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9)");
        insert.Bind(1, entry.identity).Bind(2, entry.name).Bind(3, entry.score).Bind(4, entry.level);
        insert.Bind(5, entry.chain).Bind(6, entry.startFrame).Bind(7, entry.endFrame);
        insert.Bind(8, result.enteredAt).Bind(9, entry.recording).Step();
        result.id = sqlite3_last_insert_rowid(db);
        result.recording.clear();
      }
      result.rank = Rank(result);
      Execute(db, "COMMIT");
      return result;
    } catch (...) {
      sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
      throw;
    }
  }

  std::vector<Entry> Best(int limit) override {
    std::lock_guard<std::mutex> hold(lock);
    Statement query(db, (std::string("SELECT ") + EntryColumns +
                         " FROM entries ORDER BY score DESC, id LIMIT ?1").c_str());
    query.Bind(1, limit);
    std::vector<Entry> entries;
    while (query.Step()) {
      entries.push_back(ReadEntry(query));
      // The query sorts the way Rank counts, so the position is the rank and no further query per
      // row is needed.
      entries.back().rank = static_cast<long long>(entries.size());
    }
    return entries;
  }

  bool Find(long long id, Entry* entry) override {
    std::lock_guard<std::mutex> hold(lock);
    Statement query(db, (std::string("SELECT ") + EntryColumns + ", recording FROM entries WHERE id = ?1").c_str());
    query.Bind(1, id);
    if (!query.Step()) return false;
    *entry = ReadEntry(query);
    entry->recording = query.Text(9);
    entry->rank = Rank(*entry);
    return true;
  }

 private:
  bool FindByIdentity(const std::string& identity, Entry* entry) {
    Statement query(db, (std::string("SELECT ") + EntryColumns + " FROM entries WHERE identity = ?1").c_str());
    query.Bind(1, identity);
    if (!query.Step()) return false;
    *entry = ReadEntry(query);
    return true;
  }

  // Every row's identity in the current form, inside the schema step's transaction: first
  // aside to a name no identity has, so that no row's new identity meets another's old one.
  void Reidentify() {
    // Collected in full, and the reading statement finalized, before the first update, so that no
    // query walks the rows while they change.
    std::vector<std::pair<long long, std::string>> identities;
    {
      Statement rows(db, "SELECT id, identity, recording, start_frame, end_frame FROM entries ORDER BY id");
      Reidentification pass(identify);
      while (rows.Step()) {
        identities.emplace_back(rows.Integer(0), pass.Next(rows.Integer(0), rows.Text(1), rows.Text(2),
                                                            rows.Integer(3), rows.Integer(4)));
      }
    }
    Execute(db, "UPDATE entries SET identity = 'moving ' || id");
    Statement update(db, "UPDATE entries SET identity = ?1 WHERE id = ?2");
    for (const auto& [id, identity] : identities) {
      update.Bind(1, identity).Bind(2, id);
      update.Step();
      update.Reset();
    }
  }

  // One more than the number of rows ahead of this one: a higher score, or the same score and a
  // smaller id. With scores 500, 300 and 300 for ids 1, 2 and 3, entry 3 has two ahead of it and
  // ranks 3. In a tie the earlier entry keeps its place.
  long long Rank(const Entry& entry) {
    Statement query(db, "SELECT COUNT(*) FROM entries WHERE score > ?1 OR (score = ?1 AND id < ?2)");
    query.Bind(1, entry.score).Bind(2, entry.id);
    return query.Step() ? query.Integer(0) + 1 : 0;
  }

  std::mutex lock;
  sqlite3* db;
  Identify identify;
};

}  // namespace

std::unique_ptr<EntryStore> OpenSqliteStore(const std::string& path, const Identify& identify, std::string* error) {
  sqlite3* db = nullptr;
  const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX;
  if (sqlite3_open_v2(path.c_str(), &db, flags, nullptr) != SQLITE_OK) {
    *error = "cannot open " + path + ": " + (db != nullptr ? sqlite3_errmsg(db) : "out of memory");
    // A failed open can still hand back a handle, which must be closed, but only after its message
    // is read. Closing null does nothing.
    sqlite3_close(db);
    return nullptr;
  }
  // From here the store owns db, so a failed Prepare closes it on the way out.
  std::unique_ptr<SqliteStore> store(new SqliteStore(db, identify));
  try {
    store->Prepare();
  } catch (const std::exception& failure) {
    *error = path + ": " + failure.what();
    return nullptr;
  }
  return store;
}
