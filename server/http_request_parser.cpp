/*
 * Collects a request through the callbacks of Beast's basic_parser and refuses it at the first
 * broken rule. Beast calls them in the order of the bytes: request line, fields, end of header,
 * then the body by length or by chunk. A refusal leaves its status and reason in the parser and
 * sets an error code, which stops the parse; the session then reads them to build its answer.
 */
#include "server/http_request_parser.h"

#include <boost/beast/http/error.hpp>

#include <algorithm>
#include <cctype>

namespace http = boost::beast::http;

namespace {

std::string Lower(boost::beast::string_view text) {
  std::string lower(text.data(), text.size());
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  return lower;
}

std::string Trimmed(const std::string& text) {
  const size_t first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return "";
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

}  // namespace

RequestParser::RequestParser(const HttpLimits& limits) : limits(limits) {
  header_limit(static_cast<std::uint32_t>(limits.headerBytes));
  // Beast's own count, checked on each chunk's size and on a length before any byte of
  // the body; TakeBody counts again on the bytes themselves.
  body_limit(limits.bodyBytes);
}

// Compares names exactly, which works because on_field_impl stores them in lower case. The pointer
// is into fields, so it holds only until another field is added.
const std::string* RequestParser::Field(const std::string& name) const {
  for (const auto& field : fields) {
    if (field.first == name) return &field.second;
  }
  return nullptr;
}

// bad_value serves only to stop Beast; the true cause is in refusal, which the session looks at
// before the error code.
void RequestParser::Refuse(int status, std::string why, error_code& ec) {
  refusal = status;
  refusalWhy = std::move(why);
  ec = http::error::bad_value;
}

void RequestParser::on_request_impl(http::verb verb, string_view, string_view targetText, int httpVersion,
                                    error_code& ec) {
  // Checked before the copy below, so a target over the cap is never stored.
  if (targetText.size() > limits.targetBytes) return Refuse(414, "the request's target is too long", ec);
  if (httpVersion != 10 && httpVersion != 11) return Refuse(505, "HTTP/1.0 and HTTP/1.1 only", ec);
  method = verb;
  target.assign(targetText.data(), targetText.size());
  version = httpVersion;
}

void RequestParser::on_field_impl(http::field, string_view name, string_view value, error_code& ec) {
  // Tested before adding: with a cap of 64, the 65th header is the one refused.
  if (fields.size() >= limits.fields) return Refuse(431, "too many headers", ec);
  if (name.size() + value.size() > limits.fieldBytes) return Refuse(431, "a header is too long", ec);
  fields.emplace_back(Lower(name), std::string(value.data(), value.size()));
}

void RequestParser::on_header_impl(error_code& ec) {
  const std::string* coding = Field("content-encoding");
  if (coding != nullptr && Lower(Trimmed(*coding)) != "identity") {
    return Refuse(415, "a body in a content coding is not taken: send it as it is", ec);
  }
  const std::string* transfer = Field("transfer-encoding");
  // The whole value must be "chunked", so a list such as "gzip, chunked" is refused too.
  if (transfer != nullptr && Lower(Trimmed(*transfer)) != "chunked") {
    return Refuse(501, "the only transfer coding taken is chunked", ec);
  }
  const std::string* expect = Field("expect");
  if (expect != nullptr) {
    if (Lower(Trimmed(*expect)) != "100-continue") return Refuse(417, "the only expectation met is 100-continue", ec);
    // The session sees this after the header and sends the interim 100 before it reads the body.
    expectContinue = true;
  }
}

void RequestParser::on_body_init_impl(const boost::optional<std::uint64_t>& length, error_code& ec) {
  // No room is set aside for a declared length: memory follows the bytes that came.
  if (length && *length > limits.bodyBytes) return Refuse(413, "the body is over the cap", ec);
}

bool RequestParser::TakeBody(string_view piece, error_code& ec) {
  // Both kinds of body come through here, so the cap holds on the bytes received whatever length
  // was declared.
  if (body.size() + piece.size() > limits.bodyBytes) {
    Refuse(413, "the body is over the cap", ec);
    return false;
  }
  body.append(piece.data(), piece.size());
  return true;
}

std::size_t RequestParser::on_body_impl(string_view piece, error_code& ec) {
  // The result is the number of bytes used: the whole piece, or 0 along with the error.
  return TakeBody(piece, ec) ? piece.size() : 0;
}

void RequestParser::on_chunk_header_impl(std::uint64_t size, string_view extensions, error_code& ec) {
  if (extensions.size() > limits.fieldBytes) return Refuse(431, "a chunk's extensions are too long", ec);
  // Refuses a chunk on its announced size, before its bytes come: with a cap of 1000 and 900 held,
  // 101 is too many. The min keeps the unsigned subtraction from wrapping.
  if (size > limits.bodyBytes - std::min(limits.bodyBytes, body.size())) {
    return Refuse(413, "the body is over the cap", ec);
  }
}

std::size_t RequestParser::on_chunk_body_impl(std::uint64_t, string_view piece, error_code& ec) {
  return TakeBody(piece, ec) ? piece.size() : 0;
}
