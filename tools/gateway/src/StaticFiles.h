#pragma once
// A folder served read-only over GET and HEAD (the web build and its host page beside the gateway
// for `--web DIR`): a path never leaves the folder, "/" is its index.html, and files named by a
// content hash may be cached for good while everything else is asked for again.

#include <filesystem>
#include <optional>
#include <string>

namespace gateway {

struct StaticFile {
  std::string body;
  std::string contentType;
  std::string cacheControl;
};

class StaticFiles {
 public:
  explicit StaticFiles(std::filesystem::path root);

  // The file at a request path (already percent-decoded), or nothing: missing, a folder, or a
  // path that would reach outside the folder.
  std::optional<StaticFile> Find(const std::string& requestPath) const;

 private:
  std::filesystem::path root;
};

}  // namespace gateway
