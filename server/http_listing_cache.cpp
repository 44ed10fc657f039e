/*
 * Keeps answer bodies by key under one mutex, with a generation number that ties each Keep to the
 * Forget calls before it.
 */
#include "server/http_listing_cache.h"

std::shared_ptr<const std::string> ListingCache::Find(const std::string& key) {
  std::lock_guard<std::mutex> hold(lock);
  auto it = kept.find(key);
  // An entry past its lifetime is only passed over; it stays until Keep replaces it or Forget
  // clears the map.
  if (it == kept.end() || Clock::now() - it->second.at > lifetime) return nullptr;
  return it->second.body;
}

void ListingCache::Keep(const std::string& key, std::shared_ptr<const std::string> body,
                        unsigned long long seenGeneration) {
  std::lock_guard<std::mutex> hold(lock);
  // If the caller read generation 4 and a Forget has since made it 5, the body may predate the
  // change and is dropped.
  if (seenGeneration != generation) return;
  kept[key] = Kept{std::move(body), Clock::now()};
}

unsigned long long ListingCache::Generation() {
  std::lock_guard<std::mutex> hold(lock);
  return generation;
}

void ListingCache::Forget() {
  std::lock_guard<std::mutex> hold(lock);
  ++generation;
  kept.clear();
}
