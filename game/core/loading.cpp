/*
 * Chooses the next scene from the stored result_gdpr value: 0 loads GDPR, any other number loads
 * AdsSetup.
 */
#include "game/core/loading.h"

#include "engine/core/Runtime.h"
#include "engine/platform/Settings.h"

namespace Marnivo {

void loading::Start() {
    engine::Runtime& runtime = engine::Runtime::Current();
    runtime.scenes().LoadScene(runtime.settings().GetInt("result_gdpr", 0) != 0 ? "AdsSetup" : "GDPR");
}

}  // namespace Marnivo
