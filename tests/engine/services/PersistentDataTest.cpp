/*
 * Checks the store that reads and replaces whole files inside one folder. A write puts the full
 * text in a temporary file in that folder and then renames it over the target, so a reader finds
 * the old text or the new one. Hooks let the tests stop or interleave a write between those two
 * steps and count finished changes. Lock makes one object the holder of the folder; an object
 * whose Lock was refused can still read, but its changes fail.
 */
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>

#include <cstdlib>
#include <fstream>

#include "engine/services/PersistentData.h"
#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using engine::PersistentData;

// Reads past the class under test, to see what is really on disk. Binary mode keeps the bytes as
// they are; a file that can't be opened gives "", the same as an empty one.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The order of the members matters: folder is built from temp, and data from folder. Each test
// gets its own fixture, so no files carry over between tests.
class PersistentDataTest : public testing::Test {
protected:
    TempFolder temp;
    fs::path folder = temp.Path() / "data";  // not there yet: the first write makes it
    PersistentData data{folder};
};

TEST_F(PersistentDataTest, WritesReadsAndReplacesWholeFiles) {
    EXPECT_FALSE(data.ReadText("pixelArt_gamedata.json"));
    EXPECT_FALSE(data.Exists("pixelArt_gamedata.json"));

    ASSERT_TRUE(data.WriteTextAtomic("pixelArt_gamedata.json", "first, longer text"));
    // The second text is shorter than the first, so bytes left over from the old file would show.
    ASSERT_TRUE(data.WriteTextAtomic("pixelArt_gamedata.json", "second"));
    EXPECT_EQ(data.ReadText("pixelArt_gamedata.json"), "second");
    EXPECT_TRUE(data.Exists("pixelArt_gamedata.json"));
    EXPECT_EQ(ReadFile(folder / "pixelArt_gamedata.json"), "second");

    // The length is given because the text holds a zero byte, where a C string would end. The
    // write also has to make the "saves" folder, which is the second entry in the count below.
    ASSERT_TRUE(data.WriteTextAtomic("saves/slot.json", std::string("a\0b", 3)));
    EXPECT_EQ(data.ReadText("saves/slot.json"), std::string("a\0b", 3));
    // Only the files themselves remain: no temporary files left behind.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 2);
}

// A hook that returns false ends the write after the temporary file is complete and before the
// rename, which leaves the disk as a crash at that point would.
TEST_F(PersistentDataTest, CrashBetweenWriteAndRenameKeepsTheOldFile) {
    ASSERT_TRUE(data.WriteTextAtomic("pixelArt_gamedata.json", "old"));
    fs::path tempSeen;
    data.SetAfterTempWriteHook([&](const fs::path& tempFile) {
        tempSeen = tempFile;
        return false;  // the process "dies" here
    });
    engine::FileResult crashed = data.WriteTextAtomic("pixelArt_gamedata.json", "new");
    EXPECT_FALSE(crashed);
    EXPECT_FALSE(crashed.error.empty());

    // The temporary file has to be in the target's folder: a rename replaces a file in one step
    // only within one file system.
    EXPECT_EQ(tempSeen.parent_path(), folder);
    EXPECT_EQ(ReadFile(tempSeen), "new");  // the new text was complete on disk...
    EXPECT_EQ(data.ReadText("pixelArt_gamedata.json"), "old");  // ...but the file is untouched

    // A later write goes through a fresh temporary file; the next run's lock clears the leftover.
    data.SetAfterTempWriteHook(nullptr);
    ASSERT_TRUE(data.WriteTextAtomic("pixelArt_gamedata.json", "newer"));
    EXPECT_EQ(data.ReadText("pixelArt_gamedata.json"), "newer");
    EXPECT_TRUE(fs::exists(tempSeen));
    // This lock succeeds because data has written without ever taking it. Clearing leftovers
    // belongs to Lock, since a plain write can't know whether another writer still needs a
    // temporary file.
    PersistentData nextRun{folder};
    ASSERT_TRUE(nextRun.Lock());
    EXPECT_FALSE(fs::exists(tempSeen));
    EXPECT_EQ(nextRun.ReadText("pixelArt_gamedata.json"), "newer");
}

// Two games on one folder: a writer stopped just before its rename must not be disturbed by the
// other's write, nor leave the file empty.
TEST_F(PersistentDataTest, TwoWritersNeverShareATemporaryFile) {
    PersistentData other{folder};
    fs::path stoppedTemp;
    data.SetAfterTempWriteHook([&](const fs::path& tempFile) {
        stoppedTemp = tempFile;
        // Runs a whole second write between this writer's temporary file and its rename. With a
        // shared temporary name, the other's rename would carry the file away and this one would
        // find nothing to rename. With separate names both succeed, and the later rename decides
        // the content.
        EXPECT_TRUE(other.WriteTextAtomic("pixelArt_gamedata.json", "from the other game"));
        return true;  // and now the rename
    });
    ASSERT_TRUE(data.WriteTextAtomic("pixelArt_gamedata.json", "from this game"));
    EXPECT_EQ(data.ReadText("pixelArt_gamedata.json"), "from this game");
    EXPECT_FALSE(fs::exists(stoppedTemp));
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1);
}

TEST_F(PersistentDataTest, ASecondHolderOfTheFolderReadsButChangesNothing) {
    {
        // Both holders live in one process, so the lock has to tell objects apart, not just
        // processes. The end of this block destroys the first holder and thereby frees the folder
        // for the third.
        PersistentData first{folder};
        ASSERT_TRUE(first.Lock());
        ASSERT_TRUE(first.WriteTextAtomic("a.json", "A"));
        PersistentData second{folder};
        engine::FileResult locked = second.Lock();
        EXPECT_FALSE(locked);
        EXPECT_NE(locked.error.find("in use by another running game"), std::string::npos) << locked.error;
        // The reason stays with the refused object, and each later change returns that same error.
        EXPECT_EQ(second.LockedOut(), locked.error);
        EXPECT_EQ(second.ReadText("a.json"), "A");
        for (const engine::FileResult& refused :
             {second.WriteTextAtomic("a.json", "B"), second.Move("a.json", "b.json"), second.Remove("a.json")}) {
            EXPECT_EQ(refused.error, locked.error);
        }
        EXPECT_EQ(first.ReadText("a.json"), "A");
        // The holder can still write after the other's attempts, so a refused Lock takes nothing
        // from it.
        ASSERT_TRUE(first.WriteTextAtomic("a.json", "C"));
    }
    PersistentData afterTheFirstEnded{folder};
    EXPECT_TRUE(afterTheFirstEnded.Lock());
    EXPECT_EQ(afterTheFirstEnded.ReadText("a.json"), "C");
}

TEST_F(PersistentDataTest, ReadsTellMissingFromUnreadableAndRefuseOversizedFiles) {
    ASSERT_TRUE(data.WriteTextAtomic("ten.json", "0123456789"));
    fs::create_directories(folder / "folder.json");
    // Opening a pipe for reading normally waits until a writer appears. Read has to recognise it
    // without such a wait, or this test would hang.
    ASSERT_EQ(::mkfifo((folder / "pipe.json").c_str(), 0644), 0);
    struct Case {
        const char* name;
        std::size_t maxBytes;
        const char* text;   // nullptr: nothing read
        const char* error;  // a part of the error, "" for none
        bool missing;
    };
    // The limit is inclusive: ten bytes pass with 10 and fail with 9. A missing file is no error:
    // it sets missing and leaves the error empty, so callers can tell a first start from a file
    // they failed to read.
    for (const Case& c : {Case{"ten.json", 10, "0123456789", "", false}, Case{"ten.json", 9, nullptr, "larger than 9 bytes", false},
                          Case{"none.json", 10, nullptr, "", true}, Case{"folder.json", 10, nullptr, "is not a file", false},
                          Case{"pipe.json", 10, nullptr, "is not a file", false}}) {
        PersistentData::TextRead read = data.Read(c.name, c.maxBytes);
        EXPECT_EQ(read.text.value_or("(none)"), c.text ? c.text : "(none)") << c.name;
        EXPECT_EQ(read.missing, c.missing) << c.name;
        EXPECT_EQ(read.error.empty(), *c.error == '\0') << c.name << ": " << read.error;
        // Finding "" succeeds in any string, so for the cases without an error the check before
        // this one does the work.
        EXPECT_NE(read.error.find(c.error), std::string::npos) << c.name << ": " << read.error;
    }
}

TEST_F(PersistentDataTest, AFileSizeLimitIsAWriteErrorAndKeepsTheOldFile) {
    ASSERT_TRUE(data.WriteTextAtomic("pixelArt_gamedata.json", "old"));
    // Runs in the child process of EXPECT_EXIT, because the lowered limit holds for the whole
    // process and would hit later tests. Writing beyond it raises SIGXFSZ, which ends a process by
    // default; the write reports "File too large" only if that signal is ignored or handled.
    auto writeBeyondTheLimit = [&] {
        rlimit limit{};
        limit.rlim_cur = limit.rlim_max = 100;
        ::setrlimit(RLIMIT_FSIZE, &limit);
        PersistentData limited{folder};
        engine::FileResult written = limited.WriteTextAtomic("pixelArt_gamedata.json", std::string(1000, 'x'));
        bool reported = !written && written.error.find("File too large") != std::string::npos;
        // Ends the child at once, without destructors or exit handlers, and passes the result on
        // as the exit code.
        std::_Exit(reported && limited.ReadText("pixelArt_gamedata.json") == "old" ? 0 : 1);
    };
    EXPECT_EXIT(writeBeyondTheLimit(),
        testing::ExitedWithCode(0), "");
    EXPECT_EQ(data.ReadText("pixelArt_gamedata.json"), "old");
    // One entry means that a write that fails removes its own temporary file, unlike one cut off
    // by a crash.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1);
}

TEST_F(PersistentDataTest, NamesThatLeaveTheFolderAreRefused) {
    ASSERT_TRUE(data.WriteTextAtomic("inside.txt", "x"));
    fs::path outside = temp.Path() / "outside.txt";
    // The names cover an empty name, an absolute path, steps above the folder, and names that mean
    // a folder instead of a file. "a/../../outside.txt" starts harmlessly: "a/.." cancels out and
    // the next ".." leaves, so looking at the first part is not enough. Move is tried with the
    // name at either end.
    for (const char* name : {"", "/etc/passwd", "../outside.txt", "a/../../outside.txt", "..",
                             "a/..", ".", "saves/"}) {
        engine::FileResult written = data.WriteTextAtomic(name, "y");
        EXPECT_FALSE(written) << name;
        EXPECT_FALSE(written.error.empty()) << name;
        EXPECT_FALSE(data.ReadText(name)) << name;
        EXPECT_FALSE(data.Exists(name)) << name;
        EXPECT_FALSE(data.Remove(name)) << name;
        EXPECT_FALSE(data.Move("inside.txt", name)) << name;
        EXPECT_FALSE(data.Move(name, "moved.txt")) << name;
    }
    EXPECT_FALSE(fs::exists(outside));
    EXPECT_EQ(data.ReadText("inside.txt"), "x");
}

TEST_F(PersistentDataTest, MovesAndRemoves) {
    ASSERT_TRUE(data.WriteTextAtomic("a.json", "A"));
    // The target's folder "old" does not exist yet, so Move has to make it.
    ASSERT_TRUE(data.Move("a.json", "old/a.json"));
    EXPECT_FALSE(data.Exists("a.json"));
    EXPECT_EQ(data.ReadText("old/a.json"), "A");
    EXPECT_FALSE(data.Move("a.json", "b.json"));  // nothing to move

    ASSERT_TRUE(data.Remove("old/a.json"));
    EXPECT_FALSE(data.Exists("old/a.json"));
    EXPECT_TRUE(data.Remove("old/a.json"));  // already gone is fine
}

// The web build flushes the browser's storage from this hook: it must see every change that
// happened, and nothing that did not.
TEST_F(PersistentDataTest, TheChangeHookSeesEveryChangeAndNoFailure) {
    int changes = 0;
    data.SetAfterChangeHook([&] { ++changes; });
    ASSERT_TRUE(data.WriteTextAtomic("a.json", "A"));
    EXPECT_EQ(changes, 1);
    ASSERT_TRUE(data.Move("a.json", "b.json"));
    EXPECT_EQ(changes, 2);
    ASSERT_TRUE(data.Remove("b.json"));
    EXPECT_EQ(changes, 3);

    // Remove reports success here although nothing changed, so the hook can't simply follow the
    // returned result.
    EXPECT_TRUE(data.Remove("b.json"));  // nothing there: nothing changed
    EXPECT_FALSE(data.Move("b.json", "c.json"));
    EXPECT_FALSE(data.WriteTextAtomic("../outside.json", "X"));
    // This write gets as far as its temporary file but never renames it, so it doesn't count as a
    // change.
    data.SetAfterTempWriteHook([](const fs::path&) { return false; });
    EXPECT_FALSE(data.WriteTextAtomic("a.json", "A"));
    EXPECT_EQ(changes, 3);
}

TEST_F(PersistentDataTest, FailuresAreReportedWithAReason) {
    // A plain file stands where the folder should be. Making a folder there fails for every user,
    // while missing permissions would not stop root.
    std::ofstream(temp.Path() / "file") << "not a folder";
    PersistentData blocked(temp.Path() / "file");
    engine::FileResult written = blocked.WriteTextAtomic("x.json", "y");
    EXPECT_FALSE(written);
    EXPECT_NE(written.error.find((temp.Path() / "file").string()), std::string::npos)
        << written.error;

    PersistentData none{fs::path()};
    EXPECT_EQ(none.WriteTextAtomic("x.json", "y").error, "no persistent data folder");
    EXPECT_FALSE(none.ReadText("x.json"));
}

TEST(PersistentDataFolder, DesktopDefaultFollowsXdgDataHome) {
    const char* savedXdg = std::getenv("XDG_DATA_HOME");
    // The value is copied because the pointer from getenv may no longer be valid after setenv.
    // Later savedXdg only tells whether the variable was set, so that it can be unset again
    // instead of left empty.
    std::string saved = savedXdg ? savedXdg : "";
    ::setenv("XDG_DATA_HOME", "/tmp/xdg-data", 1);
    EXPECT_EQ(PersistentData::DesktopDefaultFolder(), fs::path("/tmp/xdg-data/pixel-detective"));
    ::setenv("XDG_DATA_HOME", "relative/ignored", 1);
    // A relative XDG_DATA_HOME is ignored and the default below HOME is used, so HOME has to be
    // set for this test.
    EXPECT_EQ(PersistentData::DesktopDefaultFolder(),
              fs::path(std::getenv("HOME")) / ".local/share/pixel-detective");
    if (savedXdg) {
        ::setenv("XDG_DATA_HOME", saved.c_str(), 1);
    } else {
        ::unsetenv("XDG_DATA_HOME");
    }
}

}  // namespace
