#ifndef QK_SERVER_HTTP_ROUTES_H
#define QK_SERVER_HTTP_ROUTES_H

#include <functional>
#include <string>

#include "server/http_answer.h"
#include "server/http_listing_cache.h"
#include "server/http_request_parser.h"
#include "server/http_site.h"
#include "server/replay_pool.h"
#include "server/table_api.h"

// Which answer a request gets: the API's requests, the page's files, or a refusal. Every
// answer but a submission's is made at once on the calling thread; a submission goes to
// the replay pool, and respond is called from one of its workers.
class Routes {
 public:
  using Respond = std::function<void(HttpAnswer)>;

  Routes(TableApi& api, ReplayPool& pool, const Site* site, ListingCache& listings)
      : api(api), pool(pool), site(site), listings(listings) {}

  void Answer(RequestParser& request, const std::string& address, Respond respond);

 private:
  HttpAnswer Api(const RequestParser& request, const std::string& path, const std::string& query);
  HttpAnswer List(const std::string& limit);
  void Submit(RequestParser& request, const std::string& address, const std::string& query, Respond respond);
  HttpAnswer File(const RequestParser& request, const std::string& path);

  TableApi& api;
  ReplayPool& pool;
  const Site* site;
  ListingCache& listings;
};

// An answer of the API as it leaves: a server failure's own text goes to the log, and the
// client learns only that the table failed.
HttpAnswer FromApi(const ApiAnswer& answer);

#endif
