// `--web DIR`: the gateway serves the web build beside its services at one address, and nothing
// outside the folder, however the path is spelled.
#include "GatewayTestSupport.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace gateway::test {
namespace {

// Creates missing parent folders first. Binary mode keeps the bytes exactly as given, including
// zero bytes, on every platform.
void Write(const std::filesystem::path& path, const std::string& text) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << text;
}

class WebFolder : public ::testing::Test {
 protected:
  WebFolder() {
    Write(site.Path() / "app/index.html", "<p>host</p>");
    // The length is spelled out because the text starts with a zero byte and would otherwise be an
    // empty string. The size of 4 is checked again in the response.
    Write(site.Path() / "app/pixel-detective.0123456789abcdef.wasm", std::string("\0asm", 4));
    Write(site.Path() / "app/manifest.webmanifest", "{}");
    Write(site.Path() / "secret.txt", "outside");
    // The link lies inside the served folder but points outside it, so looking at the requested
    // path alone would not catch it.
    std::filesystem::create_symlink(site.Path() / "secret.txt", site.Path() / "app/link.txt");
    GatewayOptions options = TestOptions();
    options.webRoot = (site.Path() / "app").string();
    gateway = std::make_unique<Gateway>(options);
    client = std::make_unique<httplib::Client>("127.0.0.1", gateway->port);
  }
  // Destroyed in reverse order: the client goes first, then the gateway, and the folder last, once
  // nothing serves from it.
  TempFolder site;
  std::unique_ptr<Gateway> gateway;
  std::unique_ptr<httplib::Client> client;
};

TEST_F(WebFolder, ServesTheFilesWithTheirTypesAndCachingBesideTheServices) {
  const auto index = client->Get("/");
  ASSERT_TRUE(index);
  EXPECT_EQ(index->status, 200);
  EXPECT_EQ(index->body, "<p>host</p>");
  EXPECT_EQ(index->get_header_value("Content-Type"), "text/html; charset=utf-8");
  EXPECT_EQ(index->get_header_value("Cache-Control"), "no-cache");

  const auto wasm = client->Get("/pixel-detective.0123456789abcdef.wasm");
  ASSERT_TRUE(wasm);
  // Browsers compile WebAssembly while it streams in only if it has this type.
  EXPECT_EQ(wasm->get_header_value("Content-Type"), "application/wasm");
  // A year of caching (31536000 s is 365 days) suits a file with a hash-like part in its name,
  // where new content can get a new name. The index page keeps its name, so it has to be
  // revalidated.
  EXPECT_EQ(wasm->get_header_value("Cache-Control"), "public, max-age=31536000, immutable");
  EXPECT_EQ(wasm->body.size(), 4u);
  EXPECT_EQ(client->Get("/manifest.webmanifest")->get_header_value("Content-Type"), "application/manifest+json");

  // The services answer as before.
  EXPECT_EQ(gateway->Call("ServerStatus", "getServerStatus", nlohmann::json::object()).data["status"], "ok");
}

TEST_F(WebFolder, NothingOutsideTheFolderAndNoFolderListings) {
  // %2e is an encoded dot and %5c a backslash. "/./index.html" would lead to a file that exists,
  // yet it gets 404 too: dot segments are refused rather than resolved.
  for (const char* path : {"/../secret.txt", "/%2e%2e/secret.txt", "/./index.html", "/link.txt", "/missing.js",
                           "//etc/passwd", "/..%5csecret.txt"}) {
    const auto answer = client->Get(path);
    ASSERT_TRUE(answer) << path;
    EXPECT_EQ(answer->status, 404) << path;
    EXPECT_EQ(answer->body.find("outside"), std::string::npos) << path;
  }
}

}  // namespace
}  // namespace gateway::test
