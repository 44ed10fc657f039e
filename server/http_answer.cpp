/*
 * Builds JSON answers and writes the head that goes out before an answer's body. JsonAnswer shares
 * its text as the body, ErrorAnswer wraps a message for it, and AnswerHead later puts the answer's
 * own headers, in the order they were set, between the fixed lines, the length and the connection
 * line. The body is not written here: the caller sends it after the head.
 */
#include "server/http_answer.h"

#include <nlohmann/json.hpp>

#include <ctime>

namespace {

const char* Reason(int status) {
  switch (status) {
    case 100: return "Continue";
    case 200: return "OK";
    case 201: return "Created";
    case 206: return "Partial Content";
    case 304: return "Not Modified";
    case 400: return "Bad Request";
    case 404: return "Not Found";
    case 405: return "Method Not Allowed";
    case 408: return "Request Timeout";
    case 411: return "Length Required";
    case 413: return "Content Too Large";
    case 414: return "URI Too Long";
    case 415: return "Unsupported Media Type";
    case 416: return "Range Not Satisfiable";
    case 417: return "Expectation Failed";
    case 422: return "Unprocessable Content";
    case 429: return "Too Many Requests";
    case 431: return "Request Header Fields Too Large";
    case 500: return "Internal Server Error";
    case 501: return "Not Implemented";
    case 503: return "Service Unavailable";
    case 505: return "HTTP Version Not Supported";
    default: return "Unknown";
  }
}

// gmtime_r fills a local tm, so several threads can do this at once. The day and month names
// follow the C locale and are the English ones HTTP wants only under the "C" locale.
std::string HttpDate() {
  const std::time_t now = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&now, &utc);
  char text[64];
  std::strftime(text, sizeof text, "%a, %d %b %Y %H:%M:%S GMT", &utc);
  return text;
}

}  // namespace

HttpAnswer JsonAnswer(int status, std::string json) {
  HttpAnswer answer;
  answer.status = status;
  answer.Set("Content-Type", "application/json");
  answer.Set("Cache-Control", "no-store");
  answer.Body(std::make_shared<const std::string>(std::move(json)));
  return answer;
}

HttpAnswer ErrorAnswer(int status, const std::string& why) {
  // dump escapes quotes and control characters in why, and throws on text that is not UTF-8.
  return JsonAnswer(status, nlohmann::json{{"error", why}}.dump());
}

std::string AnswerHead(const HttpAnswer& answer, bool keepAlive) {
  std::string head;
  head.reserve(512);
  head += "HTTP/1.1 ";
  head += std::to_string(answer.status);
  head += ' ';
  head += Reason(answer.status);
  head += "\r\nDate: ";
  head += HttpDate();
  head += "\r\nX-Content-Type-Options: nosniff\r\n";
  for (const auto& [name, value] : answer.headers) {
    head += name;
    head += ": ";
    head += value;
    head += "\r\n";
  }
  // FileAnswer leaves a 304 without a body, so bodyLength is 0 there and a length line would
  // misstate the file's size.
  if (answer.status != 304 && answer.status >= 200) {
    head += "Content-Length: ";
    head += std::to_string(answer.bodyLength);
    head += "\r\n";
  }
  head += keepAlive && !answer.close ? "Connection: keep-alive\r\n\r\n" : "Connection: close\r\n\r\n";
  return head;
}
