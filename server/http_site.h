#ifndef QK_SERVER_HTTP_SITE_H
#define QK_SERVER_HTTP_SITE_H

#include <map>
#include <memory>
#include <string>

// One file of the page, read once at start: its bytes, their brotli and gzip forms when
// they are smaller, and what a browser needs to keep it and ask again cheaply.
struct SiteFile {
  std::string type;
  std::shared_ptr<const std::string> plain;
  std::shared_ptr<const std::string> gzip;    // null when compressing gains nothing
  std::shared_ptr<const std::string> brotli;  // likewise
  std::string etag;                           // of plain; each compressed form's is marked apart
  std::string gzipEtag;
  std::string brotliEtag;
  std::string lastModified;
  std::string cacheControl;
  bool html = false;
};

// The page's folder as it was when the server started. Only the regular files found in it
// are ever served, so that no request path can reach outside it; a symbolic link counts
// only when it ends inside the folder.
class Site {
 public:
  // Empty, with error, when folder is not a readable folder.
  static std::unique_ptr<Site> Load(const std::string& folder, std::string* error);
  // The file at a decoded request path ("/", "/index.html", "/a/"), or null.
  const SiteFile* Find(const std::string& path) const;
  size_t Count() const { return files.size(); }

 private:
  std::map<std::string, SiteFile> files;  // by path from the folder, "/index.html"
};

// The policy the page runs under: its own scripts, styles, fonts and module, nothing inline
// but the data: icon, and never inside another site's frame.
extern const char* const PageContentPolicy;

#endif
