/*
 * Builds the prefab of a bonus pickup and the settings that carry it. MakeBonusSettings copies the
 * content data and takes its template from BonusPrefab, whose builder gives an object a kinematic
 * body, a trigger sphere and the collector AddCollector picks for the type.
 */
#include "content/BonusPrefab.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/city/BonusCollector.h"
#include "game/city/FirebreathBonusCollector.h"
#include "game/city/HeartBonusCollector.h"
#include "game/city/RageBonusCollector.h"

namespace Marnivo {

namespace {

constexpr float kPickupRadius = 0.6f;

BonusCollector* AddCollector(engine::GameObject& bonus, BonusType type) {
    switch (type) {
        case BonusType::Rage:
            return bonus.AddComponent<RageBonusCollector>();
        case BonusType::Firebreath:
            return bonus.AddComponent<FirebreathBonusCollector>();
        case BonusType::Heart:
            return bonus.AddComponent<HeartBonusCollector>();
        // Radiation gets the plain collector below. Revive does not reach this point, as
        // BonusPrefab returns before making a builder.
        case BonusType::Radiation:
        case BonusType::Revive:
            break;
    }
    return bonus.AddComponent<BonusCollector>();
}

}  // namespace

engine::Prefab BonusPrefab(BonusType type) {
    // Revive gets an empty prefab, so its settings carry an empty template beside the usual
    // probability and counts.
    if (type == BonusType::Revive) return {};
    return engine::Prefab(std::string("Bonus") + ToString(type), [type](engine::GameObject& bonus) {
        bonus.SetTag("Bonus");
        // Moved by its glide and the magnet, never by the solver.
        auto* body = bonus.AddComponent<engine::Rigidbody>();
        body->SetKinematic(true);
        body->SetUseGravity(false);
        auto* sphere = bonus.AddComponent<engine::SphereCollider>();
        sphere->SetTrigger(true);
        sphere->SetRadius(kPickupRadius);
        // Set for every type, because the plain collector's class does not tell which bonus it
        // stands for.
        AddCollector(bonus, type)->bonusType = type;
    });
}

std::shared_ptr<BonusSettings> MakeBonusSettings(const BonusSettingsData& data) {
    auto settings = std::make_shared<BonusSettings>();
    settings->bonusType = data.bonusType;
    settings->bonusTemplate = BonusPrefab(data.bonusType);
    settings->probability = data.probability;
    settings->minCount = data.minCount;
    settings->maxCount = data.maxCount;
    settings->settingsPerTaskType = data.settingsPerTaskType;
    return settings;
}

}  // namespace Marnivo
