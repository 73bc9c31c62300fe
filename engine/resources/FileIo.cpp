/*
 * Reads whole files into memory and replaces files through a temporary one beside them. A read
 * gives the complete content or nothing, so a short read is not passed on as partial data. A write
 * touches the target only in the final rename, once the data has been flushed and closed.
 */
#include "engine/resources/FileIo.h"

#include <cstdio>
#include <filesystem>
#include <memory>

// C stdio rather than file streams: streams bring the whole locale library into the web download.
namespace engine {

namespace {

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

}  // namespace

std::optional<std::vector<uint8_t>> ReadFileBytes(const std::string& path) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) return std::nullopt;
    const auto size = std::filesystem::file_size(path, ec);
    if (ec) return std::nullopt;
    File in(std::fopen(path.c_str(), "rb"));
    if (!in) return std::nullopt;
    std::vector<uint8_t> bytes(static_cast<size_t>(size));
    // An empty file skips the read and gives an empty vector, which callers can tell from nullopt.
    if (!bytes.empty() && std::fread(bytes.data(), 1, bytes.size(), in.get()) != bytes.size()) return std::nullopt;
    return bytes;
}

bool WriteFileAtomically(const std::string& path, std::span<const uint8_t> bytes) {
    const std::string temporary = path + ".tmp";
    std::FILE* out = std::fopen(temporary.c_str(), "wb");
    if (!out) return false;
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size() && std::fflush(out) == 0;
    // fclose stands first so the file is closed even after a failed write.
    if (std::fclose(out) != 0 || !written) {
        std::remove(temporary.c_str());
        return false;
    }
    std::error_code ec;
    std::filesystem::rename(temporary, path, ec);
    if (ec) {
        std::remove(temporary.c_str());
        return false;
    }
    return true;
}

}  // namespace engine
