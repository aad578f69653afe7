/*
 * Applies the day or night look once, at scene start. It finds the player's camera, the main
 * camera and a light, sets the colours for the current level's time of day, and ends by giving
 * both cameras the fog colour as background.
 */
#include "game/core/LevelController.h"

#include "engine/core/World.h"
#include "engine/render/RenderSettings.h"
#include "game/core/LevelManager.h"
#include "game/core/MonsterSelector.h"

namespace Marnivo {

void LevelController::Start() {
    if (engine::GameObject* player = MonsterSelector::Player())
        gameCamera = player->GetComponentInChildren<engine::Camera>();
    engine::Camera* mainCamera = engine::Camera::main();
    gameLight = engine::FindObjectOfType<engine::Light>();

    LevelManager* levels = LevelManager::Instance();
    // Without a level manager the scene counts as day.
    const DayNightTime time = levels ? levels->GetCurrentLevel().dayTime : DayNightTime::Day;
    if (time == DayNightTime::Night) {
        if (gameLight) {
            gameLight->intensity = 0.5f;
            gameLight->color = nightLightColor;
        }
        engine::RenderSettings::fogColor = nightFogColor;
        engine::RenderSettings::ambientLight = nightAmbientColor;
    } else if (modifyScene && gameLight) {
        gameLight->intensity = 1;
        gameLight->color = dayLightColor;
    }
    // Read after the night branch, so the background matches the fog colour just set.
    if (gameCamera) gameCamera->backgroundColor = engine::RenderSettings::fogColor;
    if (mainCamera) mainCamera->backgroundColor = engine::RenderSettings::fogColor;
}

}  // namespace Marnivo
