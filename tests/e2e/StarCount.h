#pragma once

#include <nlohmann/json.hpp>

namespace testing_support {

// Every star a save record holds: the task stars and the enemy star of each level, in every mode.
inline int StarCount(const nlohmann::json& record) {
    int stars = 0;
    for (const nlohmann::json& level : record["levelData"]) {
        for (const char* list : {"starsEarned", "starsEarnedHM1", "starsEarnedHM2"})
            for (const nlohmann::json& star : level[list]) stars += star.get<bool>();
        for (const char* flag : {"enemyStarEarned", "enemyStarEarnedHM1", "enemyStarEarnedHM2"})
            stars += level[flag].get<bool>();
    }
    return stars;
}

}  // namespace testing_support
