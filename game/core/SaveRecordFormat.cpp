/*
 * Converts the save record to compact JSON text and back. Writing sends keys and values through
 * RecordWriter, which places the commas itself. Reading parses the text, fills a copy of the given
 * record with the keys it finds, and moves the copy over the record once each value has passed its
 * type check. A wrong type throws inside the helpers, is caught in ReadSaveRecord and comes back
 * as false with an error naming the key. Key names are spelled out separately for both directions
 * and must agree.
 */
#include "game/core/SaveRecordFormat.h"

#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/platform/JsonText.h"
#include "game/core/SaveRecord.h"

namespace Marnivo {

using Json = nlohmann::ordered_json;

namespace {

// Writes the compact text straight out, keys in the order given: a hundred levels built as a JSON
// document first cost the save more than its own write and fsync.
class RecordWriter {
public:
    // A container is itself a value, so it may need a comma before it; the flag is then cleared
    // because its first element takes none.
    RecordWriter& Open(char bracket) {
        Separate();
        text_ += bracket;
        needsComma_ = false;
        return *this;
    }
    // Writes no comma before the bracket, then marks the whole container as a finished value for
    // the sibling that may follow.
    RecordWriter& Close(char bracket) {
        text_ += bracket;
        needsComma_ = true;
        return *this;
    }
    // The key is not escaped, so it must be a plain name without quotes or backslashes. The
    // cleared flag lets the value follow the colon directly.
    RecordWriter& Key(const char* key) {
        Separate();
        text_ += '"';
        text_ += key;
        text_ += "\":";
        needsComma_ = false;
        return *this;
    }
    // Text must arrive as std::string: a string literal would convert to bool and land in this
    // overload.
    RecordWriter& Value(bool value) {
        Separate();
        text_ += value ? "true" : "false";
        return *this;
    }
    RecordWriter& Value(int32_t value) {
        Separate();
        text_ += std::to_string(value);
        return *this;
    }
    // Text that is not valid UTF-8 (a damaged claim time) is written with replacement characters.
    RecordWriter& Value(const std::string& value) {
        Separate();
        // The library does the quoting and escaping. Indent -1 keeps the text compact, and false
        // leaves non-ASCII characters unescaped. Its default error handler would throw on invalid
        // UTF-8.
        text_ += Json(value).dump(-1, ' ', false, Json::error_handler_t::replace);
        return *this;
    }
    RecordWriter& Value(const std::vector<bool>& flags) {
        Open('[');
        // Each element places its own comma: true and false become [true,false], and an empty list
        // becomes [].
        for (const bool flag : flags) Value(flag);
        return Close(']');
    }
    template <class T>
    RecordWriter& Field(const char* key, const T& value) {
        return Key(key).Value(value);
    }
    // Moves the text out, so the writer is not to be used afterwards.
    std::string Take() { return std::move(text_); }

private:
    // Called before anything that may follow a sibling. It leaves the flag set for the next one;
    // Open and Key clear it again.
    void Separate() {
        if (needsComma_) text_ += ',';
        needsComma_ = true;
    }

    std::string text_;
    // True once a value is complete at the current depth, so whatever comes next there needs a
    // comma.
    bool needsComma_ = false;
};

void WriteLevel(RecordWriter& out, const PersistentLevelData& level) {
    out.Open('{')
        .Field("unlocked", level.unlocked)
        .Field("freeplay", level.freeplay)
        .Field("starsEarned", level.starsEarned)
        .Field("starsEarnedHM1", level.starsEarnedHM1)
        .Field("starsEarnedHM2", level.starsEarnedHM2)
        .Field("enemyStarEarned", level.enemyStarEarned)
        .Field("enemyStarEarnedHM1", level.enemyStarEarnedHM1)
        .Field("enemyStarEarnedHM2", level.enemyStarEarnedHM2)
        .Close('}');
}

// Reading: each helper throws std::runtime_error naming the key when the value has the wrong type.
[[noreturn]] void WrongType(const std::string& path, const char* expected) {
    throw std::runtime_error("'" + path + "' is not " + expected);
}

void Read(const engine::JsonValue& json, const char* key, const std::string& path, bool& field) {
    const engine::JsonValue* found = json.Find(key);
    // A missing key leaves the field as it was, so a record without it still loads. The other Read
    // overloads keep the same rule.
    if (!found) return;
    if (!found->IsBool()) WrongType(path + key, "true or false");
    field = found->AsBool();
}

void Read(const engine::JsonValue& json, const char* key, const std::string& path, int32_t& field) {
    const engine::JsonValue* found = json.Find(key);
    if (!found) return;
    // Two checks give two messages: 1.5 fails here, while 3000000000 is whole but fails the 32-bit
    // check below.
    if (!found->IsWholeNumber()) WrongType(path + key, "a whole number");
    const std::optional<int32_t> value = engine::Int32Of(*found);
    if (!value) WrongType(path + key, "a 32-bit whole number");
    field = *value;
}

void Read(const engine::JsonValue& json, const char* key, const std::string& path, std::string& field) {
    const engine::JsonValue* found = json.Find(key);
    if (!found) return;
    // For text, null counts as empty; the other overloads reject null as a wrong type.
    if (found->IsNull()) {
        field.clear();
        return;
    }
    if (!found->IsText()) WrongType(path + key, "text");
    field = found->AsText();
}

void Read(const engine::JsonValue& json, const char* key, const std::string& path, std::vector<bool>& field) {
    const engine::JsonValue* found = json.Find(key);
    if (!found) return;
    if (!found->IsList()) WrongType(path + key, "a list of true or false");
    // Gathered separately, so a wrong element halfway leaves the field unchanged. The length is
    // not checked, which is why readers of stars go through StarFlag.
    std::vector<bool> stars;
    for (const engine::JsonValue& flag : found->Items()) {
        if (!flag.IsBool()) WrongType(path + key, "a list of true or false");
        stars.push_back(flag.AsBool());
    }
    field = std::move(stars);
}

// Null means the key is absent; a value of another type throws, so callers have just the one case
// to handle.
const engine::JsonValue* Object(const engine::JsonValue& json, const char* key, const std::string& path) {
    const engine::JsonValue* found = json.Find(key);
    if (!found) return nullptr;
    if (!found->IsObject()) WrongType(path + key, "an object");
    return found;
}

const engine::JsonValue* Array(const engine::JsonValue& json, const char* key) {
    const engine::JsonValue* found = json.Find(key);
    if (!found) return nullptr;
    // Takes no path because the lists read through it lie at the top level, where the key is the
    // whole path.
    if (!found->IsList()) WrongType(key, "a list");
    return found;
}

void CheckElement(const engine::JsonValue& element, const std::string& path) {
    // The dot is cut off for the message: path "levelData[3]." is reported as 'levelData[3]'.
    if (!element.IsObject()) WrongType(path.substr(0, path.size() - 1), "an object");  // path ends in '.'
}

// A list replaces the one in memory; its entries start from their defaults, as a fresh entry would.
// A star list absent from an entry gets its five empty slots.
void ReadLevels(const engine::JsonValue& root, std::vector<PersistentLevelData>& levels) {
    const engine::JsonValue* list = Array(root, "levelData");
    if (!list) return;
    std::vector<PersistentLevelData> read;
    for (size_t i = 0; i < list->size(); ++i) {
        // Serves the error messages: a wrong flag in the third entry is reported as
        // 'levelData[2].unlocked'.
        const std::string path = "levelData[" + std::to_string(i) + "].";
        const engine::JsonValue& entry = (*list)[i];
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
    // Reached only when each entry was read without an error. The number of entries is not
    // compared with the catalogue here; FillInitialData adjusts it.
    levels = std::move(read);
}

void ReadMonsters(const engine::JsonValue& root, std::vector<PersistentMonsterData>& monsters) {
    const engine::JsonValue* list = Array(root, "persistentMonsterData");
    // An absent list keeps the monsters already in the record, whereas an empty list clears them.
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

// Fills the existing object in place, unlike the lists: a missing key keeps the value already
// there and does not fall back to a default.
void ReadStats(const engine::JsonValue& root, PersistentVorganStats& stats) {
    const engine::JsonValue* json = Object(root, "vorganStats", "");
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

// Filled in place like the stats. Types are checked here, ranges are not: a daysRewarded of 9
// passes and is set to 0 by RepairOutOfRangeValues.
void ReadDailyReward(const engine::JsonValue& root, DailyRewardStruct& daily) {
    const engine::JsonValue* json = Object(root, "dailyReward", "");
    if (!json) return;
    const std::string path = "dailyReward.";
    Read(*json, "lastRewardClaimedTime", path, daily.lastRewardClaimedTime);
    Read(*json, "rewardsInRow", path, daily.rewardsInRow);
    Read(*json, "daysRewarded", path, daily.daysRewarded);
}

}  // namespace

std::string WriteSaveRecord(const SaveRecord& record) {
    RecordWriter out;
    out.Open('{')
        .Field("coinCount", record.coinCount)
        .Field("rageCount", record.rageCount)
        .Field("firebreathCount", record.firebreathCount)
        .Field("timesLaunched", record.timesLaunched)
        .Field("soundMuted", record.soundMuted)
        .Key("levelData")
        .Open('[');
    // The chain breaks off here because the list length varies; the writer's comma flag carries
    // over between the statements.
    for (const PersistentLevelData& level : record.levelData) WriteLevel(out, level);
    const PersistentVorganStats& stats = record.vorganStats;
    out.Close(']')
        .Key("vorganStats")
        .Open('{')
        .Field("magnetLevel", stats.magnetLevel)
        .Field("speedLevel", stats.speedLevel)
        .Field("firebreathLevel", stats.firebreathLevel)
        .Field("rageLevel", stats.rageLevel)
        .Field("hpLevel", stats.hpLevel)
        .Field("timerLevel", stats.timerLevel)
        .Field("hpRefillLevel", stats.hpRefillLevel)
        .Close('}')
        .Key("dailyReward")
        .Open('{')
        .Field("lastRewardClaimedTime", record.dailyReward.lastRewardClaimedTime)
        .Field("rewardsInRow", record.dailyReward.rewardsInRow)
        .Field("daysRewarded", record.dailyReward.daysRewarded)
        .Close('}')
        .Key("persistentMonsterData")
        .Open('[');
    // Each monster is an object with one key, not a bare flag, because ReadMonsters demands an
    // object per element.
    for (const PersistentMonsterData& monster : record.persistentMonsterData)
        out.Open('{').Field("unlocked", monster.unlocked).Close('}');
    out.Close(']')
        .Field("version_2_0_0", record.version_2_0_0)
        .Field("selectedMonster", record.selectedMonster)
        .Field("askedRateUs", record.askedRateUs)
        .Field("askedRateUsCount", record.askedRateUsCount)
        .Field("controls", static_cast<int32_t>(record.controls))
        .Field("reviveCount", record.reviveCount)
        .Close('}');
    return out.Take();
}

bool ReadSaveRecord(std::string_view text, SaveRecord& record, std::string& error) {
    engine::JsonDocument document;
    std::string parseError;
    if (!engine::ParseJson(text, document, parseError)) {
        error = "not JSON: " + parseError;
        return false;
    }
    const engine::JsonValue& root = document.root();
    // Valid JSON can still be a list or a bare number, which holds no keys to look up.
    if (!root.IsObject()) {
        error = "not a JSON object";
        return false;
    }
    // Any read below may throw. Without the copy, a wrong reviveCount at the end would leave the
    // coins and levels already replaced. Starting from the current record also gives absent keys
    // their present values.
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
        // Read has no overload for the enum, so the value passes through an integer that starts as
        // the current setting and keeps it if the key is absent. Its range is left to the caller.
        int32_t controls = static_cast<int32_t>(staged.controls);
        Read(root, "controls", "", controls);
        staged.controls = static_cast<Controls>(controls);
        Read(root, "reviveCount", "", staged.reviveCount);
    } catch (const std::exception& e) {
        error = e.what();
        return false;
    }
    // Assigns the SaveRecord fields alone; when the record is the base of a larger object, the
    // rest of that object is untouched.
    record = std::move(staged);
    return true;
}

}  // namespace Marnivo
