#ifndef QK_SERVER_HTTP_ANSWER_H
#define QK_SERVER_HTTP_ANSWER_H

#include <memory>
#include <string>
#include <utility>
#include <vector>

// One HTTP answer as it leaves: its status, headers and a body that cached answers share.
struct HttpAnswer {
  int status = 200;
  std::vector<std::pair<std::string, std::string>> headers;
  std::shared_ptr<const std::string> body;  // may be null: no body
  size_t bodyOffset = 0;                    // a range of body
  size_t bodyLength = 0;
  bool sendBody = true;  // false for HEAD and 304: the length stays the body's
  bool close = false;    // Connection: close, then the connection ends

  void Set(std::string name, std::string value) { headers.emplace_back(std::move(name), std::move(value)); }
  void Body(std::shared_ptr<const std::string> text) {
    body = std::move(text);
    bodyOffset = 0;
    bodyLength = body ? body->size() : 0;
  }
};

// A JSON answer of the API: not to be cached by the browser.
HttpAnswer JsonAnswer(int status, std::string json);
// {"error": why}
HttpAnswer ErrorAnswer(int status, const std::string& why);

// The status line and headers, with what every answer carries (nosniff, the length, the
// date, the connection's fate).
std::string AnswerHead(const HttpAnswer& answer, bool keepAlive);

#endif
