/*
 * Asks for the banner once, in Start, and does nothing when no advertising manager exists.
 */
#include "game/services/ShowADBanner.h"

#include "game/services/AdManager.h"

namespace Marnivo {

void ShowADBanner::Start() {
    if (AdManager* ads = AdManager::Instance()) ads->ShowBanner();
}

}  // namespace Marnivo
