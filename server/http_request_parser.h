#ifndef QK_SERVER_HTTP_REQUEST_PARSER_H
#define QK_SERVER_HTTP_REQUEST_PARSER_H

#include <boost/beast/http/basic_parser.hpp>

#include <string>
#include <utility>
#include <vector>

#include "server/http_limits.h"

// A request read under the caps of HttpLimits, each checked as its bytes are parsed: the
// target, each header, the number of headers and the body whether it comes with a length
// or in chunks. A cap passed, or a body in a content coding (never inflated here), stops
// the parse with refusal set to the status that says why.
class RequestParser : public boost::beast::http::basic_parser<true> {
 public:
  explicit RequestParser(const HttpLimits& limits);

  boost::beast::http::verb method = boost::beast::http::verb::unknown;
  std::string target;
  int version = 11;
  std::vector<std::pair<std::string, std::string>> fields;  // names in lower case
  std::string body;
  int refusal = 0;  // an HTTP status, 0 while none
  std::string refusalWhy;
  bool expectContinue = false;

  // The first header of that name (lower case), or null.
  const std::string* Field(const std::string& name) const;

 private:
  using error_code = boost::beast::error_code;
  using string_view = boost::beast::string_view;

  void Refuse(int status, std::string why, error_code& ec);
  bool TakeBody(string_view piece, error_code& ec);

  void on_request_impl(boost::beast::http::verb verb, string_view methodText, string_view targetText,
                       int httpVersion, error_code& ec) override;
  void on_response_impl(int, string_view, int, error_code&) override {}
  void on_field_impl(boost::beast::http::field, string_view name, string_view value, error_code& ec) override;
  void on_header_impl(error_code& ec) override;
  void on_body_init_impl(const boost::optional<std::uint64_t>& length, error_code& ec) override;
  std::size_t on_body_impl(string_view piece, error_code& ec) override;
  void on_chunk_header_impl(std::uint64_t size, string_view extensions, error_code& ec) override;
  std::size_t on_chunk_body_impl(std::uint64_t remain, string_view piece, error_code& ec) override;
  void on_finish_impl(error_code&) override {}

  const HttpLimits& limits;
};

#endif
