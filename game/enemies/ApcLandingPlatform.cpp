/*
 * Handles touchdown by removing the parachute and sending each engine up to a common height over a
 * random 2 to 4 seconds.
 */
#include "game/enemies/ApcLandingPlatform.h"

#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/tween/Tweens.h"

namespace Marnivo {

namespace {
constexpr float kEngineClimb = 10;
}  // namespace

void ApcLandingPlatform::OnLanded() {
    if (shute) engine::Destroy(shute.get());
    const float height = transform()->position().y + kEngineClimb;
    // The component may be gone when a tween ends, so the callbacks test a Ref. The first engine
    // to arrive destroys the component, and later ones find it empty.
    const engine::Ref<ApcLandingPlatform> self(this);
    for (const auto& engineObject : engines) {
        if (!engineObject) continue;
        const float duration = engine::Random::Range(2.0f, 4.0f);
        engine::Tweening().MoveY(engineObject.get(), height, duration, engine::Ease::Linear, [self] {
            if (self) engine::Destroy(self.get());
        });
    }
}

}  // namespace Marnivo
