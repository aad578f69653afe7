// The stored settings: any file loads without harm, and what is set and saved reads back.
#include <cstdint>

#include "engine/platform/Settings.h"
#include "fuzz/FuzzScratch.h"

// Loads arbitrary bytes as settings, changes one key, saves, and checks through a second load that
// the other values survived.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static fuzzing::FuzzScratch scratch;
    const std::filesystem::path file = scratch.Write("settings.json", fuzzing::AsText(data, size));
    engine::Settings settings(file);
    // Read before the save, with the same fallbacks as afterwards, so an absent entry compares
    // equal.
    const int32_t consent = settings.GetInt("result_gdpr", -1);
    const std::string name = settings.GetString("name", "none");
    settings.SetInt("result_gdpr_sdk", 7);
    if (!settings.Save()) fuzzing::Fail("settings were not saved");
    // A second object has to load from the file, not from memory.
    const engine::Settings reread(file);
    if (reread.GetInt("result_gdpr_sdk") != 7 || reread.GetInt("result_gdpr", -1) != consent ||
        reread.GetString("name", "none") != name)
        fuzzing::Fail("saved settings read back differently");
    return 0;
}
