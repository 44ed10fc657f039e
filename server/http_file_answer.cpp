/*
 * Chooses the answer for one site file from the request's headers. FileAnswer first settles the
 * stored form, brotli before gzip before plain, then tries the outcomes in order: 304 when the
 * client's copy is current, 206 or 416 for a range, otherwise the whole file. Ranges are cut from
 * the plain bytes even when a compressed form was chosen, so a 206 carries the plain form's ETag
 * and no Content-Encoding.
 */
#include "server/http_file_answer.h"

#include <cctype>
#include <cstdlib>

namespace {

std::string Lower(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// Whether Accept-Encoding lists the coding (or *) without q=0.
bool Takes(const std::string& acceptEncoding, const std::string& wanted) {
  const std::string lower = Lower(acceptEncoding);
  size_t start = 0;
  // An empty header or a trailing comma still gives one empty item, which matches no coding; start
  // then passes the size and the loop ends.
  while (start <= lower.size()) {
    size_t end = lower.find(',', start);
    if (end == std::string::npos) end = lower.size();
    std::string item = lower.substr(start, end - start);
    start = end + 1;
    std::string coding = item.substr(0, item.find(';'));
    // For a blank item find_first_not_of gives npos, which erases it all; npos + 1 is then 0, so
    // the next line has nothing left to cut.
    coding.erase(0, coding.find_first_not_of(" \t"));
    coding.erase(coding.find_last_not_of(" \t") + 1);
    if (coding != wanted && coding != "*") continue;
    const size_t q = item.find("q=");
    // "gzip;q=0.5" reads as 0.5 and is taken; "gzip;q=0" reads as 0 and the search goes on with
    // the next item.
    if (q == std::string::npos || std::strtod(item.c_str() + q + 2, nullptr) > 0) return true;
  }
  return false;
}

bool Matches(const std::string& ifNoneMatch, const std::string& etag) {
  if (ifNoneMatch.find('*') != std::string::npos) return true;
  // A plain substring search finds the tag in a list or behind a W/ prefix without parsing either.
  size_t at = ifNoneMatch.find(etag);
  return at != std::string::npos;
}

// One "bytes=first-last", "bytes=first-" or "bytes=-suffix" within size; false for any
// other form, several ranges included.
bool OneRange(const std::string& range, size_t size, size_t* first, size_t* length, bool* unsatisfiable) {
  *unsatisfiable = false;
  if (range.compare(0, 6, "bytes=") != 0) return false;
  const std::string bounds = range.substr(6);
  if (bounds.find(',') != std::string::npos) return false;
  const size_t dash = bounds.find('-');
  if (dash == std::string::npos || bounds.size() > 40) return false;
  const std::string from = bounds.substr(0, dash), to = bounds.substr(dash + 1);
  const auto digits = [](const std::string& text) {
    // Eighteen digits stay below 2^64, so the stoull calls below can neither overflow nor meet a
    // non-digit.
    return !text.empty() && text.size() <= 18 && text.find_first_not_of("0123456789") == std::string::npos;
  };
  // The suffix form counts from the end: of 1000 bytes, "-200" gives first 800 and length 200, and
  // "-5000" gives all 1000 from 0.
  if (from.empty()) {
    if (!digits(to)) return false;
    const unsigned long long suffix = std::stoull(to);
    if (suffix == 0 || size == 0) {
      *unsatisfiable = true;
      return false;
    }
    *first = suffix >= size ? 0 : size - static_cast<size_t>(suffix);
    *length = size - *first;
    return true;
  }
  if (!digits(from) || (!to.empty() && !digits(to))) return false;
  const unsigned long long start = std::stoull(from);
  // A reversed range such as "9-5" is not marked unsatisfiable, so the file is answered whole
  // rather than with a 416.
  if (!to.empty() && std::stoull(to) < start) return false;
  if (start >= size) {
    *unsatisfiable = true;
    return false;
  }
  unsigned long long last = to.empty() ? size - 1 : std::stoull(to);
  // An end past the file is cut to its last byte: "900-5000" of 1000 bytes gives last 999 and
  // length 100. The check on start has already ruled out size 0, so size - 1 cannot wrap.
  if (last >= size) last = size - 1;
  *first = static_cast<size_t>(start);
  *length = static_cast<size_t>(last - start + 1);
  return true;
}

}  // namespace

HttpAnswer FileAnswer(const SiteFile& file, const FileAsk& ask) {
  const bool brotli = file.brotli && Takes(ask.acceptEncoding, "br");
  const bool gzip = !brotli && file.gzip && Takes(ask.acceptEncoding, "gzip");
  const std::string& etag = brotli ? file.brotliEtag : gzip ? file.gzipEtag : file.etag;
  HttpAnswer answer;
  answer.Set("Content-Type", file.type);
  answer.Set("Cache-Control", file.cacheControl);
  answer.Set("Last-Modified", file.lastModified);
  answer.Set("Accept-Ranges", "bytes");
  // Set even when the plain form is sent, so that a shared cache does not give one client's form
  // to another that asked differently.
  if (file.gzip || file.brotli) answer.Set("Vary", "Accept-Encoding");
  if (file.html) answer.Set("Content-Security-Policy", PageContentPolicy);
  // If-Modified-Since counts only without an If-None-Match, and is compared as text: just the
  // exact date sent as Last-Modified matches.
  const bool current = !ask.ifNoneMatch.empty() ? Matches(ask.ifNoneMatch, file.etag) ||
                                                      Matches(ask.ifNoneMatch, file.gzipEtag) ||
                                                      Matches(ask.ifNoneMatch, file.brotliEtag)
                                                : !ask.ifModifiedSince.empty() && ask.ifModifiedSince == file.lastModified;
  if (current) {
    answer.status = 304;
    answer.Set("ETag", etag);
    answer.sendBody = false;
    return answer;
  }
  const size_t size = file.plain->size();
  size_t first = 0, length = 0;
  bool unsatisfiable = false;
  // If-Range must equal the plain form's tag; with a compressed form's tag or a date the range is
  // ignored and the file goes whole.
  const bool rangeApplies = !ask.range.empty() && (ask.ifRange.empty() || ask.ifRange == file.etag);
  if (rangeApplies && OneRange(ask.range, size, &first, &length, &unsatisfiable)) {
    answer.status = 206;
    answer.Set("ETag", file.etag);
    answer.Set("Content-Range", "bytes " + std::to_string(first) + "-" + std::to_string(first + length - 1) + "/" +
                                    std::to_string(size));
    answer.Body(file.plain);
    answer.bodyOffset = first;
    answer.bodyLength = length;
  } else if (rangeApplies && unsatisfiable) {
    answer.status = 416;
    answer.Set("Content-Range", "bytes */" + std::to_string(size));
  } else {
    answer.Set("ETag", etag);
    if (brotli) answer.Set("Content-Encoding", "br");
    if (gzip) answer.Set("Content-Encoding", "gzip");
    answer.Body(brotli ? file.brotli : gzip ? file.gzip : file.plain);
  }
  answer.sendBody = !ask.head;
  return answer;
}
