/*
 * Scrolls a texture vertically in steps from a coroutine. One random value serves as both the
 * first offset and the seconds before the first step, so neighbouring scrollers do not move in
 * unison.
 */
#include "game/city/UVScroller.h"

#include "engine/core/Random.h"
#include "engine/render/Material.h"

namespace Marnivo {

void UVScroller::Start() {
    rend = GetComponent<engine::Renderer>();
    randomOffset = engine::Random::value();
    offsetValue = {0, randomOffset};
    StartCoroutine(Waves());
}

engine::Coroutine UVScroller::Waves() {
    engine::WaitForSeconds start(randomOffset);
    co_await start;
    engine::WaitForSeconds delay(updateDelay);
    while (true) {
        // Speed times delay gives 0.05 a step with the defaults, which keeps the rate at about 0.5
        // a second.
        offsetValue.y += scrollSpeed * updateDelay;
        if (rend) {
            if (auto material = rend->material()) material->mainTextureOffset = offsetValue;
        }
        co_await delay;
    }
}

}  // namespace Marnivo
