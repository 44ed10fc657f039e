#include "server/submission_limits.h"

bool RateLimit::Allow(const std::string& address) {
  if (perMinute <= 0) return true;
  const Clock::time_point now = Clock::now();
  const Clock::time_point minuteAgo = now - std::chrono::minutes(1);
  std::lock_guard<std::mutex> hold(lock);
  // Addresses quiet for a minute are forgotten, so that the map cannot grow without end.
  if (now - lastSweep > std::chrono::minutes(1)) {
    for (auto it = recent.begin(); it != recent.end();) {
      it = it->second.empty() || it->second.back() < minuteAgo ? recent.erase(it) : std::next(it);
    }
    lastSweep = now;
  }
  std::deque<Clock::time_point>& times = recent[address];
  while (!times.empty() && times.front() < minuteAgo) times.pop_front();
  if (static_cast<int>(times.size()) >= perMinute) return false;
  times.push_back(now);
  return true;
}
