// quorlenix-kavo-server [--bind ADDR] [--port N] [--database sqlite:FILE | postgresql://...]
//                       [--site DIR] [--rate N]
// The table of best games: every submitted session is replayed with the game's own rules,
// and only the figures of that replay are entered. See the README's "The table of best games".
#include <httplib.h>

#include <csignal>
#include <cstdio>
#include <thread>

#include "server/entry_store.h"
#include "server/server_options.h"
#include "server/table_api.h"

namespace {

void Answer(const ApiAnswer& answer, httplib::Response& response) {
  response.status = answer.status;
  if (answer.retryAfter > 0) response.set_header("Retry-After", std::to_string(answer.retryAfter));
  response.set_header("Cache-Control", "no-store");
  response.set_content(answer.json, "application/json");
}

}  // namespace

int main(int argc, char** argv) {
  ServerOptions options;
  std::string error;
  if (!ParseServerOptions(argc, argv, &options, &error)) {
    std::fprintf(stderr, "quorlenix-kavo-server: %s\n", error.c_str());
    return 2;
  }
  if (options.database.empty()) options.database = DefaultDatabase(&error);
  std::unique_ptr<EntryStore> store = options.database.empty() ? nullptr : OpenEntryStore(options.database, &error);
  if (!store) {
    std::fprintf(stderr, "quorlenix-kavo-server: %s\n", error.c_str());
    return 1;
  }

  // Stopped by SIGINT or SIGTERM, seen by a thread of its own rather than in a handler.
  sigset_t stopSignals;
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGINT);
  sigaddset(&stopSignals, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
  std::signal(SIGPIPE, SIG_IGN);

  const int cores = std::max(1u, std::thread::hardware_concurrency());
  TableApi api(*store, options.ratePerMinute, cores);
  httplib::Server server;
  // More request threads than replays at once: listings and refusals go on while every core replays.
  const int threads = std::max(16, 4 * cores);
  server.new_task_queue = [threads] { return new httplib::ThreadPool(threads); };
  server.set_payload_max_length(BodyCap);
  // A client that sends nothing for this long is dropped, so slow clients cannot hold the threads.
  server.set_read_timeout(5, 0);
  server.set_write_timeout(5, 0);
  server.set_keep_alive_timeout(5);
  server.set_keep_alive_max_count(100);

  server.Post("/api/games", [&api](const httplib::Request& request, httplib::Response& response) {
    const bool hasName = request.has_param("name");
    Answer(api.Submit(request.remote_addr, request.body, hasName, hasName ? request.get_param_value("name") : ""),
           response);
  });
  server.Get("/api/games", [&api](const httplib::Request& request, httplib::Response& response) {
    Answer(api.List(request.has_param("limit") ? request.get_param_value("limit") : ""), response);
  });
  server.Get(R"(/api/games/([^/]+))", [&api](const httplib::Request& request, httplib::Response& response) {
    Answer(api.One(request.matches[1]), response);
  });
  if (!options.site.empty() && !server.set_mount_point("/", options.site)) {
    std::fprintf(stderr, "quorlenix-kavo-server: --site %s is not a folder\n", options.site.c_str());
    return 1;
  }
  // httplib's own refusals (413 past the body cap, 404, 400) in the API's form.
  server.set_error_handler([](const httplib::Request&, httplib::Response& response) {
    if (!response.body.empty()) return;
    const std::string what = response.status == 413 ? "the body is over the cap"
                             : response.status == 404 ? "not found"
                                                      : "HTTP " + std::to_string(response.status);
    response.set_content("{\"error\":\"" + what + "\"}", "application/json");
  });
  server.set_file_extension_and_mimetype_mapping("wasm", "application/wasm");
  server.set_file_extension_and_mimetype_mapping("webmanifest", "application/manifest+json");
  server.set_file_extension_and_mimetype_mapping("qkga", "application/octet-stream");
  server.set_file_extension_and_mimetype_mapping("woff2", "font/woff2");

  const int port = options.port == 0 ? server.bind_to_any_port(options.bind)
                                     : (server.bind_to_port(options.bind, options.port) ? options.port : -1);
  if (port < 0) {
    std::fprintf(stderr, "quorlenix-kavo-server: cannot listen on %s port %d\n", options.bind.c_str(), options.port);
    return 1;
  }
  std::printf("quorlenix-kavo-server: listening on http://%s:%d/\n", options.bind.c_str(), port);
  std::fflush(stdout);

  std::thread stopper([&server, stopSignals] {
    int signal = 0;
    sigwait(&stopSignals, &signal);
    server.stop();
  });
  const bool listened = server.listen_after_bind();
  // listen ended for another reason than a signal: wake the waiting thread.
  pthread_kill(stopper.native_handle(), SIGTERM);
  stopper.join();
  return listened ? 0 : 1;
}
