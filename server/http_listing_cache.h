#ifndef QK_SERVER_HTTP_LISTING_CACHE_H
#define QK_SERVER_HTTP_LISTING_CACHE_H

#include <chrono>
#include <map>
#include <memory>
#include <mutex>
#include <string>

// The listings' answers kept in memory, so that the hot request reads no database. An
// entry made by this server forgets them at once; one made by another server sharing the
// database is seen once the lifetime has passed.
class ListingCache {
 public:
  explicit ListingCache(std::chrono::milliseconds lifetime) : lifetime(lifetime) {}

  // The answer's body kept for key, or null when none is kept or it is older than lifetime.
  std::shared_ptr<const std::string> Find(const std::string& key);
  void Keep(const std::string& key, std::shared_ptr<const std::string> body, unsigned long long generation);
  // The generation to pass to Keep, read before the store is: a Keep after a Forget that
  // came between them is dropped, so that no listing older than an entry is kept.
  unsigned long long Generation();
  void Forget();

 private:
  using Clock = std::chrono::steady_clock;
  struct Kept {
    std::shared_ptr<const std::string> body;
    Clock::time_point at;
  };
  const std::chrono::milliseconds lifetime;
  std::mutex lock;
  unsigned long long generation = 0;
  std::map<std::string, Kept> kept;
};

#endif
