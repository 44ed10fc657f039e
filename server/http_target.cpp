#include "server/http_target.h"

namespace {

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

bool Unescape(const std::string& text, bool plusIsSpace, std::string* out) {
  out->clear();
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '%') {
      if (i + 2 >= text.size()) return false;
      const int a = HexValue(text[i + 1]), b = HexValue(text[i + 2]);
      if (a < 0 || b < 0) return false;
      out->push_back(static_cast<char>(a * 16 + b));
      i += 2;
    } else if (plusIsSpace && text[i] == '+') {
      out->push_back(' ');
    } else {
      out->push_back(text[i]);
    }
  }
  return true;
}

}  // namespace

bool SplitTarget(const std::string& target, std::string* path, std::string* query) {
  if (target.empty() || target[0] != '/') return false;
  const size_t mark = target.find('?');
  *path = target.substr(0, mark);
  *query = mark == std::string::npos ? "" : target.substr(mark + 1);
  const size_t fragment = query->find('#');
  if (fragment != std::string::npos) query->resize(fragment);
  return true;
}

bool DecodePath(const std::string& path, std::string* decoded) {
  if (!Unescape(path, false, decoded)) return false;
  if (decoded->find('\0') != std::string::npos || decoded->find('\\') != std::string::npos) return false;
  for (size_t start = 0; start < decoded->size();) {
    size_t end = decoded->find('/', start);
    if (end == std::string::npos) end = decoded->size();
    if (decoded->compare(start, end - start, "..") == 0) return false;
    start = end + 1;
  }
  return true;
}

bool QueryValue(const std::string& query, const std::string& name, std::string* value) {
  for (size_t start = 0; start <= query.size();) {
    size_t end = query.find('&', start);
    if (end == std::string::npos) end = query.size();
    const std::string pair = query.substr(start, end - start);
    start = end + 1;
    const size_t equals = pair.find('=');
    std::string key;
    if (!Unescape(pair.substr(0, equals), true, &key) || key != name) continue;
    if (equals == std::string::npos) {
      value->clear();
      return true;
    }
    if (Unescape(pair.substr(equals + 1), true, value)) return true;
  }
  return false;
}
