#ifndef QK_SERVER_TABLE_API_H
#define QK_SERVER_TABLE_API_H

#include <atomic>
#include <string>

#include "server/entry_store.h"
#include "server/submission_limits.h"

// The body caps of a submission, named in the README.
constexpr size_t BodyCap = 2 * 1024 * 1024;
// About 2 h 13 min of frames, idle title included: a few seconds of one core at most.
constexpr long long FrameCap = 500000;
constexpr int MostListed = 100;

struct ApiAnswer {
  int status;
  std::string json;
  int retryAfter = 0;  // seconds, for 429 and 503
};

// The table's requests, apart from HTTP: each answer is a status and a JSON body.
class TableApi {
 public:
  // The replay workers bound how many replays run at once.
  TableApi(EntryStore& store, int ratePerMinute) : store(store), rate(ratePerMinute) {}

  // POST /api/games[?name=NAME] (hasName when the query names one), in two halves. Screen:
  // the checks that need no replay (the rate, the body's size and text, the query's name),
  // answered at once; a refusal, or status 0 to go on. Enter: a screened submission replayed
  // and entered, on a replay worker; once stop is set (the server is stopping) no replay
  // begins, and one under way may end early: a 503.
  ApiAnswer Screen(const std::string& address, const std::string& body, bool hasName, const std::string& name);
  ApiAnswer Enter(const std::string& body, bool hasName, const std::string& name,
                  const std::atomic<bool>* stop = nullptr);
  // GET /api/games?limit=N (limit as given, empty when absent)
  ApiAnswer List(const std::string& limit);
  // GET /api/games/ID
  ApiAnswer One(const std::string& id);

 private:
  EntryStore& store;
  RateLimit rate;
};

#endif
