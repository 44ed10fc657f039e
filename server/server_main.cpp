// quorlenix-kavo-server [--bind ADDR] [--port N] [--database sqlite:FILE | postgresql://...]
//                       [--site DIR] [--rate N] [--workers N] [--queue N] [--io-threads N]
//                       [--per-address N] [--request-seconds S] [--idle-seconds S]
// The table of best games: every submitted session is replayed with the game's own rules,
// and only the figures of that replay are entered. See the README's "The table of best games".
#include <sys/resource.h>

#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <thread>
#include <vector>

#include "server/entry_store.h"
#include "server/http_limits.h"
#include "server/http_listing_cache.h"
#include "server/http_routes.h"
#include "server/http_server.h"
#include "server/http_site.h"
#include "server/replay_pool.h"
#include "server/server_options.h"
#include "server/table_api.h"

namespace {

// Each connection is a descriptor: the soft limit goes up to the hard one.
rlim_t RaiseOpenFileLimit() {
  rlimit limit{};
  if (getrlimit(RLIMIT_NOFILE, &limit) != 0) return 1024;
  if (limit.rlim_cur < limit.rlim_max) {
    limit.rlim_cur = limit.rlim_max;
    setrlimit(RLIMIT_NOFILE, &limit);
    getrlimit(RLIMIT_NOFILE, &limit);
  }
  return limit.rlim_cur;
}

void Fail(const std::string& why) {
  std::fprintf(stderr, "quorlenix-kavo-server: %s\n", why.c_str());
}

}  // namespace

int main(int argc, char** argv) {
  ServerOptions options;
  std::string error;
  if (!ParseServerOptions(argc, argv, &options, &error)) {
    Fail(error);
    return 2;
  }
  if (options.database.empty()) options.database = DefaultDatabase(&error);
  std::unique_ptr<EntryStore> store = options.database.empty() ? nullptr : OpenEntryStore(options.database, &error);
  if (!store) {
    Fail(error);
    return 1;
  }
  std::unique_ptr<Site> site;
  if (!options.site.empty() && !(site = Site::Load(options.site, &error))) {
    Fail(error);
    return 1;
  }

  // Stopped by SIGINT or SIGTERM, awaited by the main thread rather than in a handler.
  sigset_t stopSignals;
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGINT);
  sigaddset(&stopSignals, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
  std::signal(SIGPIPE, SIG_IGN);

  const int cores = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  const int workers = options.workers > 0 ? options.workers : cores;
  const int queue = options.queue > 0 ? options.queue : 4 * workers;
  const int ioThreads = options.ioThreads > 0 ? options.ioThreads : std::clamp(cores / 2, 2, 8);
  const rlim_t openFiles = RaiseOpenFileLimit();

  HttpLimits limits;
  limits.request = std::chrono::seconds(options.requestSeconds);
  limits.idle = std::chrono::seconds(std::min(options.idleSeconds, options.requestSeconds));
  limits.bodyBytes = BodyCap;
  // Room for the database, the site and the log besides the connections.
  limits.connections = static_cast<int>(std::max<rlim_t>(16, std::min<rlim_t>(openFiles, 1000000) - 64));
  limits.connectionsPerAddress = options.perAddress;

  TableApi api(*store, options.ratePerMinute);
  ReplayPool pool(workers, queue);
  // A second is as stale as a listing gets when other servers share the database.
  ListingCache listings(std::chrono::seconds(1));
  Routes routes(api, pool, site.get(), listings);
  ConnectionCount count(limits.connections, limits.connectionsPerAddress);
  std::vector<std::unique_ptr<boost::asio::io_context>> contexts;
  for (int i = 0; i < ioThreads; ++i) contexts.push_back(std::make_unique<boost::asio::io_context>(1));
  HttpServer server(contexts, limits, routes, count);
  if (!server.Listen(options.bind, options.port, &error)) {
    Fail(error);
    return 1;
  }
  std::printf("quorlenix-kavo-server: listening on http://%s:%d/\n", options.bind.c_str(), server.Port());
  std::printf("quorlenix-kavo-server: open files %llu, connections %d (%d per address), %d replay workers, "
              "queue %d, %d I/O threads\n",
              static_cast<unsigned long long>(openFiles), limits.connections, limits.connectionsPerAddress, workers,
              queue, ioThreads);
  std::fflush(stdout);

  // Connections waiting for a replay's answer have nothing pending on their context: the
  // guard keeps its thread running until the end.
  std::vector<std::thread> threads;
  for (auto& context : contexts) {
    threads.emplace_back([&context] {
      auto keepRunning = boost::asio::make_work_guard(*context);
      context->run();
    });
  }

  int signal = 0;
  sigwait(&stopSignals, &signal);
  server.StopAccepting();
  // Replays under way end (each is a few seconds at most); those waiting are refused. A
  // replay still running at the limit is abandoned with the process.
  const bool replaysEnded = pool.Stop(std::chrono::seconds(7));
  // The answers just made get a moment to leave.
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  for (auto& context : contexts) context->stop();
  for (std::thread& thread : threads) thread.join();
  std::fflush(stdout);
  std::fflush(stderr);
  if (!replaysEnded) std::_Exit(0);
  return 0;
}
