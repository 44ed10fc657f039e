#include "server/replay_pool.h"

ReplayPool::ReplayPool(int workerCount, int queueCap) : queueCap(static_cast<size_t>(queueCap)) {
  running = workerCount;
  for (int i = 0; i < workerCount; ++i) workers.emplace_back([this] { Work(); });
}

ReplayPool::~ReplayPool() {
  Stop(std::chrono::hours(1));
}

bool ReplayPool::Offer(Job job) {
  {
    std::lock_guard<std::mutex> hold(lock);
    if (stopping || queue.size() >= queueCap) return false;
    queue.push_back(std::move(job));
  }
  wake.notify_one();
  return true;
}

void ReplayPool::Work() {
  for (;;) {
    Job job;
    {
      std::unique_lock<std::mutex> hold(lock);
      wake.wait(hold, [this] { return stopping || !queue.empty(); });
      if (queue.empty()) {
        --running;
        ended.notify_all();
        return;
      }
      job = std::move(queue.front());
      queue.pop_front();
    }
    job(stopping);
  }
}

bool ReplayPool::Stop(std::chrono::milliseconds patience) {
  {
    std::lock_guard<std::mutex> hold(lock);
    stopping = true;
  }
  wake.notify_all();
  bool done = false;
  {
    std::unique_lock<std::mutex> hold(lock);
    done = ended.wait_for(hold, patience, [this] { return running == 0; });
  }
  if (!done) return false;
  for (std::thread& worker : workers) {
    if (worker.joinable()) worker.join();
  }
  return true;
}
