#include "server/postgres_store.h"

#include <pqxx/pqxx>

#include <condition_variable>
#include <mutex>
#include <utility>
#include <vector>

namespace {

constexpr const char* EntryColumns =
    "id, identity, name, score, level, chain, start_frame, end_frame, entered_at";
// Taken while the schema is made, so that servers started together make it once.
constexpr long long SchemaLockKey = 7160527027;
constexpr size_t MostConnections = 32;

Entry ReadEntry(const pqxx::row& row) {
  Entry entry;
  entry.id = row[0].as<long long>();
  entry.identity = row[1].as<std::string>();
  entry.name = row[2].as<std::string>();
  entry.score = row[3].as<int>();
  entry.level = row[4].as<int>();
  entry.chain = row[5].as<int>();
  entry.startFrame = row[6].as<long long>();
  entry.endFrame = row[7].as<long long>();
  entry.enteredAt = row[8].as<std::string>();
  return entry;
}

long long Rank(pqxx::work& work, const Entry& entry) {
  const pqxx::result count = work.exec_params(
      "SELECT COUNT(*) FROM entries WHERE score > $1 OR (score = $1 AND id < $2)", entry.score, entry.id);
  return count[0][0].as<long long>() + 1;
}

// Connections made as requests need them, at most MostConnections, each used by one request at a time.
class PostgresStore final : public EntryStore {
 public:
  PostgresStore(std::string uri, Identify identify) : uri(std::move(uri)), identify(std::move(identify)) {}

  void Prepare() {
    Lease connection(*this);
    pqxx::work work(connection.get());
    work.exec_params("SELECT pg_advisory_xact_lock($1)", SchemaLockKey);
    work.exec("CREATE TABLE IF NOT EXISTS schema_version (version INTEGER NOT NULL)");
    const pqxx::result version = work.exec("SELECT COALESCE(MAX(version), 0) FROM schema_version");
    const int found = version[0][0].as<int>();
    if (found > SchemaVersion) {
      throw std::runtime_error("the database's schema is version " + std::to_string(found) +
                               ", newer than this server's " + std::to_string(SchemaVersion));
    }
    if (found < 1) {
      work.exec(
          "CREATE TABLE entries (id BIGSERIAL PRIMARY KEY, identity TEXT NOT NULL UNIQUE, name TEXT NOT NULL,"
          " score INTEGER NOT NULL, level INTEGER NOT NULL, chain INTEGER NOT NULL,"
          " start_frame BIGINT NOT NULL, end_frame BIGINT NOT NULL, entered_at TEXT NOT NULL,"
          " recording TEXT NOT NULL)");
      work.exec("CREATE INDEX entries_by_rank ON entries (score DESC, id)");
    } else if (found < 2) {
      Reidentify(work);
    }
    if (found < SchemaVersion) work.exec_params("INSERT INTO schema_version (version) VALUES ($1)", SchemaVersion);
    work.commit();
  }

  Entry Enter(const Entry& entry, bool* created) override {
    Lease connection(*this);
    pqxx::work work(connection.get());
    const std::string enteredAt = UtcNow();
    const pqxx::result inserted = work.exec_params(
        "INSERT INTO entries (identity, name, score, level, chain, start_frame, end_frame, entered_at, recording)"
        " VALUES ($1, $2, $3, $4, $5, $6, $7, $8, $9) ON CONFLICT (identity) DO NOTHING RETURNING id",
        entry.identity, entry.name, entry.score, entry.level, entry.chain, entry.startFrame, entry.endFrame,
        enteredAt, entry.recording);
    Entry result;
    *created = !inserted.empty();
    if (*created) {
      result = entry;
      result.recording.clear();
      result.id = inserted[0][0].as<long long>();
      result.enteredAt = enteredAt;
    } else {
      // Another transaction's entry of the same game: it is committed, or this insert would still wait.
      const pqxx::result existing = work.exec_params(
          std::string("SELECT ") + EntryColumns + " FROM entries WHERE identity = $1", entry.identity);
      result = ReadEntry(existing[0]);
    }
    result.rank = Rank(work, result);
    work.commit();
    return result;
  }

  std::vector<Entry> Best(int limit) override {
    Lease connection(*this);
    pqxx::work work(connection.get());
    const pqxx::result rows = work.exec_params(
        std::string("SELECT ") + EntryColumns + " FROM entries ORDER BY score DESC, id LIMIT $1", limit);
    std::vector<Entry> entries;
    for (const pqxx::row& row : rows) {
      entries.push_back(ReadEntry(row));
      entries.back().rank = static_cast<long long>(entries.size());
    }
    work.commit();
    return entries;
  }

  bool Find(long long id, Entry* entry) override {
    Lease connection(*this);
    pqxx::work work(connection.get());
    const pqxx::result rows = work.exec_params(
        std::string("SELECT ") + EntryColumns + ", recording FROM entries WHERE id = $1", id);
    if (rows.empty()) return false;
    *entry = ReadEntry(rows[0]);
    entry->recording = rows[0][9].as<std::string>();
    entry->rank = Rank(work, *entry);
    work.commit();
    return true;
  }

 private:
  // Every row's identity in the current form, inside the schema step's transaction (and its
  // lock, so that servers started together do it once): first aside to a name no identity
  // has, so that no row's new identity meets another's old one. The rows are read one at a
  // time, so that the recordings are never all in memory at once.
  void Reidentify(pqxx::work& work) {
    const pqxx::result ids = work.exec("SELECT id FROM entries ORDER BY id");
    Reidentification pass(identify);
    std::vector<std::pair<long long, std::string>> identities;
    for (const pqxx::row& id : ids) {
      const pqxx::result row = work.exec_params(
          "SELECT identity, recording, start_frame, end_frame FROM entries WHERE id = $1", id[0].as<long long>());
      identities.emplace_back(id[0].as<long long>(),
                              pass.Next(id[0].as<long long>(), row[0][0].as<std::string>(),
                                        row[0][1].as<std::string>(), row[0][2].as<long long>(),
                                        row[0][3].as<long long>()));
    }
    work.exec("UPDATE entries SET identity = 'moving ' || id");
    for (const auto& [id, identity] : identities) {
      work.exec_params("UPDATE entries SET identity = $1 WHERE id = $2", identity, id);
    }
  }

  // A connection for one request; a broken one is dropped instead of put back.
  class Lease {
   public:
    explicit Lease(PostgresStore& store) : store(store) { connection = store.Take(); }
    ~Lease() { store.Give(std::move(connection)); }
    pqxx::connection& get() { return *connection; }

   private:
    PostgresStore& store;
    std::unique_ptr<pqxx::connection> connection;
  };

  std::unique_ptr<pqxx::connection> Take() {
    std::unique_lock<std::mutex> hold(lock);
    freed.wait(hold, [this] { return !idle.empty() || made < MostConnections; });
    if (!idle.empty()) {
      std::unique_ptr<pqxx::connection> connection = std::move(idle.back());
      idle.pop_back();
      return connection;
    }
    ++made;
    hold.unlock();
    try {
      return std::unique_ptr<pqxx::connection>(new pqxx::connection(uri));
    } catch (...) {
      hold.lock();
      --made;
      freed.notify_one();
      throw;
    }
  }

  void Give(std::unique_ptr<pqxx::connection> connection) {
    std::lock_guard<std::mutex> hold(lock);
    if (connection && connection->is_open()) {
      idle.push_back(std::move(connection));
    } else {
      --made;
    }
    freed.notify_one();
  }

  std::string uri;
  Identify identify;
  std::mutex lock;
  std::condition_variable freed;
  std::vector<std::unique_ptr<pqxx::connection>> idle;
  size_t made = 0;
};

}  // namespace

std::unique_ptr<EntryStore> OpenPostgresStore(const std::string& uri, const Identify& identify, std::string* error) {
  std::unique_ptr<PostgresStore> store(new PostgresStore(uri, identify));
  try {
    store->Prepare();
  } catch (const std::exception& failure) {
    *error = std::string("postgresql: ") + failure.what();
    return nullptr;
  }
  return store;
}
