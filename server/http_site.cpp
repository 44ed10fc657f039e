#include "server/http_site.h"

#include <sys/stat.h>
#include <brotli/encode.h>
#include <zlib.h>

#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

const char* const PageContentPolicy =
    "default-src 'none'; script-src 'self' 'wasm-unsafe-eval'; style-src 'self'; img-src 'self' data:; "
    "font-src 'self'; connect-src 'self'; manifest-src 'self'; worker-src 'self'; base-uri 'none'; "
    "form-action 'none'; frame-ancestors 'none'";

namespace {

struct TypeOf {
  const char* extension;
  const char* type;
  bool compress;
};

constexpr TypeOf Types[] = {
    {".html", "text/html; charset=utf-8", true},
    {".js", "text/javascript; charset=utf-8", true},
    {".mjs", "text/javascript; charset=utf-8", true},
    {".css", "text/css; charset=utf-8", true},
    {".json", "application/json", true},
    {".webmanifest", "application/manifest+json", true},
    {".wasm", "application/wasm", true},
    {".txt", "text/plain; charset=utf-8", true},
    {".svg", "image/svg+xml", true},
    {".qkga", "application/octet-stream", true},
    {".keys", "text/plain; charset=utf-8", true},
    {".png", "image/png", false},
    {".ico", "image/x-icon", true},
    {".woff2", "font/woff2", false},
};

const TypeOf& TypeFor(const std::string& path) {
  static constexpr TypeOf unknown{"", "application/octet-stream", false};
  for (const TypeOf& type : Types) {
    const std::string extension = type.extension;
    if (path.size() > extension.size() && path.compare(path.size() - extension.size(), extension.size(), extension) == 0) {
      return type;
    }
  }
  return unknown;
}

std::shared_ptr<const std::string> Gzip(const std::string& plain) {
  z_stream stream{};
  if (deflateInit2(&stream, 9, Z_DEFLATED, 15 + 16, 9, Z_DEFAULT_STRATEGY) != Z_OK) return nullptr;
  std::string out(deflateBound(&stream, plain.size()) + 32, '\0');
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(plain.data()));
  stream.avail_in = static_cast<uInt>(plain.size());
  stream.next_out = reinterpret_cast<Bytef*>(out.data());
  stream.avail_out = static_cast<uInt>(out.size());
  const int result = deflate(&stream, Z_FINISH);
  out.resize(stream.total_out);
  deflateEnd(&stream);
  if (result != Z_STREAM_END) return nullptr;
  return std::make_shared<const std::string>(std::move(out));
}

// The best brotli takes a few tenths of a second for the module, once, at start; it is the
// form browsers take, and a fifth smaller than gzip on the module.
std::shared_ptr<const std::string> Brotli(const std::string& plain) {
  std::string out(BrotliEncoderMaxCompressedSize(plain.size()), '\0');
  size_t size = out.size();
  if (out.empty() || !BrotliEncoderCompress(BROTLI_MAX_QUALITY, BROTLI_DEFAULT_WINDOW, BROTLI_MODE_GENERIC,
                                            plain.size(), reinterpret_cast<const uint8_t*>(plain.data()), &size,
                                            reinterpret_cast<uint8_t*>(out.data()))) {
    return nullptr;
  }
  out.resize(size);
  return std::make_shared<const std::string>(std::move(out));
}

std::string Fnv(const std::string& bytes) {
  unsigned long long hash = 1469598103934665603ULL;
  for (unsigned char c : bytes) hash = (hash ^ c) * 1099511628211ULL;
  char text[24];
  std::snprintf(text, sizeof text, "%016llx", hash);
  return text;
}

std::string HttpTime(std::time_t when) {
  std::tm utc{};
  gmtime_r(&when, &utc);
  char text[64];
  std::strftime(text, sizeof text, "%a, %d %b %Y %H:%M:%S GMT", &utc);
  return text;
}

bool Inside(const fs::path& root, const fs::path& path) {
  const std::string rootText = root.string() + "/";
  return path.string().compare(0, rootText.size(), rootText) == 0;
}

}  // namespace

std::unique_ptr<Site> Site::Load(const std::string& folder, std::string* error) {
  std::error_code failure;
  const fs::path root = fs::canonical(folder, failure);
  if (failure || !fs::is_directory(root)) {
    *error = "--site " + folder + " is not a folder";
    return nullptr;
  }
  auto site = std::make_unique<Site>();
  for (fs::recursive_directory_iterator it(root, failure), end; !failure && it != end; it.increment(failure)) {
    std::error_code lost;
    const fs::path real = fs::canonical(it->path(), lost);
    if (lost || !Inside(root, real) || !fs::is_regular_file(real, lost)) continue;
    std::ifstream in(real, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    if (!in) continue;
    struct stat status{};
    if (stat(real.c_str(), &status) != 0) continue;
    const std::string path = "/" + it->path().lexically_relative(root).generic_string();
    const TypeOf& type = TypeFor(path);
    SiteFile file;
    file.type = type.type;
    file.plain = std::make_shared<const std::string>(bytes.str());
    if (type.compress) {
      auto gzip = Gzip(*file.plain);
      if (gzip && gzip->size() < file.plain->size()) file.gzip = std::move(gzip);
      auto brotli = Brotli(*file.plain);
      if (brotli && brotli->size() < file.plain->size()) file.brotli = std::move(brotli);
    }
    const std::string tag = Fnv(*file.plain);
    file.etag = "\"" + tag + "\"";
    file.gzipEtag = "\"" + tag + "-gzip\"";
    file.brotliEtag = "\"" + tag + "-br\"";
    file.lastModified = HttpTime(status.st_mtime);
    file.html = path.size() > 5 && path.compare(path.size() - 5, 5, ".html") == 0;
    // The names carry no version, so a browser asks again each time and gets a 304 for
    // what it has; the service worker keeps the page whole offline.
    file.cacheControl = "no-cache";
    site->files.emplace(path, std::move(file));
  }
  if (failure) {
    *error = "--site " + folder + ": " + failure.message();
    return nullptr;
  }
  return site;
}

const SiteFile* Site::Find(const std::string& path) const {
  if (path.empty() || path[0] != '/') return nullptr;
  auto it = files.find(path.back() == '/' ? path + "index.html" : path);
  return it == files.end() ? nullptr : &it->second;
}
