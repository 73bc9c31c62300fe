/*
 * Serves files from one folder, reading the whole file into memory on each request. A path must
 * pass a check of its text, then is resolved on disk and compared with the folder. Failures on the
 * way, from a bad path to an unreadable file, give the same empty result. The content type comes
 * from the extension, the caching from the file's name.
 */
#include "StaticFiles.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <sstream>
#include <system_error>

namespace gateway {

namespace {
const std::map<std::string, std::string>& ContentTypes() {
  static const std::map<std::string, std::string> types = {
      {".html", "text/html; charset=utf-8"},
      {".js", "text/javascript; charset=utf-8"},
      {".mjs", "text/javascript; charset=utf-8"},
      {".json", "application/json; charset=utf-8"},
      {".webmanifest", "application/manifest+json"},
      {".wasm", "application/wasm"},
      {".css", "text/css; charset=utf-8"},
      {".png", "image/png"},
      {".svg", "image/svg+xml"},
      {".ico", "image/x-icon"},
  };
  return types;
}

// Every segment a plain name: no "..", ".", empty segments, backslashes or NUL bytes.
bool IsPlainPath(const std::string& path) {
  if (path.empty() || path.front() != '/') return false;
  if (path.find('\\') != std::string::npos || path.find('\0') != std::string::npos) return false;
  std::stringstream segments(path.substr(1));
  std::string segment;
  while (std::getline(segments, segment, '/')) {
    if (segment == ".." || segment == ".") return false;
  }
  // Catches empty segments, while a single slash at the end passes: "/docs/" is accepted and later
  // becomes "docs/index.html".
  return path.find("//") == std::string::npos;
}
}  // namespace

// Resolved once here, so it can be compared with file paths resolved the same way.
StaticFiles::StaticFiles(std::filesystem::path folder) : root(std::filesystem::weakly_canonical(folder)) {}

std::optional<StaticFile> StaticFiles::Find(const std::string& requestPath) const {
  if (!IsPlainPath(requestPath)) return std::nullopt;
  // The leading slash must go: joining a folder with a path that starts at the root would discard
  // the folder.
  std::string relative = requestPath.substr(1);
  if (relative.empty() || relative.back() == '/') relative += "index.html";
  std::error_code error;
  // Resolved, links included, and still inside the folder.
  const std::filesystem::path file = std::filesystem::weakly_canonical(root / relative, error);
  if (error) return std::nullopt;
  // Compared part by part, not as text: with root /srv/www, the file /srv/www2/a stops at the last
  // part of the root and is refused, though its text begins the same.
  const auto [rootEnd, fileAt] = std::mismatch(root.begin(), root.end(), file.begin(), file.end());
  if (rootEnd != root.end() || !std::filesystem::is_regular_file(file, error)) return std::nullopt;

  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  StaticFile found;
  found.body.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  // The match is case-sensitive, so ".PNG" falls back to the generic type.
  const auto type = ContentTypes().find(file.extension().string());
  found.contentType = type == ContentTypes().end() ? "application/octet-stream" : type->second;
  // A name like app.0123456789abcdef.js, with exactly 16 lowercase hex digits before its
  // extension, may be cached for a year; index.html must be revalidated at each use.
  static const std::regex hashedName(R"(.*\.[0-9a-f]{16}\.[a-z]+)");
  found.cacheControl = std::regex_match(file.filename().string(), hashedName) ? "public, max-age=31536000, immutable"
                                                                              : "no-cache";
  return found;
}

}  // namespace gateway
