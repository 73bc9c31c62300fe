// The preferences file: whatever it holds, the game starts, and a setting it stores is there on
// the next start.
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string>

#include "FuzzFolder.h"
#include "engine/log/Log.h"
#include "engine/services/PersistentData.h"
#include "engine/services/Preferences.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static FuzzFolder folder;
    static const bool quiet = (engine::Log::SetConsoleEnabled(false), true);
    (void)quiet;
    folder.Empty();
    std::ofstream(folder.Path() / engine::Preferences::DefaultFileName, std::ios::binary)
        << std::string(reinterpret_cast<const char*>(data), size);

    engine::PersistentData files(folder.Path());
    {
        engine::Preferences prefs(files);
        prefs.Has("sound");
        prefs.GetOr("language", "cs");
        prefs.Set("sound", "off");
        prefs.Delete("music");
        if (!prefs.Save()) Finding("the preferences were not saved");
    }
    engine::Preferences again(files);
    if (again.Get("sound") != "off") Finding("a saved setting is lost");
    return 0;
}
