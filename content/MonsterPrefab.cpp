/*
 * Assembles the level's monsters: BuildMonsters makes the selector object and runs BuildMonster
 * once per roster entry, hanging each result under it. BuildMonster first makes the collision
 * body, the skin and the child objects, then adds the behaviour components to the monster itself.
 * The fire breath and the PlayerColliderScript point at each other, so both must exist before they
 * are linked. The HUD is handed to each monster through that same script.
 */
#include "content/MonsterPrefab.h"

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "game/core/MonsterSelector.h"
#include "game/monster/AICollider.h"
#include "game/monster/FireBreath.h"
#include "game/monster/FirebreathEmission.h"
#include "game/monster/PlayerAIControl.h"
#include "game/monster/PlayerCharacterControl.h"
#include "game/monster/PlayerColliderScript.h"
#include "game/monster/PlayerRageEmission.h"
#include "game/monster/PlayerUserControl.h"
#include "game/ui/hud/UIIngameController.h"

namespace Marnivo {

namespace {

constexpr float kBodyRadius = 0.5f;
constexpr float kBodyHeight = 2.0f;
constexpr float kNearSensor = 4.0f;
constexpr float kFarSensor = 12.0f;

void AddSensor(engine::GameObject* monster, const char* name, float radius) {
    engine::GameObject* sensor = engine::GameObject::Create(name, monster);
    // Raised by 1, half of kBodyHeight, so that the sensor shares its centre with the body
    // capsule.
    sensor->transform()->SetLocalPosition({0, 1, 0});
    auto* sphere = sensor->AddComponent<engine::SphereCollider>();
    sphere->SetTrigger(true);
    sensor->AddComponent<AICollider>()->radius = radius;
}

engine::GameObject* BuildMonster(const GameContent& content, const MonsterSettings& settings,
                                 UIIngameController* hud, bool autopilot, engine::GameObject* selector) {
    engine::GameObject* monster = engine::GameObject::Create(settings.name, selector);
    monster->SetTag("Vorgan");
    // Switched off before a component goes on: no monster may run until the selector picks it.
    monster->SetActive(false);

    auto* body = monster->AddComponent<engine::Rigidbody>();
    body->SetMass(100);
    auto* capsule = monster->AddComponent<engine::CapsuleCollider>();
    capsule->SetRadius(kBodyRadius);
    capsule->SetHeight(kBodyHeight);
    // The centre lies at half the height, 2.0 / 2 = 1, so the capsule stands on the monster's
    // origin instead of being sunk halfway below it.
    capsule->SetCenter({0, kBodyHeight / 2, 0});

    engine::GameObject* skin = engine::GameObject::Create("Body", monster);
    auto* renderer = skin->AddComponent<engine::SkinnedMeshRenderer>();
    // Made anew for each monster, so a colour changed on one skin leaves the others alone.
    auto material = std::make_shared<engine::Material>();
    material->name = settings.name + " skin";
    material->SetColor("_EmissionColor", {1.0f, 0.35f, 0.1f, 1});
    renderer->sharedMaterials = {material};

    engine::GameObject* dummy = engine::GameObject::Create("TargetDummy", monster);
    dummy->transform()->SetLocalPosition({0, 1.5f, 0});

    engine::GameObject* breath = engine::GameObject::Create("FireBreath", monster);
    breath->transform()->SetLocalPosition({0, 1.2f, 0.6f});
    auto* flame = breath->AddComponent<engine::BoxCollider>();
    flame->SetTrigger(true);
    flame->SetSize({1.6f, 1.6f, 3.0f});
    // Shifted forward by half its depth of 3, the box starts at the breath object and reaches
    // ahead of it: with the object at z 0.6, it covers z 0.6 to 3.6 from the monster's origin.
    flame->SetCenter({0, 0, 1.5f});
    auto* fireBreath = breath->AddComponent<FireBreath>();

    AddSensor(monster, "NearSensor", kNearSensor);
    AddSensor(monster, "FarSensor", kFarSensor);

    monster->AddComponent<engine::Animator>()->SetController(content.monsterAnimations);
    auto* state = monster->AddComponent<PlayerColliderScript>();
    state->uiController = hud;
    state->fireBreath = fireBreath;
    state->targetDummy = dummy;
    // Closes the loop between the two components; it has to wait until the state component exists,
    // while the breath was made earlier.
    fireBreath->playerColliderScript = state;
    monster->AddComponent<PlayerCharacterControl>();
    monster->AddComponent<PlayerUserControl>();
    // Added in both modes and merely disabled without autopilot, so the component can be found on
    // the monster either way.
    monster->AddComponent<PlayerAIControl>()->SetEnabled(autopilot);
    monster->AddComponent<PlayerRageEmission>();
    monster->AddComponent<FirebreathEmission>();
    return monster;
}

}  // namespace

engine::GameObject* BuildMonsters(const GameContent& content, UIIngameController* hud, bool autopilot) {
    engine::GameObject* selector = engine::GameObject::Create("Monsters");
    selector->AddComponent<MonsterSelector>();
    // Children are created in roster order, the order that also numbers the buttons of the monster
    // screen. An empty roster leaves a selector without monsters.
    for (const MonsterSettings& settings : content.monsters)
        BuildMonster(content, settings, hud, autopilot, selector);
    return selector;
}

}  // namespace Marnivo
