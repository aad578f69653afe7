#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/city/BonusSettings.h"
#include "game/city/BonusSpawner.h"
#include "game/core/LevelManager.h"
#include "game/services/SoundManager.h"
#include "support/RootObject.h"
#include "support/TestWorld.h"

namespace city_test {

using BonusData = Marnivo::BonusSettings::BonusData;

// The sounds of a city level, each with a source of its own so that its plays can be counted.
inline std::vector<Marnivo::Sound> CitySounds() {
    std::vector<Marnivo::Sound> sounds;
    for (const char* name : {"Building_Crash0", "Building_Crash1", "Building_Destroy", "Car_Crash",
                             "Monster_Breath", "CoinCollected", "RageCollected", "HeartCollected"}) {
        Marnivo::Sound sound;
        sound.name = name;
        sound.clip = std::make_shared<engine::AudioClip>(engine::AudioClip{name, 0.1f});
        sounds.push_back(sound);
    }
    return sounds;
}

// A bonus template that only counts the copies made of it.
inline engine::Prefab CountingTemplate(const std::string& name, std::shared_ptr<int> copies) {
    return engine::Prefab(name, [copies](engine::GameObject& bonus) {
        bonus.SetTag("Bonus");
        ++*copies;
    });
}

inline std::shared_ptr<Marnivo::BonusSettings> MakeAsset(Marnivo::BonusType type,
                                                         engine::Prefab bonusTemplate, float probability,
                                                         int32_t minCount, int32_t maxCount,
                                                         std::vector<BonusData> overrides = {}) {
    auto asset = std::make_shared<Marnivo::BonusSettings>();
    asset->bonusType = type;
    asset->bonusTemplate = std::move(bonusTemplate);
    asset->probability = probability;
    asset->minCount = minCount;
    asset->maxCount = maxCount;
    asset->settingsPerTaskType = std::move(overrides);
    return asset;
}

// A broken look as a recipe: two loose pieces four units apart around `at`, floating (no gravity) so that
// only what throws them moves them.
inline engine::Prefab DebrisRecipe(const engine::Vector3& at) {
    return engine::Prefab("Debris", [at](engine::GameObject& debris) {
        debris.transform()->SetPosition(at);
        for (float x : {-2.0f, 2.0f}) {
            engine::GameObject* piece = engine::GameObject::Create("Piece", &debris);
            piece->transform()->SetPosition(at + engine::Vector3{x, 0, 0});
            piece->AddComponent<engine::BoxCollider>()->SetSize({0.5f, 0.5f, 0.5f});
            piece->AddComponent<engine::Rigidbody>()->SetUseGravity(false);
        }
    });
}

// The pieces of debris once made, or none.
inline std::vector<engine::Rigidbody*> DebrisPieces(const engine::GameObject* debris) {
    return debris ? debris->GetComponentsInChildren<engine::Rigidbody>(true)
                  : std::vector<engine::Rigidbody*>{};
}

// A level scene's root object with the city's sounds, ticked frame by frame.
class CityTest : public ::testing::Test {
protected:
    void SetUp() override {
        data.sounds = CitySounds();
        testing_support::MakeRootObject(data);
        world.Frame();
    }

    Marnivo::BonusSpawner* MakeSpawner(std::vector<std::shared_ptr<Marnivo::BonusSettings>> assets) {
        auto* spawner = engine::GameObject::Create("BonusSpawner")->AddComponent<Marnivo::BonusSpawner>();
        spawner->bonusSettings = std::move(assets);
        return spawner;
    }

    // One-shots of the named sound so far.
    static int Plays(const std::string& name) {
        for (const Marnivo::Sound& sound : Marnivo::SoundManager::Instance()->sounds) {
            if (sound.name == name) return sound.source()->oneShotCount();
        }
        ADD_FAILURE() << "no sound " << name;
        return 0;
    }

    static int Stat(Marnivo::LevelTaskType type) {
        return Marnivo::LevelManager::Instance()->stats[static_cast<size_t>(type)];
    }

    // Exactly one physics step.
    void PhysicsStep() { world.runtime.Tick(engine::Time::fixedDeltaTime()); }

    testing_support::TestWorld world;
    testing_support::RootData data;
};

}  // namespace city_test
