#pragma once
// The app's persistent data folder. Names are relative to the folder and may not leave it.
// Whole-file writes are atomic: a temporary file in the same folder is written and flushed to
// disk, then renamed over the target, so a crash leaves either the old or the new content.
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

    std::optional<std::string> ReadText(std::string_view name) const;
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

    /// The temporary file a write of `name` goes through.
    static std::filesystem::path TempPathFor(const std::filesystem::path& target);

private:
    struct Checked {
        std::optional<std::filesystem::path> path;
        std::string error;
    };
    Checked Check(std::string_view name) const;
    FileResult EnsureParent(const std::filesystem::path& path) const;

    std::filesystem::path folder_;
    void Changed() const;

    AfterTempWriteHook afterTempWrite_;
    std::function<void()> afterChange_;
};

}  // namespace engine
