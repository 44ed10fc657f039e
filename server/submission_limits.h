#ifndef QK_SERVER_SUBMISSION_LIMITS_H
#define QK_SERVER_SUBMISSION_LIMITS_H

#include <chrono>
#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <string>

// Submissions a minute from one client address; 0: no limit. The counts live in this
// process only: behind several servers each counts its own.
class RateLimit {
 public:
  explicit RateLimit(int perMinute) : perMinute(perMinute) {}
  // Whether address may submit now; counts the submission when it may.
  bool Allow(const std::string& address);

 private:
  using Clock = std::chrono::steady_clock;
  int perMinute;
  std::mutex lock;
  std::map<std::string, std::deque<Clock::time_point>> recent;
  Clock::time_point lastSweep;
};

#endif
