// ads.json: any file either sets values within range or is refused whole, with the defaults kept.
#include <cstdint>
#include <vector>

#include "app/AdSettingsFile.h"
#include "fuzz/FuzzScratch.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static fuzzing::FuzzScratch scratch;
    scratch.Write("ads.json", fuzzing::AsText(data, size));
    std::vector<Marnivo::ContentError> errors;
    const engine::SimulatedAdSettings read = vorgan::ReadAdSettings(scratch.folder(), errors);
    for (const engine::SimulatedAdKindSettings* kind :
         {&read.interstitial, &read.banner, &read.rewardedVideo}) {
        if (!(kind->fillRate >= 0 && kind->fillRate <= 1) || !(kind->loadDelay >= 0) ||
            !(kind->videoLength >= 0))
            fuzzing::Fail("ad settings out of range");
    }
    return 0;
}
