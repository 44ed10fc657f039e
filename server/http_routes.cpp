/*
 * Takes each parsed request to the table's API, the replay pool or the site's files, and hands the
 * answer to respond. Answer picks the route by path and method. Listings go through the
 * ListingCache, while a submission is screened on the calling thread and then queued for a worker.
 * A submission that ends in 201 clears the cached listings, so that the next listing is read
 * afresh.
 */
#include "server/http_routes.h"

#include <cstdio>

#include "server/http_file_answer.h"
#include "server/http_target.h"

namespace http = boost::beast::http;

namespace {

// Points to a shared empty string when the header is absent, so callers can dereference the result
// without a check.
const std::string* FieldOr(const RequestParser& request, const char* name) {
  static const std::string none;
  const std::string* value = request.Field(name);
  return value != nullptr ? value : &none;
}

}  // namespace

HttpAnswer FromApi(const ApiAnswer& answer) {
  // A 503 passes with its own text and Retry-After; any other status from 500 up is logged and
  // keeps only its number.
  if (answer.status >= 500 && answer.status != 503) {
    std::fprintf(stderr, "quorlenix-kavo-server: %d %s\n", answer.status, answer.json.c_str());
    return ErrorAnswer(answer.status, "the table failed to answer; try again later");
  }
  HttpAnswer out = JsonAnswer(answer.status, answer.json);
  if (answer.retryAfter > 0) out.Set("Retry-After", std::to_string(answer.retryAfter));
  return out;
}

void Routes::Answer(RequestParser& request, const std::string& address, Respond respond) {
  std::string path, query;
  if (!SplitTarget(request.target, &path, &query)) return respond(ErrorAnswer(400, "the request's target is malformed"));
  // Taken out before Api, which must return its answer at once, while a submission's answer may
  // come later from a worker.
  if (path == "/api/games" && request.method == http::verb::post) {
    return Submit(request, address, query, std::move(respond));
  }
  // The slash in the prefix matters: "/api/x" goes to the API, but "/apix" is looked up as a file.
  if (path == "/api" || path.compare(0, 5, "/api/") == 0) return respond(Api(request, path, query));
  respond(File(request, path));
}

HttpAnswer Routes::Api(const RequestParser& request, const std::string& path, const std::string& query) {
  const bool reads = request.method == http::verb::get || request.method == http::verb::head;
  HttpAnswer answer;
  if (path == "/api/games") {
    if (!reads) {
      answer = ErrorAnswer(405, "GET or POST");
      answer.Set("Allow", "GET, HEAD, POST");
      return answer;
    }
    std::string limit;
    QueryValue(query, "limit", &limit);
    answer = List(limit);
  } else if (path.compare(0, 11, "/api/games/") == 0 && path.find('/', 11) == std::string::npos) {
    if (!reads) {
      answer = ErrorAnswer(405, "GET only");
      answer.Set("Allow", "GET, HEAD");
      return answer;
    }
    // "/api/games/" is 11 characters long, so "/api/games/7" asks for "7"; "/api/games/7/x" has a
    // further slash and gets the 404 below.
    answer = FromApi(api.One(path.substr(11)));
  } else {
    answer = ErrorAnswer(404, "not found");
  }
  answer.sendBody = request.method != http::verb::head;
  return answer;
}

HttpAnswer Routes::List(const std::string& limit) {
  // Only keys of up to three characters are kept, which bounds how many entries the client's text
  // can create. The key is the text itself, so "5" and "05" are separate entries.
  const bool keepable = limit.size() <= 3;
  if (keepable) {
    if (auto body = listings.Find(limit)) {
      // Only bodies of 200 answers are kept, so the status is known; the empty text is a
      // placeholder that the shared body replaces.
      HttpAnswer answer = JsonAnswer(200, "");
      answer.Body(std::move(body));
      return answer;
    }
  }
  const unsigned long long generation = listings.Generation();
  const ApiAnswer listed = api.List(limit);
  HttpAnswer answer = FromApi(listed);
  if (keepable && listed.status == 200) listings.Keep(limit, answer.body, generation);
  return answer;
}

void Routes::Submit(RequestParser& request, const std::string& address, const std::string& query,
                    Respond respond) {
  std::string name;
  const bool hasName = QueryValue(query, "name", &name);
  // What needs no replay is refused here, so that it never waits behind busy workers.
  const ApiAnswer screened = api.Screen(address, request.body, hasName, name);
  if (screened.status != 0) return respond(FromApi(screened));
  // The job runs after this call may have returned, so it owns what it needs. The body is moved,
  // not copied, and request.body must not be read from here on; Screen had to come first.
  auto job = [this, address, name, hasName, body = std::move(request.body),
              respond](const std::atomic<bool>& stopping) {
    // A job reached during the stop still responds, so its client is not left waiting.
    if (stopping) {
      HttpAnswer answer = ErrorAnswer(503, "the server is stopping; try again soon");
      answer.Set("Retry-After", "5");
      return respond(std::move(answer));
    }
    const ApiAnswer submitted = api.Enter(body, hasName, name, &stopping);
    // Forget comes before respond, so a client that asks for the listing on seeing its 201 is not
    // given an older one from the cache.
    if (submitted.status == 201) listings.Forget();
    respond(FromApi(submitted));
  };
  // The job holds a copy of respond, not the moved original, so respond can still be called here
  // when the pool turns the job down.
  if (!pool.Offer(std::move(job))) {
    HttpAnswer answer = ErrorAnswer(503, "every replay worker is busy and the queue is full; try again soon");
    answer.Set("Retry-After", "2");
    respond(std::move(answer));
  }
}

HttpAnswer Routes::File(const RequestParser& request, const std::string& path) {
  if (request.method != http::verb::get && request.method != http::verb::head) {
    HttpAnswer answer = ErrorAnswer(405, "GET only");
    answer.Set("Allow", "GET, HEAD");
    return answer;
  }
  std::string decoded;
  // No site, a path that does not decode and an unknown file all end in the same 404.
  const SiteFile* file = site != nullptr && DecodePath(path, &decoded) ? site->Find(decoded) : nullptr;
  if (file == nullptr) {
    HttpAnswer answer = ErrorAnswer(404, "not found");
    answer.sendBody = request.method != http::verb::head;
    return answer;
  }
  FileAsk ask;
  ask.acceptEncoding = *FieldOr(request, "accept-encoding");
  ask.ifNoneMatch = *FieldOr(request, "if-none-match");
  ask.ifModifiedSince = *FieldOr(request, "if-modified-since");
  ask.range = *FieldOr(request, "range");
  ask.ifRange = *FieldOr(request, "if-range");
  ask.head = request.method == http::verb::head;
  return FileAnswer(*file, ask);
}
