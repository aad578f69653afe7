/*
 * Builds a small monster level in memory for tests: a root object with its data, a HUD, a monster
 * with an animation graph and, on request, an autopilot with two sensors. Build makes the root
 * unless MakeRoot has already run, then the HUD, then the monster, which is wired to the HUD and
 * so has to come after it. The scene's pointers stay null until the step that fills them. From
 * there a test advances frames, scripts input or hands the monster contacts, and reads the outcome
 * through small query methods.
 */
#pragma once

#include <cmath>
#include <functional>
#include <memory>
#include <string>

#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/ScriptedInput.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/render/Material.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/city/BuildingController.h"
#include "game/city/UtilityController.h"
#include "game/core/MonsterSelector.h"
#include "game/monster/AICollider.h"
#include "game/monster/FireBreath.h"
#include "game/monster/FirebreathEmission.h"
#include "game/monster/PlayerAIControl.h"
#include "game/monster/PlayerCharacterControl.h"
#include "game/monster/PlayerColliderScript.h"
#include "game/monster/PlayerCombat.h"
#include "game/monster/PlayerRageEmission.h"
#include "game/monster/PlayerUserControl.h"
#include "game/ui/hud/UIIngameController.h"
#include "game/ui/windows/UIIngameRevive.h"
#include "game/ui/windows/UIIngameShop.h"
#include "game/ui/windows/UIIngameWin.h"
#include "game/ui/windows/UITabSelectorWidget.h"
#include "game/ui/windows/UIWindowWatchReward.h"
#include "support/RootObject.h"
#include "support/TestWorld.h"

namespace testing_support {

// The monster's state machine as far as the game reads it: walking, four attacks entered while
// "IsAttacking" by their "AttackType" and chained at their end (half a second each), and a fire
// breath that ends on its own after two seconds.
inline engine::AnimatorControllerPtr MonsterAnimations() {
    constexpr float attackLength = 0.5f;
    constexpr float fireBreathLength = 2.0f;
    using engine::AnimatorConditionMode;
    auto controller = std::make_shared<engine::AnimatorController>();
    controller->parameters = {{"IsAttacking", engine::AnimatorControllerParameterType::Bool},
                              {"AttackType", engine::AnimatorControllerParameterType::Int}};
    // With atEnd set, the transition waits for the running state to finish, which is how attacks
    // chain; without it the attack starts as soon as its conditions hold. Both conditions must
    // hold together: with IsAttacking true and AttackType 3, the one transition that applies is
    // the one to Attack3.
    const auto attackOf = [](int type, bool atEnd, bool toSelf) {
        engine::AnimatorStateTransition to{
            "Attack" + std::to_string(type),
            {{AnimatorConditionMode::If, "IsAttacking"},
             {AnimatorConditionMode::Equals, "AttackType", static_cast<float>(type)}}};
        to.hasExitTime = atEnd;
        to.canTransitionToSelf = toSelf;
        return to;
    };
    // A factory, not an instance: each call returns a new PlayerCombat. The four attacks and the
    // fire breath share it.
    const auto combat = [] { return std::make_unique<Marnivo::PlayerCombat>(); };
    engine::AnimatorControllerLayer layer;
    engine::AnimatorState walk{"WalkLoop", 1};
    for (int type = 1; type <= 4; ++type) walk.transitions.push_back(attackOf(type, false, false));
    layer.states.push_back(walk);
    for (int type = 1; type <= 4; ++type) {
        engine::AnimatorState attack{"Attack" + std::to_string(type), attackLength};
        // This condition and those of the chained attacks exclude each other, so once IsAttacking
        // is false the attack returns to walking whatever AttackType holds.
        attack.transitions.push_back({"WalkLoop", {{AnimatorConditionMode::IfNot, "IsAttacking"}}});
        // Of the four follow-ups, just the one to the same type may re-enter its own state: in
        // Attack2 an AttackType still at 2 repeats the attack.
        for (int next = 1; next <= 4; ++next)
            attack.transitions.push_back(attackOf(next, true, next == type));
        attack.behaviours = {combat};
        layer.states.push_back(attack);
    }
    // No transition in this graph leads into the fire breath, so it has to be entered from outside
    // the graph.
    engine::AnimatorState fire{"FireBreath", fireBreathLength};
    // An exit time without a condition returns the monster to walking when the 2 s are over.
    engine::AnimatorStateTransition done{"WalkLoop"};
    done.hasExitTime = true;
    fire.transitions = {done};
    fire.behaviours = {combat};
    layer.states.push_back(fire);
    controller->layers = {layer};
    return controller;
}

inline Marnivo::Sound ShortSound(const std::string& name) {
    Marnivo::Sound sound;
    sound.name = name;
    sound.clip = std::make_shared<engine::AudioClip>(engine::AudioClip{name, 0.2f});
    return sound;
}

// A level scene's monster with its HUD, wired as a level designer wires them, on a root object with
// small upgrade tables. Physics takes no part: tests hand the monster its contacts.
struct MonsterScene {
    explicit MonsterScene(uint32_t seed = 1, engine::SimulatedAdSettings ads = {})
        : world({}, seed, std::move(ads)) {
        // The tables and sounds are merely stored here. MakeRoot passes them on, so a test can
        // still change data between constructing the scene and that call.
        data.hpUpgrade = {{100}, {}};
        data.hpStartUpgrade = {{100}, {}};
        data.rageUpgrade = {{10}, {}};
        data.firebreathUpgrade = {{81}, {}};
        data.sounds = {ShortSound("Monster_Rage"), ShortSound("Monster_Footstep0"),
                       ShortSound("Monster_Footstep1")};
    }

    // The root object, one frame, and a save record with two charges of each power and no revive.
    Marnivo::PersistentDataManager& MakeRoot() {
        MakeRootObject(data);
        // The record is fetched after this frame, so the values set below replace whatever
        // start-up left in it.
        Run(kFrame);
        record = Marnivo::PersistentDataManager::Instance();
        record->selectedMonster = 0;
        record->controls = Marnivo::Controls::Both;
        record->rageCount = 2;
        record->firebreathCount = 2;
        record->reviveCount = 0;
        return *record;
    }

    // The HUD and the monster (with the autopilot and its two sensors when asked), then one frame.
    void Build(bool autopilot = false) {
        // A test that needs other save values calls MakeRoot itself, changes the record and then
        // calls Build, which does not make the root a second time.
        if (!record) MakeRoot();
        {
            // The inner braces close this scope before the frame below, so the HUD and the monster
            // are complete, links included, when that frame runs.
            engine::World::BuildScope scope(engine::World::Current());
            BuildHud();
            BuildMonster(autopilot);
        }
        Run(kFrame);
    }

    // Whole frames of one physics step each (a 1/60 s frame would hold one step or none).
    static constexpr float kFrame = 0.02f;
    void Frames(long count) {
        // A count of zero or less runs no frame.
        for (; count > 0; --count) world.runtime.Tick(kFrame);
    }
    // Rounds to the nearest whole frame: 0.1 s gives 5 frames, while 0.005 s, a quarter of a
    // frame, gives none.
    void Run(double seconds) { Frames(std::lround(seconds / kFrame)); }
    // Frames until `done` holds; false when `seconds` pass first.
    bool RunUntil(const std::function<bool()>& done, double seconds) {
        for (double t = 0; t < seconds; t += kFrame) {
            // The condition is tested before each frame, so one that already holds costs no frame.
            // The test after the loop lets the last frame count too.
            if (done()) return true;
            Run(kFrame);
        }
        return done();
    }

    // Inputs for the frames to come; `At(n)` is the n-th next frame.
    engine::ScriptedInput& Script() {
        auto script = std::make_unique<engine::ScriptedInput>();
        // The reference is taken before the move below empties the pointer; the object itself
        // keeps its address while the runtime holds it.
        engine::ScriptedInput& kept = *script;
        // Scripted times count from here on the unscaled clock, so a changed time scale does not
        // shift them. A second call installs a new script and moves this origin.
        scriptStart = engine::Time::unscaledTimeAsDouble();
        world.runtime.SetInputSource(std::move(script));
        return kept;
    }
    // With an origin of 1 s, At(3) is 1.06 s. Call Script first, since the origin is 0 until then.
    double At(int frame) const { return scriptStart + kFrame * frame; }

    Marnivo::BuildingController* AddBuilding(const std::string& name, float hitPoints, int32_t score = 30,
                                             const engine::Vector3& at = {0, 0, 10}) {
        // The scope stays open until the function returns, so the hit points and the score are set
        // within the same scope that creates the component.
        engine::World::BuildScope scope(engine::World::Current());
        engine::GameObject* object = engine::GameObject::Create(name);
        object->SetTag("Building");
        object->transform()->SetPosition(at);
        object->AddComponent<engine::BoxCollider>()->SetSize({2, 3, 2});
        auto* building = object->AddComponent<Marnivo::BuildingController>();
        building->hitPoints = hitPoints;
        building->scoreValue = score;
        return building;
    }

    Marnivo::UtilityController* AddUtility(const std::string& name, int32_t score) {
        engine::World::BuildScope scope(engine::World::Current());
        engine::GameObject* object = engine::GameObject::Create(name);
        object->SetTag("Utility");
        object->AddComponent<engine::BoxCollider>();
        auto* utility = object->AddComponent<Marnivo::UtilityController>();
        utility->scoreValue = score;
        // Both mesh fields get bare child objects, so neither reference is null.
        utility->buildingMesh = engine::GameObject::Create("Intact", object);
        utility->brokenMesh = engine::GameObject::Create("Wreck", object);
        return utility;
    }

    // Makes up a contact located at the other object's own position, with the second field left
    // null. The object should carry a collider, as those from AddBuilding and AddUtility do,
    // because its collider becomes the first field.
    static engine::Collision ContactWith(const engine::Behaviour& other) {
        engine::GameObject* object = other.gameObject();
        return {object->GetComponent<engine::Collider>(), nullptr, object, object->transform()->position()};
    }
    // Both calls reach the monster's handler at once, without a frame passing; a test that waits
    // for later effects has to run the frames itself.
    void Touch(const engine::Behaviour& other) { monster->OnCollisionEnter(ContactWith(other)); }
    void Leave(const engine::Behaviour& other) { monster->OnCollisionExit(ContactWith(other)); }

    // Expects the Icon/Count children that PowerButton creates, so those names must stay the same
    // in both places.
    static engine::Text* CountLabel(engine::Button* button) {
        return button->gameObject()->FindChild("Icon/Count")->GetComponent<engine::Text>();
    }
    std::string State() const { return animator->CurrentStateName(); }
    engine::Vector3 Position() const { return monster->transform()->position(); }
    float Heading() const { return monster->transform()->eulerAngles().y; }
    engine::Color Emission() const { return material->GetColor("_EmissionColor"); }
    // Returns the one-shot count of the first sound with this name. The -1 keeps an unknown or
    // misspelt name apart from a sound that has not been played, which gives 0.
    int Played(const std::string& sound) const {
        for (const Marnivo::Sound& own : Marnivo::SoundManager::Instance()->sounds) {
            if (own.name == sound) return own.source()->oneShotCount();
        }
        return -1;
    }

    // Members are destroyed in reverse order, so the world, declared first, goes last. The plain
    // pointers further down do not own what they point to.
    TestWorld world;
    RootData data;
    double scriptStart = 0;
    Marnivo::PersistentDataManager* record = nullptr;

    Marnivo::UIIngameController* hud = nullptr;
    Marnivo::UIIngameWin* result = nullptr;
    Marnivo::UIIngameRevive* revive = nullptr;
    Marnivo::UIWindowWatchReward* watchVideo = nullptr;
    Marnivo::UIIngameShop* shop = nullptr;
    engine::GameObject* leftFrame = nullptr;
    engine::GameObject* rightFrame = nullptr;

    engine::GameObject* monsterObject = nullptr;
    Marnivo::PlayerColliderScript* monster = nullptr;
    Marnivo::PlayerCharacterControl* character = nullptr;
    Marnivo::PlayerUserControl* control = nullptr;
    Marnivo::FireBreath* fireBreath = nullptr;
    engine::Animator* animator = nullptr;
    engine::MaterialPtr material;  // the skin both glows write
    // Both sensors and the autopilot stay null unless Build is asked for them.
    Marnivo::AICollider* nearSensor = nullptr;
    Marnivo::AICollider* farSensor = nullptr;
    Marnivo::PlayerAIControl* autopilot = nullptr;

    // Neither black nor the fire colour, so an untouched skin can be told from one that a glow has
    // written to.
    static constexpr engine::Color kSkinEmission{1.0f, 0.4f, 0.2f, 1};

private:
    template <class Window>
    Window* AddWindow(const char* name, engine::GameObject* parent) {
        engine::GameObject* object = engine::GameObject::Create(name, parent);
        // Switched off before the component is added, so the window joins an object that is
        // already inactive.
        object->SetActive(false);
        return object->AddComponent<Window>();
    }

    // A power button with its charge counter under its first child.
    static engine::Button* PowerButton(const char* name, engine::GameObject* parent) {
        engine::GameObject* object = engine::GameObject::Create(name, parent);
        engine::GameObject* icon = engine::GameObject::Create("Icon", object);
        // The text is not a number, so a counter that the HUD has not filled in stands out from a
        // count of 0.
        engine::GameObject::Create("Count", icon)->AddComponent<engine::Text>()->text = "?";
        return object->AddComponent<engine::Button>();
    }

    // A steering button inside its frame, with its own fade animation.
    static engine::GameObject* SteeringButton(const char* name, engine::GameObject* frame) {
        engine::GameObject* object = engine::GameObject::Create(name, frame);
        object->AddComponent<engine::Button>();
        // Neither state has a transition, so the graph by itself does not move from idle to
        // hidden; something has to switch the state by name.
        auto controller = std::make_shared<engine::AnimatorController>();
        controller->layers.push_back(
            {"Base Layer", {{"ControlButton_Idle", 1}, {"ControlButton_Hide", 1}}, ""});
        object->AddComponent<engine::Animator>()->SetController(controller);
        return object;
    }

    void BuildHud() {
        engine::GameObject* canvas = engine::GameObject::Create("HUD");
        hud = canvas->AddComponent<Marnivo::UIIngameController>();
        hud->rageButton = PowerButton("RageButton", canvas);
        hud->fireBreathButton = PowerButton("FireBreathButton", canvas);
        hud->coinsText =
            engine::GameObject::Create("TextRadiationCounter", canvas)->AddComponent<engine::Text>();
        hud->scoreText = engine::GameObject::Create("GameScoreText", canvas)->AddComponent<engine::Text>();
        hud->hpBar = engine::GameObject::Create("HpBar", canvas)->AddComponent<engine::Image>();
        hud->hpText = engine::GameObject::Create("HpText", canvas)->AddComponent<engine::Text>();
        hud->fpsCounter = engine::GameObject::Create("FramerateCounter", canvas);
        // Each window goes into the HUD's field and into this scene's member, so tests inspect the
        // very object the HUD uses.
        hud->uiIngameWin = result = AddWindow<Marnivo::UIIngameWin>("WindowWin", canvas);
        hud->uiRevive = revive = AddWindow<Marnivo::UIIngameRevive>("WindowRevive", canvas);
        hud->windowWatchAD = watchVideo = AddWindow<Marnivo::UIWindowWatchReward>("WindowWatchAD", canvas);
        hud->uiShop = shop = AddWindow<Marnivo::UIIngameShop>("Shop", canvas);
        auto* tabs = engine::GameObject::Create("Tabs", shop->gameObject())
                         ->AddComponent<Marnivo::UITabSelectorWidget>();
        // Each pass adds a tab and its panel together, which keeps the two lists in step: index 0
        // is Rage and index 1 is Firebreath.
        for (const char* tab : {"Rage", "Firebreath"}) {
            tabs->tabs.push_back(engine::GameObject::Create(std::string(tab) + "Tab", tabs->gameObject())
                                     ->AddComponent<engine::Toggle>());
            tabs->tabPanels.push_back(
                engine::GameObject::Create(std::string(tab) + "Panel", tabs->gameObject()));
        }
        shop->tabSelector = tabs;
        leftFrame = engine::GameObject::Create("LeftFrame", canvas);
        rightFrame = engine::GameObject::Create("RightFrame", canvas);
        hud->leftButton = SteeringButton("LeftButton", leftFrame);
        hud->rightButton = SteeringButton("RightButton", rightFrame);
    }

    void BuildMonster(bool withAutopilot) {
        engine::GameObject* selector = engine::GameObject::Create("Monsters");
        selector->AddComponent<Marnivo::MonsterSelector>();
        monsterObject = engine::GameObject::Create("Monster", selector);
        monsterObject->SetTag("Vorgan");
        animator = monsterObject->AddComponent<engine::Animator>();
        animator->SetController(MonsterAnimations());

        auto* skin =
            engine::GameObject::Create("Body", monsterObject)->AddComponent<engine::SkinnedMeshRenderer>();
        // The renderer needs its material before material() is called on the next line. The result
        // is kept because Emission reads the glow from it.
        skin->sharedMaterials = {std::make_shared<engine::Material>("Skin")};
        material = skin->material();
        material->SetColor("_EmissionColor", kSkinEmission);

        engine::GameObject* breath = engine::GameObject::Create("FireBreath", monsterObject);
        // The breath starts turned against its parent, so its direction differs from the monster's
        // own.
        breath->transform()->SetLocalEulerAngles({10, 30, 0});
        fireBreath = breath->AddComponent<Marnivo::FireBreath>();

        monster = monsterObject->AddComponent<Marnivo::PlayerColliderScript>();
        monster->uiController = hud;
        monster->fireBreath = fireBreath;
        monster->targetDummy = engine::GameObject::Create("TargetDummy", monsterObject);
        // The monster and its fire breath refer to each other, so this link has to wait until both
        // components exist.
        fireBreath->playerColliderScript = monster;
        character = monsterObject->AddComponent<Marnivo::PlayerCharacterControl>();
        control = monsterObject->AddComponent<Marnivo::PlayerUserControl>();
        monsterObject->AddComponent<Marnivo::PlayerRageEmission>();
        // The fire glow test computes its expected values from this same colour, so the two must
        // change together.
        monsterObject->AddComponent<Marnivo::FirebreathEmission>()->firebreathColor = {1, 0.5f, 0, 1};
        if (!withAutopilot) return;
        // The sensors are in place before the autopilot component is added. AIColliderTest checks
        // their radii of 4 and 12.
        nearSensor = AddSensor("NearSensor", 4);
        farSensor = AddSensor("FarSensor", 12);
        autopilot = monsterObject->AddComponent<Marnivo::PlayerAIControl>();
    }

    Marnivo::AICollider* AddSensor(const char* name, float radius) {
        engine::GameObject* object = engine::GameObject::Create(name, monsterObject);
        // The sphere's own radius is not set here: the sensor applies its radius to the sphere
        // during set-up, so the object needs both components.
        object->AddComponent<engine::SphereCollider>()->SetTrigger(true);
        auto* sensor = object->AddComponent<Marnivo::AICollider>();
        sensor->radius = radius;
        return sensor;
    }
};

}  // namespace testing_support
