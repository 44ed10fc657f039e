/*
 * Counts connections under one mutex: Enter checks both caps and counts within the same hold, and
 * the Place it returns calls Leave when destroyed.
 */
#include "server/http_connection_count.h"

std::unique_ptr<ConnectionCount::Place> ConnectionCount::Enter(const std::string& address) {
  std::lock_guard<std::mutex> hold(lock);
  if (open >= inAll) return nullptr;
  int& mine = byAddress[address];
  if (mine >= perAddress) return nullptr;
  ++mine;
  ++open;
  return std::make_unique<Place>(*this, address);
}

void ConnectionCount::Leave(const std::string& address) {
  std::lock_guard<std::mutex> hold(lock);
  --open;
  auto it = byAddress.find(address);
  // An address leaves the map with its last connection, so the map does not grow with every client
  // seen.
  if (it != byAddress.end() && --it->second <= 0) byAddress.erase(it);
}
