/*
 * Turns the decorations of a finished city layout into game objects under one parent. BuildScenery
 * goes through the layout's props, container stacks and canals in turn and hands each to its own
 * builder, which creates an object, places it from the layout and gives it looks and behaviour
 * components. The layout settles where things stand, while the scenery parameters give the
 * container size and the water's movement.
 */
#include "content/CityScenery.h"

#include "game/city/AnimationScript.h"
#include "game/city/ContainerRandomizer.h"
#include "game/city/FreeModeHider.h"
#include "game/city/RandomRotator.h"
#include "game/city/UVScroller.h"

namespace Marnivo {

namespace {

constexpr float kWaterLevel = 0.02f;  // just over the ground, which stays solid under the canals
constexpr float kWaterDepth = 0.02f;

// Switches on only the parts whose leading field is given. The companion values go along with it,
// so a floatRate without a floatSpeed changes nothing.
void Animate(engine::GameObject& object, const PropAnimation& animation) {
    auto* script = object.AddComponent<AnimationScript>();
    script->isAnimated = true;
    if (animation.rotationAngle) {
        script->isRotating = true;
        script->rotationAngle = *animation.rotationAngle;
        script->rotationSpeed = animation.rotationSpeed;
    }
    if (animation.floatSpeed) {
        script->isFloating = true;
        script->floatSpeed = *animation.floatSpeed;
        script->floatRate = animation.floatRate;
    }
    if (animation.endScale) {
        script->isScaling = true;
        script->startScale = animation.startScale;
        script->endScale = *animation.endScale;
        script->scaleSpeed = animation.scaleSpeed;
        script->scaleRate = animation.scaleRate;
    }
}

// The prop's object turns and scales; its look is a child, so that a random size scales the look.
void BuildProp(const PlacedProp& placed, CityLooks& looks, engine::GameObject* parent) {
    // The layout must have set the kind to one that still exists, since the pointer is followed at
    // once.
    const PropKind& kind = *placed.kind;
    engine::GameObject* prop = engine::GameObject::Create(kind.name, parent);
    prop->transform()->SetLocalPosition(placed.position);
    prop->transform()->SetLocalEulerAngles({0, placed.yaw, 0});
    // The prefix keeps a kind's material name apart from the fixed ones below: a prop called Water
    // asks for "Prop Water", not "Water".
    looks.Box(prop, "Look", kind.size, looks.Plain("Prop " + kind.name, kind.color));
    if (kind.randomRotator) prop->AddComponent<RandomRotator>()->useScale = kind.useScale;
    if (kind.animation) Animate(*prop, *kind.animation);
    if (kind.freeModeHider) prop->AddComponent<FreeModeHider>();
}

void BuildContainers(const PlacedContainers& placed, const ContainerParameters& containers, CityLooks& looks,
                     engine::GameObject* parent) {
    engine::GameObject* stack = engine::GameObject::Create("Containers", parent);
    stack->transform()->SetLocalPosition(placed.position);
    stack->transform()->SetLocalEulerAngles({0, placed.yaw, 0});
    const engine::MaterialPtr atlas =
        looks.Plain("Containers", {1, 1, 1, 1});  // colours come from atlas rows
    // The height offset grows by one box per level: with a height of 1 and a stack of 3 the boxes
    // get 0, 1 and 2.
    for (int32_t level = 0; level < placed.stack; ++level) {
        looks.Box(stack, "Container", containers.size, atlas, containers.size.y * static_cast<float>(level));
    }
    stack->AddComponent<ContainerRandomizer>();
}

void BuildWater(const Canal& canal, const WaterParameters& water, CityLooks& looks,
                engine::GameObject* parent) {
    engine::GameObject* surface = engine::GameObject::Create("Water", parent);
    surface->transform()->SetLocalPosition({0, kWaterLevel, canal.z});
    // The canal's length runs along x, across the avenue, and its width along z. The size sits in
    // the object's own scale, as the water has no child look.
    surface->transform()->SetLocalScale({canal.length, kWaterDepth, canal.width});
    looks.Dress(*surface, looks.Plain("Water", {0.2f, 0.45f, 0.65f, 1}));
    auto* waves = surface->AddComponent<UVScroller>();
    waves->scrollSpeed = water.scrollSpeed;
    waves->updateDelay = water.updateDelay;
}

}  // namespace

// Nothing built earlier is looked up or removed, so a second call with the same parent adds a
// second set.
void BuildScenery(const SceneryParameters& scenery, const CityLayout& layout, CityLooks& looks,
                  engine::GameObject* parent) {
    for (const PlacedProp& prop : layout.props) BuildProp(prop, looks, parent);
    for (const PlacedContainers& stack : layout.containers)
        BuildContainers(stack, scenery.containers, looks, parent);
    for (const Canal& canal : layout.canals) BuildWater(canal, scenery.water, looks, parent);
}

}  // namespace Marnivo
