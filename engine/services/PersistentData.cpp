/*
 * Keeps named files under one data folder and replaces their content whole. Each name goes through
 * Check, which turns it into a path below the folder or an error text. Calls that change files go
 * through CheckWrite, which also refuses them when a failed Lock has left its reason in
 * lockedOut_. New text is written and synced under a temporary name, then renamed over the target,
 * and the change callback runs last. A held lock lives as long as lockFd_, until the object is
 * destroyed.
 */
#include "engine/services/PersistentData.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <system_error>

namespace engine {

namespace fs = std::filesystem;

namespace {

// Reads errno, so it must run before any other system call, such as close, can change it.
std::string SystemError(std::string_view what, const fs::path& path) {
    return std::string(what) + " " + path.string() + ": " + std::strerror(errno);
}

/// Writes all bytes, retrying short writes and interrupted calls.
bool WriteAll(int fd, std::string_view text) {
    // A write may take just a part: after 4096 of 10000 bytes, the next pass offers the remaining
    // 5904.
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

/// Beyond a file-size limit a write then fails with EFBIG, which every write here reports, instead
/// of the signal ending the whole process.
void IgnoreFileSizeSignal() {
#ifdef SIGXFSZ
    // The static makes this run once, however many objects are built; the signal setting holds for
    // the whole process.
    static const bool ignored = (std::signal(SIGXFSZ, SIG_IGN), true);
    (void)ignored;
#endif
}

/// Temporary files are ".<name>.tmp-" and six random characters.
std::string TempPrefixFor(const fs::path& target) { return "." + target.filename().string() + ".tmp-"; }

/// Reads to the end, retrying interrupted calls; false on a read error or more than maxBytes.
bool ReadAll(int fd, std::size_t maxBytes, std::string& text) {
    char buffer[64 * 1024];
    while (true) {
        ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        if (got == 0) {
            return true;
        }
        // Counted as the bytes arrive, because the file can grow after Read has looked at its
        // size. EFBIG lets Read tell this case from a system error.
        if (text.size() + static_cast<std::size_t>(got) > maxBytes) {
            errno = EFBIG;
            return false;
        }
        text.append(buffer, static_cast<std::size_t>(got));
    }
}

// 1048576 gives "1 MiB" and 1500 gives "1500 bytes"; a limit of zero reads "0 MiB".
std::string SizeText(std::size_t bytes) {
    return bytes % (std::size_t{1} << 20) == 0 ? std::to_string(bytes >> 20) + " MiB" : std::to_string(bytes) + " bytes";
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

// Creates nothing on disk: the folder is made by the first lock or write. An empty path is
// accepted here and becomes an error in Check.
PersistentData::PersistentData(fs::path folder) : folder_(std::move(folder)) { IgnoreFileSizeSignal(); }

PersistentData::~PersistentData() {
    if (lockFd_ >= 0) {
        ::close(lockFd_);  // releases the lock
    }
}

// A relative XDG_DATA_HOME is ignored, as the XDG rules ask, and HOME is tried next. With neither,
// the empty result makes later calls fail with "no persistent data folder".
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

// Judges the spelling of the name without touching the disk, so a good result does not mean that
// the file exists.
PersistentData::Checked PersistentData::Check(std::string_view name) const {
    if (folder_.empty()) {
        return {std::nullopt, "no persistent data folder"};
    }
    std::string quoted = "\"" + std::string(name) + "\"";
    // The system calls take C strings: a NUL inside the name would cut the path short and reach a
    // different file.
    if (name.empty() || name.find('\0') != std::string_view::npos) {
        return {std::nullopt, "invalid data file name " + quoted};
    }
    fs::path relative(name);
    // Joining an absolute path with operator/ would discard folder_ altogether.
    if (relative.is_absolute() || relative.has_root_path()) {
        return {std::nullopt, "data file name " + quoted + " must be relative"};
    }
    // Compares whole parts: "a..b" passes, while "a/../b" is refused even though it would end
    // inside the folder.
    for (const auto& part : relative) {
        if (part == "..") {
            return {std::nullopt, "data file name " + quoted + " leaves the data folder"};
        }
    }
    // "saves/" has no last part and "saves/." ends in the folder itself, so neither can name a
    // file.
    if (!relative.has_filename() || relative.filename() == ".") {
        return {std::nullopt, "data file name " + quoted + " names a folder"};
    }
    return {folder_ / relative.lexically_normal(), {}};
}

std::optional<fs::path> PersistentData::PathOf(std::string_view name) const {
    return Check(name).path;
}

PersistentData::Checked PersistentData::CheckWrite(std::string_view name) const {
    if (!lockedOut_.empty()) {
        return {std::nullopt, lockedOut_};
    }
    return Check(name);
}

// Takes the lock without waiting; a call while it is already held succeeds and does nothing. The
// kernel drops the lock with its descriptor, so a lock file left by a dead process blocks nobody.
FileResult PersistentData::Lock() {
    if (lockFd_ >= 0) {
        return FileResult::Ok();
    }
    Checked checked = Check(LockFileName);
    if (!checked.path) {
        return FileResult::Failed(checked.error);
    }
    if (FileResult made = EnsureParent(*checked.path); !made) {
        return made;
    }
    // Without O_CLOEXEC a program started from here would inherit the descriptor and could keep
    // the lock after this object closes its own.
    int fd = ::open(checked.path->c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        return FileResult::Failed(SystemError("cannot open the lock file", *checked.path));
    }
    while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if (errno == EINTR) {
            continue;
        }
        // EWOULDBLOCK means that another open descriptor holds the lock. The text is made before
        // close can change errno.
        std::string why = errno == EWOULDBLOCK
                              ? "the data folder " + folder_.string() + " is in use by another running game"
                              : SystemError("cannot lock", *checked.path);
        ::close(fd);
        lockedOut_ = why;
        return FileResult::Failed(why);
    }
    lockFd_ = fd;
    RemoveLeftoverTempFiles();
    return FileResult::Ok();
}

void PersistentData::RemoveLeftoverTempFiles() const {
    // Only the lock holder writes, so any temporary file now is one a stopped writer left.
    std::error_code error;
    // Goes through subfolders too, as names may contain them. Failing to open or step through a
    // folder ends the sweep without failing Lock.
    for (fs::recursive_directory_iterator it(folder_, error), end; !error && it != end; it.increment(error)) {
        std::string name = it->path().filename().string();
        // ".a.json.tmp-x7Kq2Z" is removed; "a.tmp-1" stays because it has no leading dot.
        if (name.starts_with('.') && name.find(".tmp-") != std::string::npos && it->is_regular_file(error)) {
            fs::remove(it->path(), error);
        }
    }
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

// Ends in one of three ways: the text, missing set, or an error text. Callers can thus tell a file
// not yet written from one that cannot be read.
PersistentData::TextRead PersistentData::Read(std::string_view name, std::size_t maxBytes) const {
    TextRead read;
    Checked checked = Check(name);
    if (!checked.path) {
        read.error = checked.error;
        return read;
    }
    const fs::path& path = *checked.path;
    // Non-blocking, so a pipe put in the file's place cannot hang the read.
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        // This also covers a parent folder that does not exist yet.
        if (errno == ENOENT) {
            read.missing = true;
        } else {
            read.error = SystemError("cannot read", path);
        }
        return read;
    }
    struct stat status {};
    std::string text;
    // Asks the open descriptor, not the path, so the checks and the read concern the same file
    // even if a rename replaces it meanwhile. Opening a folder for reading succeeds, so the type
    // must be checked too.
    if (::fstat(fd, &status) != 0) {
        read.error = SystemError("cannot read", path);
    } else if (!S_ISREG(status.st_mode)) {
        read.error = path.string() + " is not a file";
    } else if (static_cast<std::uintmax_t>(status.st_size) > maxBytes) {
        read.error = path.string() + " is larger than " + SizeText(maxBytes);
    } else if (!ReadAll(fd, maxBytes, text)) {
        read.error = errno == EFBIG ? path.string() + " is larger than " + SizeText(maxBytes)
                                    : SystemError("cannot read", path);
    } else {
        read.text = std::move(text);
    }
    ::close(fd);
    return read;
}

std::optional<std::string> PersistentData::ReadText(std::string_view name) const {
    // Drops the reason: a missing file, a refused name and a failed read all give nullopt.
    return Read(name, std::numeric_limits<std::size_t>::max()).text;
}

FileResult PersistentData::WriteTextAtomic(std::string_view name, std::string_view text) {
    Checked checked = CheckWrite(name);
    if (!checked.path) {
        return FileResult::Failed(checked.error);
    }
    const fs::path& target = *checked.path;
    if (FileResult made = EnsureParent(target); !made) {
        return made;
    }
    // Created exclusively under a fresh name: no other writer can open or truncate it.
    std::string tempName = (target.parent_path() / (TempPrefixFor(target) + "XXXXXX")).string();
    // The file sits in the target's own folder because rename cannot cross file systems. mkostemp
    // writes the chosen characters into tempName, so temp is built after the call.
    int fd = ::mkostemp(tempName.data(), O_CLOEXEC);
    fs::path temp(tempName);
    if (fd < 0) {
        return FileResult::Failed(SystemError("cannot create a temporary file beside", target));
    }
    (void)::fchmod(fd, 0644);  // as an ordinary file; a failure only leaves it private
    // The bytes must be on disk before the rename, or a crash could leave the target's name on an
    // incomplete file.
    bool written = WriteAll(fd, text) && ::fsync(fd) == 0;
    std::string writeError = written ? std::string() : SystemError("cannot write", temp);
    // close can report a late write error; an earlier error keeps its own text.
    if (::close(fd) != 0 && written) {
        written = false;
        writeError = SystemError("cannot write", temp);
    }
    if (!written) {
        ::unlink(temp.c_str());
        return FileResult::Failed(writeError);
    }
    // When the hook returns false the temporary file stays, as if the writer had stopped there,
    // and the target keeps its old content.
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
    Checked source = CheckWrite(from);
    if (!source.path) {
        return FileResult::Failed(source.error);
    }
    // The lock-out was ruled out for the source just above, so the name rules are enough here.
    Checked destination = Check(to);
    if (!destination.path) {
        return FileResult::Failed(destination.error);
    }
    if (FileResult made = EnsureParent(*destination.path); !made) {
        return made;
    }
    // An existing destination file is replaced in one step. A missing source is a failure, unlike
    // in Remove.
    if (::rename(source.path->c_str(), destination.path->c_str()) != 0) {
        return FileResult::Failed(SystemError("cannot move", *source.path));
    }
    SyncFolder(destination.path->parent_path());
    Changed();
    return FileResult::Ok();
}

FileResult PersistentData::Remove(std::string_view name) {
    Checked checked = CheckWrite(name);
    if (!checked.path) {
        return FileResult::Failed(checked.error);
    }
    if (::unlink(checked.path->c_str()) != 0) {
        // The file is already gone, which is what was asked for; nothing changed, so the callback
        // is not run.
        if (errno == ENOENT) {
            return FileResult::Ok();
        }
        return FileResult::Failed(SystemError("cannot remove", *checked.path));
    }
    Changed();
    return FileResult::Ok();
}

// Reached after the rename or unlink has succeeded, so the callback finds the new state on disk.
void PersistentData::Changed() const {
    if (afterChange_) {
        afterChange_();
    }
}

// False also for a refused name, a folder or a failed query, so false does not prove that the name
// is free.
bool PersistentData::Exists(std::string_view name) const {
    Checked checked = Check(name);
    std::error_code error;
    return checked.path && fs::is_regular_file(*checked.path, error);
}

}  // namespace engine
