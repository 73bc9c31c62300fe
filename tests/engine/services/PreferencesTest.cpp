/*
 * Checks the text settings kept as one JSON object in preferences.json of a PersistentData folder.
 * Values are loaded once, changed in memory and written by Save or when the object ends. The tests
 * therefore reopen the file with a second Preferences or read it through data, and capture the log
 * where a load or save goes wrong.
 */
#include <gtest/gtest.h>

#include "engine/log/Log.h"
#include "engine/services/Preferences.h"
#include "support/TempFolder.h"

namespace {

using engine::PersistentData;
using engine::Preferences;

// data outlives the Preferences made inside the tests, which may still write through it when they
// end.
class PreferencesTest : public testing::Test {
protected:
    TempFolder temp;
    PersistentData data{temp.Path()};
};

// Keys are saved in the order they were set, and a deleted key leaves no trace. An empty value
// still counts as present, so Has and Get tell it from a missing key.
TEST_F(PreferencesTest, ValuesSurviveAReload) {
    {
        Preferences prefs(data);
        EXPECT_FALSE(prefs.Has("UserSwitchToken"));
        EXPECT_EQ(prefs.Get("UserSwitchToken"), std::nullopt);
        prefs.Set("language", "cs");
        prefs.Set("name", "Žofie \"Zumi\"");
        prefs.Set("empty", "");
        prefs.Set("gone", "soon");
        prefs.Delete("gone");
        ASSERT_TRUE(prefs.Save());
        EXPECT_FALSE(prefs.HasUnsavedChanges());
    }
    EXPECT_EQ(data.ReadText("preferences.json"),
              R"({"language":"cs","name":"Žofie \"Zumi\"","empty":""})");

    Preferences reloaded(data);
    EXPECT_EQ(reloaded.Get("language"), "cs");
    EXPECT_EQ(reloaded.Get("name"), "Žofie \"Zumi\"");
    EXPECT_TRUE(reloaded.Has("empty"));
    EXPECT_EQ(reloaded.Get("empty"), "");
    EXPECT_FALSE(reloaded.Has("gone"));
    EXPECT_EQ(reloaded.GetOr("missing", "fallback"), "fallback");
}

TEST_F(PreferencesTest, LoadsOnceSoLaterFileChangesDoNotShowThrough) {
    ASSERT_TRUE(data.WriteTextAtomic("preferences.json", R"({"a":"1"})"));
    Preferences prefs(data);
    EXPECT_EQ(prefs.Get("a"), "1");
    // Changes the file behind the loaded object, which must keep answering from memory.
    ASSERT_TRUE(data.WriteTextAtomic("preferences.json", R"({"a":"2"})"));
    EXPECT_EQ(prefs.Get("a"), "1");
}

TEST_F(PreferencesTest, UnsavedChangesAreSavedWhenClosed) {
    {
        Preferences prefs(data);
        prefs.Set("a", "1");
        EXPECT_TRUE(prefs.HasUnsavedChanges());
    }
    EXPECT_EQ(Preferences(data).Get("a"), "1");
}

TEST_F(PreferencesTest, AnUnreadableFileIsKeptAsideAndPreferencesStartEmpty) {
    struct Case {
        std::string text;
        const char* why;
    };
    // One case for each way the parser refuses text. The last is 1 MiB of x plus the 8 characters
    // around it, so it is just over the limit. Each round writes over the good file saved by the
    // round before and replaces the .corrupt copy.
    for (const Case& c : {Case{"{broken", "not JSON"}, Case{"[" + std::string(100000, '[') + "]", "nested deeper than 64"},
                          Case{R"({"a":")" + std::string(1 << 20, 'x') + R"("})", "larger than 1 MiB"}}) {
        ASSERT_TRUE(data.WriteTextAtomic("preferences.json", c.text));
        // Starts before the Preferences so that messages from loading are caught.
        engine::LogCapture log;
        Preferences prefs(data);
        EXPECT_FALSE(prefs.Has("a"));
        EXPECT_TRUE(log.AnyContains("kept as preferences.json.corrupt")) << c.why;
        EXPECT_TRUE(log.AnyContains(c.why)) << c.why;
        EXPECT_EQ(data.ReadText("preferences.json.corrupt"), c.text) << c.why;
        prefs.Set("a", "1");
        ASSERT_TRUE(prefs.Save());
        EXPECT_EQ(data.ReadText("preferences.json"), R"({"a":"1"})");
    }
}

// One value of the wrong type costs only its own key; "t" is still read from the same file.
TEST_F(PreferencesTest, ValuesThatAreNotTextAreIgnored) {
    ASSERT_TRUE(data.WriteTextAtomic("preferences.json", R"({"n":1,"t":"x","o":{},"z":null})"));
    engine::LogCapture log;
    Preferences prefs(data);
    EXPECT_EQ(prefs.Get("t"), "x");
    EXPECT_FALSE(prefs.Has("n"));
    EXPECT_FALSE(prefs.Has("o"));
    EXPECT_FALSE(prefs.Has("z"));
    EXPECT_TRUE(log.AnyContains("\"n\" is not a text"));
}

TEST_F(PreferencesTest, ASaveThatFailsSaysWhy) {
    PersistentData none{std::filesystem::path()};
    engine::LogCapture log;
    Preferences prefs(none);
    prefs.Set("a", "1");
    engine::FileResult saved = prefs.Save();
    EXPECT_FALSE(saved);
    // The changes stay marked as unsaved, so a later Save can try them again.
    EXPECT_TRUE(prefs.HasUnsavedChanges());
    EXPECT_TRUE(log.AnyContains("Preferences not saved: no persistent data folder"));
}

}  // namespace
