/*
 * Loads the scene LoadingScene as soon as this one starts.
 */
#include "game/core/AdsSetupScreen.h"

#include "engine/core/Runtime.h"

namespace Marnivo {

void AdsSetupScreen::Start() {
    engine::Runtime::Current().scenes().LoadScene("LoadingScene");
}

}  // namespace Marnivo
