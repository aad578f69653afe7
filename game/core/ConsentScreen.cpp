#include "game/core/ConsentScreen.h"

#include "engine/core/Runtime.h"
#include "engine/platform/Settings.h"

namespace Marnivo {

void ConsentScreen::Start() {
    engine::Runtime& runtime = engine::Runtime::Current();
    engine::Settings& settings = runtime.settings();
    settings.SetInt("result_gdpr_sdk", settings.GetInt("consent_answer", 1) != 0 ? 1 : 0);
    settings.SetInt("result_gdpr", 1);  // asked: the next launch goes straight to the set-up
    settings.Save();
    runtime.scenes().LoadScene("AdsSetup");
}

}  // namespace Marnivo
