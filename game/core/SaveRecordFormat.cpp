#include "game/core/SaveRecordFormat.h"

#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/platform/JsonText.h"
#include "game/core/SaveRecord.h"

namespace Marnivo {

using Json = nlohmann::ordered_json;

namespace {

Json StarsJson(const std::vector<bool>& stars) {
    Json list = Json::array();
    for (bool star : stars) list.push_back(star);
    return list;
}

Json LevelJson(const PersistentLevelData& level) {
    Json json = Json::object();
    json["unlocked"] = level.unlocked;
    json["freeplay"] = level.freeplay;
    json["starsEarned"] = StarsJson(level.starsEarned);
    json["starsEarnedHM1"] = StarsJson(level.starsEarnedHM1);
    json["starsEarnedHM2"] = StarsJson(level.starsEarnedHM2);
    json["enemyStarEarned"] = level.enemyStarEarned;
    json["enemyStarEarnedHM1"] = level.enemyStarEarnedHM1;
    json["enemyStarEarnedHM2"] = level.enemyStarEarnedHM2;
    return json;
}

// Reading: each helper throws std::runtime_error naming the key when the value has the wrong type.
[[noreturn]] void WrongType(const std::string& path, const char* expected) {
    throw std::runtime_error("'" + path + "' is not " + expected);
}

void Read(const Json& json, const char* key, const std::string& path, bool& field) {
    auto it = json.find(key);
    if (it == json.end()) return;
    if (!it->is_boolean()) WrongType(path + key, "true or false");
    field = it->get<bool>();
}

void Read(const Json& json, const char* key, const std::string& path, int32_t& field) {
    auto it = json.find(key);
    if (it == json.end()) return;
    if (!it->is_number_integer()) WrongType(path + key, "a whole number");
    const std::optional<int32_t> value = engine::Int32Of(*it);
    if (!value) WrongType(path + key, "a 32-bit whole number");
    field = *value;
}

void Read(const Json& json, const char* key, const std::string& path, std::string& field) {
    auto it = json.find(key);
    if (it == json.end()) return;
    if (it->is_null()) {
        field.clear();
        return;
    }
    if (!it->is_string()) WrongType(path + key, "text");
    field = it->get<std::string>();
}

void Read(const Json& json, const char* key, const std::string& path, std::vector<bool>& field) {
    auto it = json.find(key);
    if (it == json.end()) return;
    if (!it->is_array()) WrongType(path + key, "a list of true or false");
    std::vector<bool> stars;
    for (const Json& flag : *it) {
        if (!flag.is_boolean()) WrongType(path + key, "a list of true or false");
        stars.push_back(flag.get<bool>());
    }
    field = std::move(stars);
}

const Json* Object(const Json& json, const char* key, const std::string& path) {
    auto it = json.find(key);
    if (it == json.end()) return nullptr;
    if (!it->is_object()) WrongType(path + key, "an object");
    return &*it;
}

const Json* Array(const Json& json, const char* key) {
    auto it = json.find(key);
    if (it == json.end()) return nullptr;
    if (!it->is_array()) WrongType(key, "a list");
    return &*it;
}

void CheckElement(const Json& element, const std::string& path) {
    if (!element.is_object()) WrongType(path.substr(0, path.size() - 1), "an object");  // path ends in '.'
}

// A list replaces the one in memory; its entries start from their defaults, as a fresh entry would.
// A star list absent from an entry gets its five empty slots.
void ReadLevels(const Json& root, std::vector<PersistentLevelData>& levels) {
    const Json* list = Array(root, "levelData");
    if (!list) return;
    std::vector<PersistentLevelData> read;
    for (size_t i = 0; i < list->size(); ++i) {
        const std::string path = "levelData[" + std::to_string(i) + "].";
        const Json& entry = (*list)[i];
        CheckElement(entry, path);
        PersistentLevelData level;
        Read(entry, "unlocked", path, level.unlocked);
        Read(entry, "freeplay", path, level.freeplay);
        Read(entry, "starsEarned", path, level.starsEarned);
        Read(entry, "starsEarnedHM1", path, level.starsEarnedHM1);
        Read(entry, "starsEarnedHM2", path, level.starsEarnedHM2);
        Read(entry, "enemyStarEarned", path, level.enemyStarEarned);
        Read(entry, "enemyStarEarnedHM1", path, level.enemyStarEarnedHM1);
        Read(entry, "enemyStarEarnedHM2", path, level.enemyStarEarnedHM2);
        read.push_back(std::move(level));
    }
    levels = std::move(read);
}

void ReadMonsters(const Json& root, std::vector<PersistentMonsterData>& monsters) {
    const Json* list = Array(root, "persistentMonsterData");
    if (!list) return;
    std::vector<PersistentMonsterData> read;
    for (size_t i = 0; i < list->size(); ++i) {
        const std::string path = "persistentMonsterData[" + std::to_string(i) + "].";
        CheckElement((*list)[i], path);
        PersistentMonsterData monster;
        Read((*list)[i], "unlocked", path, monster.unlocked);
        read.push_back(monster);
    }
    monsters = std::move(read);
}

void ReadStats(const Json& root, PersistentVorganStats& stats) {
    const Json* json = Object(root, "vorganStats", "");
    if (!json) return;
    const std::string path = "vorganStats.";
    Read(*json, "magnetLevel", path, stats.magnetLevel);
    Read(*json, "speedLevel", path, stats.speedLevel);
    Read(*json, "firebreathLevel", path, stats.firebreathLevel);
    Read(*json, "rageLevel", path, stats.rageLevel);
    Read(*json, "hpLevel", path, stats.hpLevel);
    Read(*json, "timerLevel", path, stats.timerLevel);
    Read(*json, "hpRefillLevel", path, stats.hpRefillLevel);
}

void ReadDailyReward(const Json& root, DailyRewardStruct& daily) {
    const Json* json = Object(root, "dailyReward", "");
    if (!json) return;
    const std::string path = "dailyReward.";
    Read(*json, "lastRewardClaimedTime", path, daily.lastRewardClaimedTime);
    Read(*json, "rewardsInRow", path, daily.rewardsInRow);
    Read(*json, "daysRewarded", path, daily.daysRewarded);
}

}  // namespace

std::string WriteSaveRecord(const SaveRecord& record) {
    Json json = Json::object();
    json["coinCount"] = record.coinCount;
    json["rageCount"] = record.rageCount;
    json["firebreathCount"] = record.firebreathCount;
    json["timesLaunched"] = record.timesLaunched;
    json["soundMuted"] = record.soundMuted;
    Json levels = Json::array();
    for (const PersistentLevelData& level : record.levelData) levels.push_back(LevelJson(level));
    json["levelData"] = std::move(levels);
    const PersistentVorganStats& stats = record.vorganStats;
    json["vorganStats"] = Json{{"magnetLevel", stats.magnetLevel},
                               {"speedLevel", stats.speedLevel},
                               {"firebreathLevel", stats.firebreathLevel},
                               {"rageLevel", stats.rageLevel},
                               {"hpLevel", stats.hpLevel},
                               {"timerLevel", stats.timerLevel},
                               {"hpRefillLevel", stats.hpRefillLevel}};
    json["dailyReward"] = Json{{"lastRewardClaimedTime", record.dailyReward.lastRewardClaimedTime},
                               {"rewardsInRow", record.dailyReward.rewardsInRow},
                               {"daysRewarded", record.dailyReward.daysRewarded}};
    Json monsters = Json::array();
    for (const PersistentMonsterData& monster : record.persistentMonsterData) {
        monsters.push_back(Json{{"unlocked", monster.unlocked}});
    }
    json["persistentMonsterData"] = std::move(monsters);
    json["version_2_0_0"] = record.version_2_0_0;
    json["selectedMonster"] = record.selectedMonster;
    json["askedRateUs"] = record.askedRateUs;
    json["askedRateUsCount"] = record.askedRateUsCount;
    json["controls"] = static_cast<int32_t>(record.controls);
    json["reviveCount"] = record.reviveCount;
    // Text that is not valid UTF-8 (a damaged claim time) is written with replacement characters.
    return json.dump(-1, ' ', false, Json::error_handler_t::replace);
}

bool ReadSaveRecord(std::string_view text, SaveRecord& record, std::string& error) {
    Json root;
    std::string parseError;
    if (!engine::ParseJson(text, root, parseError)) {
        error = "not JSON: " + parseError;
        return false;
    }
    if (!root.is_object()) {
        error = "not a JSON object";
        return false;
    }
    SaveRecord staged = record;
    try {
        Read(root, "coinCount", "", staged.coinCount);
        Read(root, "rageCount", "", staged.rageCount);
        Read(root, "firebreathCount", "", staged.firebreathCount);
        Read(root, "timesLaunched", "", staged.timesLaunched);
        Read(root, "soundMuted", "", staged.soundMuted);
        ReadLevels(root, staged.levelData);
        ReadStats(root, staged.vorganStats);
        ReadDailyReward(root, staged.dailyReward);
        ReadMonsters(root, staged.persistentMonsterData);
        Read(root, "version_2_0_0", "", staged.version_2_0_0);
        Read(root, "selectedMonster", "", staged.selectedMonster);
        Read(root, "askedRateUs", "", staged.askedRateUs);
        Read(root, "askedRateUsCount", "", staged.askedRateUsCount);
        int32_t controls = static_cast<int32_t>(staged.controls);
        Read(root, "controls", "", controls);
        staged.controls = static_cast<Controls>(controls);
        Read(root, "reviveCount", "", staged.reviveCount);
    } catch (const std::exception& e) {
        error = e.what();
        return false;
    }
    record = std::move(staged);
    return true;
}

}  // namespace Marnivo
