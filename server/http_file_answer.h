#ifndef QK_SERVER_HTTP_FILE_ANSWER_H
#define QK_SERVER_HTTP_FILE_ANSWER_H

#include <string>

#include "server/http_answer.h"
#include "server/http_site.h"

// What a request's headers ask of a page file; an absent header is empty.
struct FileAsk {
  std::string acceptEncoding;
  std::string ifNoneMatch;
  std::string ifModifiedSince;
  std::string range;
  std::string ifRange;
  bool head = false;
};

// The answer for one page file: 304 when the browser's copy is current, one range of its
// bytes when exactly one is asked (several are answered whole), else the file, compressed
// when the browser takes gzip.
HttpAnswer FileAnswer(const SiteFile& file, const FileAsk& ask);

#endif
