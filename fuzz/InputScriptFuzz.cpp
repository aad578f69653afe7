// The input script: refused with a reason, or played through to its end without harm.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/input/InputState.h"
#include "engine/input/ScriptedInput.h"
#include "fuzz/FuzzScratch.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static fuzzing::FuzzScratch scratch;
    static engine::Runtime runtime([] {  // button steps look for their objects in a running game
        engine::RuntimeOptions options;
        options.dataFolder = scratch.folder();
        return options;
    }());
    std::vector<std::string> errors;
    const std::unique_ptr<engine::ScriptedInput> script =
        engine::ScriptedInput::FromText(fuzzing::AsText(data, size), errors);
    if (!script) {
        if (errors.empty()) fuzzing::Fail("script refused without a reason");
        return 0;
    }
    if (!errors.empty()) fuzzing::Fail("script taken despite errors");
    engine::InputState state;
    for (double t = 0; script->pending() > 0 && t < 1e6; t = t * 2 + 0.5) {
        state.BeginFrame();
        script->Sample(t, state);
    }
    state.BeginFrame();
    script->Sample(1e300, state);  // everything left comes due
    if (script->pending() != 0) fuzzing::Fail("inputs left after the end of time");
    return 0;
}
