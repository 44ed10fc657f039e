#ifndef QK_SERVER_HTTP_TARGET_H
#define QK_SERVER_HTTP_TARGET_H

#include <string>

// A request target in origin form ("/path?query") split at its query; false for any other form.
bool SplitTarget(const std::string& target, std::string* path, std::string* query);

// The path with its %XX escapes decoded; false when it is malformed or decodes to a NUL,
// a backslash or a ".." part.
bool DecodePath(const std::string& path, std::string* decoded);

// The first value of name in a query ("a=1&b=2", '+' a space, %XX decoded); false when the
// query has no such name.
bool QueryValue(const std::string& query, const std::string& name, std::string* value);

#endif
