#ifndef QK_SERVER_REPLAY_POOL_H
#define QK_SERVER_REPLAY_POOL_H

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

// The threads that replay submissions, apart from those that read and write connections,
// so that a replay never holds up a listing. The queue is bounded: a submission that finds
// it full is refused at once rather than waiting.
class ReplayPool {
 public:
  // A job learns whether the server is stopping: then it must not start a replay.
  using Job = std::function<void(const std::atomic<bool>& stopping)>;

  ReplayPool(int workers, int queueCap);
  ~ReplayPool();
  ReplayPool(const ReplayPool&) = delete;
  ReplayPool& operator=(const ReplayPool&) = delete;

  // false when the queue is full or the pool is stopping; the job is then not kept.
  bool Offer(Job job);
  // Stops taking jobs; those waiting run at once with stopping set. Waits at most
  // patience for the running ones; true when every worker ended.
  bool Stop(std::chrono::milliseconds patience);

 private:
  void Work();

  const size_t queueCap;
  std::mutex lock;
  std::condition_variable wake;
  std::condition_variable ended;
  std::deque<Job> queue;
  std::atomic<bool> stopping{false};
  int running = 0;
  std::vector<std::thread> workers;
};

#endif
