#include "engine/services/PersistentData.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <system_error>

namespace engine {

namespace fs = std::filesystem;

namespace {

std::string SystemError(std::string_view what, const fs::path& path) {
    return std::string(what) + " " + path.string() + ": " + std::strerror(errno);
}

/// Writes all bytes, retrying short writes and interrupted calls.
bool WriteAll(int fd, std::string_view text) {
    while (!text.empty()) {
        ssize_t written = ::write(fd, text.data(), text.size());
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        text.remove_prefix(static_cast<size_t>(written));
    }
    return true;
}

/// Makes a rename in this folder durable; best effort, a folder that cannot be synced is no error.
void SyncFolder(const fs::path& folder) {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

}  // namespace

PersistentData::PersistentData(fs::path folder) : folder_(std::move(folder)) {}

fs::path PersistentData::DesktopDefaultFolder() {
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    if (dataHome && *dataHome && fs::path(dataHome).is_absolute()) {
        return fs::path(dataHome) / "pixel-detective";
    }
    const char* home = std::getenv("HOME");
    if (home && *home) {
        return fs::path(home) / ".local" / "share" / "pixel-detective";
    }
    return {};
}

PersistentData::Checked PersistentData::Check(std::string_view name) const {
    if (folder_.empty()) {
        return {std::nullopt, "no persistent data folder"};
    }
    std::string quoted = "\"" + std::string(name) + "\"";
    if (name.empty() || name.find('\0') != std::string_view::npos) {
        return {std::nullopt, "invalid data file name " + quoted};
    }
    fs::path relative(name);
    if (relative.is_absolute() || relative.has_root_path()) {
        return {std::nullopt, "data file name " + quoted + " must be relative"};
    }
    for (const auto& part : relative) {
        if (part == "..") {
            return {std::nullopt, "data file name " + quoted + " leaves the data folder"};
        }
    }
    if (!relative.has_filename() || relative.filename() == ".") {
        return {std::nullopt, "data file name " + quoted + " names a folder"};
    }
    return {folder_ / relative.lexically_normal(), {}};
}

std::optional<fs::path> PersistentData::PathOf(std::string_view name) const {
    return Check(name).path;
}

fs::path PersistentData::TempPathFor(const fs::path& target) {
    return target.parent_path() / ("." + target.filename().string() + ".tmp");
}

FileResult PersistentData::EnsureParent(const fs::path& path) const {
    std::error_code error;
    fs::create_directories(path.parent_path(), error);
    if (error) {
        return FileResult::Failed("cannot create folder " + path.parent_path().string() + ": " +
                                  error.message());
    }
    return FileResult::Ok();
}

std::optional<std::string> PersistentData::ReadText(std::string_view name) const {
    Checked checked = Check(name);
    if (!checked.path) {
        return std::nullopt;
    }
    std::error_code error;
    if (!fs::is_regular_file(*checked.path, error)) {
        return std::nullopt;
    }
    std::ifstream in(*checked.path, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) {
        return std::nullopt;
    }
    return std::move(text).str();
}

FileResult PersistentData::WriteTextAtomic(std::string_view name, std::string_view text) {
    Checked checked = Check(name);
    if (!checked.path) {
        return FileResult::Failed(checked.error);
    }
    const fs::path& target = *checked.path;
    if (FileResult made = EnsureParent(target); !made) {
        return made;
    }
    fs::path temp = TempPathFor(target);
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        return FileResult::Failed(SystemError("cannot create", temp));
    }
    bool written = WriteAll(fd, text) && ::fsync(fd) == 0;
    std::string writeError = written ? std::string() : SystemError("cannot write", temp);
    if (::close(fd) != 0 && written) {
        written = false;
        writeError = SystemError("cannot write", temp);
    }
    if (!written) {
        ::unlink(temp.c_str());
        return FileResult::Failed(writeError);
    }
    if (afterTempWrite_ && !afterTempWrite_(temp)) {
        return FileResult::Failed("write of " + target.string() + " stopped before the rename");
    }
    if (::rename(temp.c_str(), target.c_str()) != 0) {
        std::string error = SystemError("cannot replace", target);
        ::unlink(temp.c_str());
        return FileResult::Failed(error);
    }
    SyncFolder(target.parent_path());
    Changed();
    return FileResult::Ok();
}

FileResult PersistentData::Move(std::string_view from, std::string_view to) {
    Checked source = Check(from);
    if (!source.path) {
        return FileResult::Failed(source.error);
    }
    Checked destination = Check(to);
    if (!destination.path) {
        return FileResult::Failed(destination.error);
    }
    if (FileResult made = EnsureParent(*destination.path); !made) {
        return made;
    }
    if (::rename(source.path->c_str(), destination.path->c_str()) != 0) {
        return FileResult::Failed(SystemError("cannot move", *source.path));
    }
    SyncFolder(destination.path->parent_path());
    Changed();
    return FileResult::Ok();
}

FileResult PersistentData::Remove(std::string_view name) {
    Checked checked = Check(name);
    if (!checked.path) {
        return FileResult::Failed(checked.error);
    }
    if (::unlink(checked.path->c_str()) != 0) {
        if (errno == ENOENT) {
            return FileResult::Ok();
        }
        return FileResult::Failed(SystemError("cannot remove", *checked.path));
    }
    Changed();
    return FileResult::Ok();
}

void PersistentData::Changed() const {
    if (afterChange_) {
        afterChange_();
    }
}

bool PersistentData::Exists(std::string_view name) const {
    Checked checked = Check(name);
    std::error_code error;
    return checked.path && fs::is_regular_file(*checked.path, error);
}

}  // namespace engine
