/*
 * Turns the current world into a flat list of coloured boxes plus the light, fog and camera
 * values. Collect visits each active object once: one with renderers is drawn from its mesh bounds
 * or from the body it covers, and one without is checked for a bonus, a shot or a bare solid
 * volume. Each box is a unit cube with a matrix that stretches, turns and places it. The helpers
 * append to the same vector and keep no state, so the result holds copies of the values and no
 * links to the scene.
 */
#include "app/window/SceneFrame.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Projectile.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"
#include "game/city/BonusCollector.h"

namespace vorgan {

namespace {

constexpr engine::Color kUnpainted{0.75f, 0.72f, 0.68f, 1};
constexpr engine::Color kGround{0.33f, 0.42f, 0.3f, 1};
constexpr engine::Color kRubble{0.55f, 0.5f, 0.45f, 1};
constexpr engine::Color kShot{1, 0.9f, 0.3f, 1};
constexpr float kShotSize = 0.35f;  // a shot's volume is too small to see at the camera's distance
constexpr float kBonusSize = 0.6f;

// The rightmost factor acts first: a point is scaled, then turned, then moved to its place in the
// world.
glm::mat4 WorldMatrix(const engine::Transform& transform) {
    glm::mat4 matrix = glm::translate(glm::mat4(1), transform.position());
    matrix *= glm::mat4_cast(transform.rotation());
    return glm::scale(matrix, transform.lossyScale());
}

// Centre and size are in the units of `space`. Centre (0, 1, 0) with size (2, 2, 2) makes the unit
// cube reach from y = 0 to y = 2.
glm::mat4 Box(const glm::mat4& space, const engine::Vector3& centre, const engine::Vector3& size) {
    return glm::scale(glm::translate(space, centre), size);
}

// Leaves alpha alone; with a factor above 1 the channels may pass 1.
engine::Color Scaled(const engine::Color& color, float factor) {
    return {color.r * factor, color.g * factor, color.b * factor, color.a};
}

engine::Color BonusColor(Marnivo::BonusType type) {
    switch (type) {
        case Marnivo::BonusType::Radiation:
            return {0.3f, 1, 0.3f, 1};
        case Marnivo::BonusType::Rage:
            return {1, 0.25f, 0.2f, 1};
        case Marnivo::BonusType::Firebreath:
            return {1, 0.6f, 0.1f, 1};
        case Marnivo::BonusType::Heart:
            return {1, 0.4f, 0.7f, 1};
        case Marnivo::BonusType::Revive:
            // Revive shares the white below with any value outside the enumeration.
            break;
    }
    return {1, 1, 1, 1};
}

// A standing figure inside an upright capsule: legs, body, head and arms, facing its forward (+z).
void AddFigure(const glm::mat4& space, const engine::CapsuleCollider& capsule, const engine::Color& color,
               const engine::Color& emission, std::vector<SceneBox>& boxes) {
    // Widths and depths are in radii and heights are fractions of the capsule's height, so the
    // figure keeps its build at any size.
    const float r = capsule.radius();
    const float h = capsule.height();
    // The capsule's lowest point; the part centres below are measured from it.
    const engine::Vector3 base = capsule.center() - engine::Vector3{0, h / 2, 0};
    auto add = [&](engine::Vector3 centre, engine::Vector3 size) {
        boxes.push_back({Box(space, base + centre, size), color, emission});
    };
    // Legs end at 0.34 of the height, where the body begins; the body ends at 0.76 and the head
    // starts at 0.75, so no gap shows. For a height of 2 the body spans 0.68 to 1.52. Changing one
    // part means moving its neighbours.
    add({-0.45f * r, 0.17f * h, 0}, {0.7f * r, 0.34f * h, 0.8f * r});  // legs
    add({0.45f * r, 0.17f * h, 0}, {0.7f * r, 0.34f * h, 0.8f * r});
    add({0, 0.55f * h, -0.1f * r}, {2 * r, 0.42f * h, 1.5f * r});          // body
    add({0, 0.86f * h, 0.35f * r}, {1.1f * r, 0.22f * h, 1.3f * r});       // head, thrust forward
    // The inner sides lie one radius out, exactly at the body's sides, so the arms stand outside
    // the capsule.
    add({-1.2f * r, 0.6f * h, 0.4f * r}, {0.4f * r, 0.3f * h, 0.4f * r});  // arms
    add({1.2f * r, 0.6f * h, 0.4f * r}, {0.4f * r, 0.3f * h, 0.4f * r});
    // Reaches from 0.7 to 1.9 radii behind the centre, and so starts inside the body, whose back
    // is at 0.85.
    add({0, 0.3f * h, -1.3f * r}, {0.5f * r, 0.25f * h, 1.2f * r});  // tail
}

// The solid volume's shape as boxes in its object's space.
void AddVolume(const engine::Collider& volume, const engine::Color& color, const engine::Color& emission,
               std::vector<SceneBox>& boxes) {
    // The volume's own transform is used, which may belong to a parent of the object being drawn.
    const glm::mat4 space = WorldMatrix(*volume.transform());
    if (const auto* box = dynamic_cast<const engine::BoxCollider*>(&volume)) {
        boxes.push_back({Box(space, box->center(), box->size()), color, emission});
    } else if (const auto* sphere = dynamic_cast<const engine::SphereCollider*>(&volume)) {
        // An edge of 1.6 radii gives a cube of nearly the sphere's volume: 4.10 against 4.19 for
        // radius 1.
        boxes.push_back(
            {Box(space, sphere->center(), engine::Vector3(1.6f * sphere->radius())), color, emission});
    } else if (const auto* capsule = dynamic_cast<const engine::CapsuleCollider*>(&volume)) {
        AddFigure(space, *capsule, color, emission, boxes);
    }
}

// The first enabled volume that is not a trigger, or null. Triggers are left out because they mark
// areas and block nothing.
const engine::Collider* SolidVolume(const engine::GameObject& object) {
    for (const engine::Collider* volume : object.GetComponents<engine::Collider>()) {
        if (volume->enabled() && !volume->isTrigger()) return volume;
    }
    return nullptr;
}

// A skin with no mesh of its own covers the body it belongs to: the nearest solid volume up.
const engine::Collider* CoveredBody(const engine::GameObject& object) {
    // The search begins at the object itself, so its own solid volume wins over a parent's.
    for (const engine::GameObject* level = &object; level; level = level->parent()) {
        if (const engine::Collider* volume = SolidVolume(*level)) return volume;
    }
    return nullptr;
}

void AddRenderer(const engine::Renderer& renderer, std::vector<SceneBox>& boxes) {
    engine::Color color = kUnpainted;
    engine::Color emission{0, 0, 0, 0};
    // Only the first material counts, and a missing one leaves the unpainted colour with no glow.
    if (!renderer.sharedMaterials.empty() && renderer.sharedMaterials.front()) {
        const engine::Material& material = *renderer.sharedMaterials.front();
        if (material.HasColor("_Color")) color = material.GetColor("_Color");
        if (material.HasColor("_EmissionColor")) {
            const float strength =
                material.HasFloat("_EmissionStrength") ? material.GetFloat("_EmissionStrength") : 1;
            emission = Scaled(material.GetColor("_EmissionColor"), strength);
        }
    }
    const engine::GameObject& object = *renderer.gameObject();
    const auto* filter = object.GetComponent<engine::MeshFilter>();
    if (filter && filter->sharedMesh && !filter->sharedMesh->vertices.empty()) {
        const auto& vertices = filter->sharedMesh->vertices;
        // Starting from a real vertex keeps the bounds right for meshes that lie wholly to one
        // side of the origin: x from 2 to 4 gives centre 3 and size 2. The bounds are taken in the
        // object's space, so the box turns with it.
        engine::Vector3 low = vertices.front();
        engine::Vector3 high = vertices.front();
        for (const engine::Vector3& vertex : vertices) {
            low = glm::min(low, vertex);
            high = glm::max(high, vertex);
        }
        boxes.push_back(
            {Box(WorldMatrix(*object.transform()), (low + high) / 2.0f, high - low), color, emission});
    } else if (const engine::Collider* body = CoveredBody(object)) {
        AddVolume(*body, color, emission, boxes);
    } else {
        // Nothing gives a size here, so the unit cube takes the object's own scale.
        boxes.push_back({WorldMatrix(*object.transform()), color, emission});
    }
}

void AddUndressed(const engine::GameObject& object, std::vector<SceneBox>& boxes) {
    // Bonuses and shots are recognised before volumes and return at once, so a collider on the
    // same object adds no second box.
    if (const auto* bonus = object.GetComponent<Marnivo::BonusCollector>()) {
        const engine::Color color = BonusColor(bonus->bonusType);
        boxes.push_back({Box(WorldMatrix(*object.transform()), {0, 0, 0}, engine::Vector3(kBonusSize)), color,
                         Scaled(color, 0.6f)});
        return;
    }
    if (object.GetComponent<engine::Projectile>()) {
        // Takes the position only, so a shot stays 0.35 units wide whatever its object's scale or
        // turn.
        glm::mat4 at = glm::translate(glm::mat4(1), object.transform()->position());
        boxes.push_back({glm::scale(at, engine::Vector3(kShotSize)), kShot, kShot});
        return;
    }
    const engine::Collider* volume = SolidVolume(object);
    // A volume that something dresses (a building's stages, an enemy's model) shows as its dress.
    if (!volume || object.GetComponentInChildren<engine::Renderer>(true)) return;
    // The tag decides the colour only; ground and rubble take their shape from the volume alike.
    AddVolume(*volume, object.CompareTag("Terrain") ? kGround : kRubble, {0, 0, 0, 0}, boxes);
}

}  // namespace

SceneFrame SceneFrame::Collect() {
    SceneFrame frame;
    frame.ambient = engine::RenderSettings::ambientLight;
    frame.fog = engine::RenderSettings::fog;
    frame.fogColor = engine::RenderSettings::fogColor;
    for (const auto& owned : engine::World::Current().objects()) {
        const engine::GameObject& object = *owned;
        if (!object.activeInHierarchy()) continue;
        bool dressed = false;
        for (const engine::Renderer* renderer : object.GetComponents<engine::Renderer>()) {
            // Set for a disabled renderer too: an object whose renderer is switched off must
            // vanish, not come back as its bare volume.
            dressed = true;
            if (renderer->enabled) AddRenderer(*renderer, frame.boxes);
        }
        if (!dressed) AddUndressed(object, frame.boxes);
        for (const engine::Light* light : object.GetComponents<engine::Light>()) {
            if (light->enabled && light->type == engine::LightType::Directional) {
                // If several directional lights are on, the last one visited wins. With none, the
                // defaults stay and the sun colour is black.
                frame.lightDirection = object.transform()->forward();
                frame.lightColor = Scaled(light->color, light->intensity);
            }
        }
    }
    if (const engine::Camera* camera = engine::Camera::main()) {
        frame.hasCamera = true;
        const engine::Transform& place = *camera->transform();
        // The camera's scale is left out, so that the inverse used as the view neither stretches
        // nor shrinks the scene.
        frame.cameraWorld = glm::translate(glm::mat4(1), place.position()) * glm::mat4_cast(place.rotation());
        frame.fieldOfView = camera->fieldOfView;
        frame.background = camera->backgroundColor;
    }
    return frame;
}

}  // namespace vorgan
