#pragma once
// The app's persistent data folder. Names are relative to the folder and may not leave it.
// Whole-file writes are atomic: a temporary file of the write's own in the same folder is written
// and flushed to disk, then renamed over the target, so a crash leaves either the old or the new
// content, and two writers never share a temporary file.
// A running game holds the folder's lock; a second process that cannot take it reads but writes
// nothing. A file-size limit of the process makes a write fail with an error, not end the process.
#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/services/FileResult.h"

namespace engine {

class PersistentData {
public:
    /// An empty folder means "no data folder": every call fails with a clear error.
    explicit PersistentData(std::filesystem::path folder);

    /// The desktop default: $XDG_DATA_HOME/pixel-detective, else ~/.local/share/pixel-detective.
    static std::filesystem::path DesktopDefaultFolder();

    const std::filesystem::path& Folder() const { return folder_; }
    /// Full path of a name, or nullopt when the name is not allowed.
    std::optional<std::filesystem::path> PathOf(std::string_view name) const;

    /// A whole file, read only when it is a regular file of at most maxBytes.
    struct TextRead {
        std::optional<std::string> text;
        bool missing = false;  // no such file: not an error
        std::string error;     // why a file that is there could not be read
    };
    TextRead Read(std::string_view name, std::size_t maxBytes) const;
    /// A whole file of any size; nullopt when it is missing or cannot be read.
    std::optional<std::string> ReadText(std::string_view name) const;

    /// Takes the folder's lock for the life of this object, and removes temporary files that
    /// writers before it left behind. When another process holds it, every later write, move and
    /// removal fails with the reason; reading goes on.
    FileResult Lock();
    /// Why this process may not change the folder; empty when it may.
    const std::string& LockedOut() const { return lockedOut_; }

    FileResult WriteTextAtomic(std::string_view name, std::string_view text);
    FileResult Move(std::string_view from, std::string_view to);
    /// Removing a file that is not there succeeds.
    FileResult Remove(std::string_view name);
    bool Exists(std::string_view name) const;

    /// Called after the temporary file is written and flushed, before the rename; returning false
    /// stops the write there, as a crash at that moment would. For tests.
    using AfterTempWriteHook = std::function<bool(const std::filesystem::path& tempFile)>;
    void SetAfterTempWriteHook(AfterTempWriteHook hook) { afterTempWrite_ = std::move(hook); }

    /// Called after a write, move or removal has changed the folder. The web build flushes the
    /// browser's storage from it: there a rename alone reaches only memory.
    void SetAfterChangeHook(std::function<void()> hook) { afterChange_ = std::move(hook); }

    static constexpr std::string_view LockFileName = ".lock";

    ~PersistentData();
    PersistentData(const PersistentData&) = delete;
    PersistentData& operator=(const PersistentData&) = delete;

private:
    struct Checked {
        std::optional<std::filesystem::path> path;
        std::string error;
    };
    Checked Check(std::string_view name) const;
    /// Check, and refusal when the lock belongs to another process.
    Checked CheckWrite(std::string_view name) const;
    void RemoveLeftoverTempFiles() const;
    FileResult EnsureParent(const std::filesystem::path& path) const;

    std::filesystem::path folder_;
    int lockFd_ = -1;
    std::string lockedOut_;
    void Changed() const;

    AfterTempWriteHook afterTempWrite_;
    std::function<void()> afterChange_;
};

}  // namespace engine
