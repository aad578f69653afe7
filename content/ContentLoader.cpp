/*
 * Reads a folder of JSON files into one GameContent and gathers the problems it meets as
 * ContentErrors instead of stopping at the first. A table lists the files in load order, each with
 * its reader function, and these functions share the content and the error list. Within most files
 * a ContentReader opens the JSON, ContentObjects take the fields by name, and checks across
 * several elements or tables follow once the parts they need are in place. LoadContent runs the
 * whole table, and ReadContentFile runs a single entry of it on content the caller holds.
 */
#include "content/ContentLoader.h"

#include "content/Scenes.h"

#include <algorithm>
#include <array>
#include <map>
#include <memory>
#include <set>
#include <utility>

#include "content/AnimatorControllerReader.h"
#include "content/BonusesFile.h"
#include "content/CityFile.h"
#include "content/ContentReader.h"
#include "content/EnemiesFile.h"
#include "content/LootboxesFile.h"
#include "content/Scenes.h"
#include "game/core/UIPlace.h"
#include "game/monster/PlayerCombat.h"

namespace Marnivo {

namespace {

constexpr size_t kMaxTasks = 5;  // the save record keeps 5 star slots per mode

// Every name the game plays (buildings' own crash sounds come with the level layouts).
constexpr std::array<const char*, 13> kRequiredSounds = {
    "music",           "ClockTick",       "Click",          "CoinCollected",     "HeartCollected",
    "RageCollected",   "Monster_Rage",    "Monster_Breath", "Monster_Footstep0", "Monster_Footstep1",
    "Building_Crash0", "Building_Crash1", "Explosion"};

using UpgradeTable = HelperUpgradeStruct GameContent::*;
// Pairs each JSON key with the member it fills. Reading and length checking both loop over this
// list, so a table added here gets both.
constexpr std::array<std::pair<const char*, UpgradeTable>, 9> kUpgradeTables = {{
    {"firebreathUpgrade", &GameContent::firebreathUpgrade},
    {"magnetUpgrade", &GameContent::magnetUpgrade},
    {"magnetAccelUpgrade", &GameContent::magnetAccelUpgrade},
    {"rageUpgrade", &GameContent::rageUpgrade},
    {"speedUpgrade", &GameContent::speedUpgrade},
    {"timerUpgrade", &GameContent::timerUpgrade},
    {"hpUpgrade", &GameContent::hpUpgrade},
    {"hpStartUpgrade", &GameContent::hpStartUpgrade},
    {"hpRefillUpgrade", &GameContent::hpRefillUpgrade},
}};

// Tables read at another table's level (the magnet and health purchases raise both).
struct Follower {
    UpgradeTable table;
    UpgradeTable leader;
    // Only used in the error text, so it has to be kept in step with the leader member by hand.
    const char* leaderName;
};
constexpr std::array<Follower, 2> kFollowers = {{
    {&GameContent::magnetAccelUpgrade, &GameContent::magnetUpgrade, "magnetUpgrade"},
    {&GameContent::hpStartUpgrade, &GameContent::hpUpgrade, "hpUpgrade"},
}};

// Names identify monsters, levels (their scenes) and sounds: each must be unique in its list.
template <class T>
void CheckUniqueNames(ContentReader& reader, const std::vector<T>& items, const ContentPath& listPath) {
    std::map<std::string, size_t> first;
    for (size_t i = 0; i < items.size(); ++i) {
        // An empty name is reported already.
        if (items[i].name.empty()) {
            continue;
        }
        // A duplicate leaves the first index in the map. A name at 0, 2 and 5 thus gives two
        // errors, on 2 and on 5, and both point back to 0.
        auto [it, fresh] = first.emplace(items[i].name, i);
        if (!fresh) {
            const ContentPath item = listPath.Index(i);
            reader.Error(item.Key("name"), "duplicate name " + Quoted(items[i].name) + " (also " +
                                               listPath.Index(it->second).Text() + ")");
        }
    }
}

// Reads each element of a list; an element that fails still takes its place, so indices stay as in the file.
template <class T, class ReadElement>
std::vector<T> ReadList(const ContentJson& list, const ContentPath& path, ReadElement readElement) {
    std::vector<T> items;
    for (size_t i = 0; i < list.size(); ++i) items.push_back(readElement(list[i], path.Index(i)));
    return items;
}

Sound ReadSound(ContentReader& reader, const ContentJson& json, const ContentPath& path) {
    Sound sound;
    ContentObject fields(reader, json, path);
    fields.Read("name", sound.name);
    // Without a clip the sound keeps its default one. The clip is shared as const, so copies of a
    // Sound can point to the same clip.
    if (const ContentJson* clipJson = fields.Get("clip")) {
        ContentObject clipFields(reader, *clipJson, fields.PathOf("clip"));
        engine::AudioClip clip;
        clipFields.Read("name", clip.name);
        clipFields.Read("length", clip.length, Bound::positive);
        clipFields.Finish();
        sound.clip = std::make_shared<const engine::AudioClip>(std::move(clip));
    }
    fields.Read("volume", sound.volume, Bound::unitInterval);
    fields.Read("pitch", sound.pitch, Bound::positive);
    // Asking first makes the two fluctuations optional: a field that is left out keeps its default
    // instead of being reported as missing.
    if (fields.Has("volumeFluctuation"))
        fields.Read("volumeFluctuation", sound.volumeFluctuation, Bound::nonNegative);
    if (fields.Has("pitchFluctuation"))
        fields.Read("pitchFluctuation", sound.pitchFluctuation, Bound::nonNegative);
    fields.Finish();
    return sound;
}

// Serves both the game's list and a monster's own list. Names are compared within one list only,
// so a monster may reuse a name from the game's list, which is how it overrides that sound.
std::vector<Sound> ReadSounds(ContentReader& reader, const ContentJson& list, const ContentPath& path) {
    auto sounds = ReadList<Sound>(list, path, [&](const ContentJson& json, const ContentPath& elementPath) {
        return ReadSound(reader, json, elementPath);
    });
    CheckUniqueNames(reader, sounds, path);
    return sounds;
}

void ReadGameFile(const std::filesystem::path& folder, std::vector<ContentError>& errors,
                  GameContent& content) {
    ContentReader reader("game.json", errors);
    // If the file does not open, the content keeps the values it had and none of the field checks
    // run.
    if (!reader.Open(folder)) return;
    ContentObject game(reader, reader.root(), "");
    game.Read("initialCoinCount", content.initialCoinCount, Bound::nonNegative);
    game.Read("initialRageCount", content.initialRageCount, Bound::nonNegative);
    game.Read("initialFirebreathCount", content.initialFirebreathCount, Bound::nonNegative);
    game.Read("enemiesSubtract", content.enemiesSubtract, Bound::nonNegative);
    // Unlike the counts above, the threshold may not be 0.
    game.Read("cheatUnlockThreshold", content.cheatUnlockThreshold, Bound::positive);
    game.Finish();
}

// The plain numbers are read without bounds, so negative angles and offsets are accepted.
void ReadCamera(ContentReader& reader, const ContentJson& json, const ContentPath& path,
                CameraSettings& camera) {
    ContentObject fields(reader, json, path);
    fields.Read("smoothSpeed", camera.smoothSpeed);
    fields.Read("elevation", camera.elevation);
    fields.Read("distance", camera.distance);
    fields.Read("pitch", camera.pitch);
    if (const ContentJson* offset = fields.List("startOffset")) {
        const ContentPath offsetPath = fields.PathOf("startOffset");
        // The length is checked before any axis is written, so a list of the wrong length leaves
        // the whole offset as it was rather than half filled.
        if (offset->size() != 3) {
            reader.Error(offsetPath, "expected 3 numbers (x, y, z), got " + std::to_string(offset->size()));
        } else {
            for (int axis = 0; axis < 3; ++axis) {
                // Each axis has its own path, so a bad y value is reported at startOffset[1] and
                // the other two are still read.
                reader.Read((*offset)[axis], offsetPath.Index(static_cast<size_t>(axis)),
                            camera.startOffset[axis]);
            }
        }
    }
    fields.Read("startSmoothTime", camera.startSmoothTime);
    fields.Read("startSmoothSpeed", camera.startSmoothSpeed);
    fields.Finish();
}

void ReadMovement(ContentReader& reader, const ContentJson& json, const ContentPath& path,
                  MovementSettings& movement) {
    ContentObject fields(reader, json, path);
    fields.Read("moveSpeed", movement.moveSpeed, Bound::positive);
    fields.Read("turnSpeed", movement.turnSpeed, Bound::positive);
    fields.Read("rageSpeed", movement.rageSpeed, Bound::positive);
    // The wait before rage may be 0, while the speeds above must be greater than 0.
    fields.Read("ragePreIgnitionTime", movement.ragePreIgnitionTime, Bound::nonNegative);
    fields.Finish();
}

// One picture name per place, keyed by the place's name.
void ReadIcons(ContentReader& reader, const ContentJson& json, const ContentPath& path,
               MonsterSettings& monster) {
    ContentObject fields(reader, json, path);
    // Relies on the UIPlace values running from 0 without gaps. The keys come from ToString, so a
    // new place also needs its key in the uiIcons of each monster.
    for (int32_t place = 0; place < kUIPlaceCount; ++place) {
        std::string sprite;
        // An icon that fails to read leaves its slot as it was, and the loop goes on to the other
        // places.
        if (fields.Read(ToString(static_cast<UIPlace>(place)), sprite)) {
            monster.uiIcons[place] =
                std::make_shared<const engine::Sprite>(engine::Sprite{std::move(sprite)});
        }
    }
    fields.Finish();
}

MonsterSettings ReadMonster(ContentReader& reader, const ContentJson& json, const ContentPath& path) {
    MonsterSettings monster;
    ContentObject fields(reader, json, path);
    fields.Read("name", monster.name);
    fields.Read("starsToUnlock", monster.starsToUnlock, Bound::nonNegative);
    if (const ContentJson* camera = fields.Get("cameraSettings")) {
        ReadCamera(reader, *camera, fields.PathOf("cameraSettings"), monster.cameraSettings);
    }
    if (const ContentJson* movement = fields.Get("movementSettings")) {
        ReadMovement(reader, *movement, fields.PathOf("movementSettings"), monster.movementSettings);
    }
    if (const ContentJson* icons = fields.Get("uiIcons"))
        ReadIcons(reader, *icons, fields.PathOf("uiIcons"), monster);
    // Sounds are optional: a monster without the field keeps an empty list and plays the game's
    // own sounds.
    if (fields.Has("sounds")) {
        if (const ContentJson* sounds = fields.List("sounds")) {
            monster.sounds = ReadSounds(reader, *sounds, fields.PathOf("sounds"));
        }
    }
    fields.Finish();
    return monster;
}

void ReadMonstersFile(const std::filesystem::path& folder, std::vector<ContentError>& errors,
                      GameContent& content) {
    ContentReader reader("monsters.json", errors);
    if (!reader.Open(folder)) return;
    ContentObject file(reader, reader.root(), "");
    if (const ContentJson* list = file.List("monsters")) {
        content.monsters = ReadList<MonsterSettings>(*list, "monsters",
                                                     [&](const ContentJson& json, const ContentPath& path) {
                                                         return ReadMonster(reader, json, path);
                                                     });
        if (content.monsters.empty()) reader.Error("monsters", "must hold at least one monster");
        // The rule is about position, not about a certain monster, so reordering the list can
        // raise this error with no field changed. The test for an empty list must come first,
        // because element 0 is read next.
        if (!content.monsters.empty() && content.monsters[0].starsToUnlock != 0) {
            reader.Error("monsters[0].starsToUnlock", "must be 0: a fresh record owns the first monster");
        }
        CheckUniqueNames(reader, content.monsters, "monsters");
    }
    file.Finish();
}

LevelTask ReadTask(ContentReader& reader, const ContentJson& json, const ContentPath& path) {
    LevelTask task;
    ContentObject fields(reader, json, path);
    std::string type;
    if (fields.Read("type", type)) {
        // An unknown type is reported and the task keeps its default type. Reading goes on, so bad
        // counts or rewards of the same task show up in the same run.
        if (auto parsed = LevelTaskTypeFromString(type)) {
            task.type = *parsed;
        } else {
            reader.Error(fields.PathOf("type"), "unknown task type " + Quoted(type));
        }
    }
    fields.Read("count", task.count, Bound::nonNegative);
    fields.Read("countHM1", task.countHM1, Bound::nonNegative);
    fields.Read("countHM2", task.countHM2, Bound::nonNegative);
    fields.Read("reward", task.reward, Bound::nonNegative);
    fields.Read("rewardHM1", task.rewardHM1, Bound::nonNegative);
    fields.Read("rewardHM2", task.rewardHM2, Bound::nonNegative);
    fields.Finish();
    return task;
}

Level ReadLevel(ContentReader& reader, const ContentJson& json, const ContentPath& path) {
    Level level;
    ContentObject fields(reader, json, path);
    fields.Read("name", level.name);
    fields.Read("unlocked", level.unlocked);
    fields.Read("unlockCost", level.unlockCost, Bound::nonNegative);
    fields.Read("unlockStarsCost", level.unlockStarsCost, Bound::nonNegative);
    fields.Read("freeplay", level.freeplay);
    fields.Read("freeplayCost", level.freeplayCost, Bound::nonNegative);
    std::string dayTime;
    if (fields.Read("dayTime", dayTime)) {
        // The accepted spellings come from the enum's own ToString and must match exactly, so
        // "day" is an error. The message below spells the two names out itself and has to follow
        // if they change.
        if (dayTime == ToString(DayNightTime::Day)) {
            level.dayTime = DayNightTime::Day;
        } else if (dayTime == ToString(DayNightTime::Night)) {
            level.dayTime = DayNightTime::Night;
        } else {
            reader.Error(fields.PathOf("dayTime"), "must be \"Day\" or \"Night\", got " + Quoted(dayTime));
        }
    }
    fields.Read("levelTime", level.levelTime, Bound::positive);
    if (const ContentJson* tasks = fields.List("tasks")) {
        const ContentPath tasksPath = fields.PathOf("tasks");
        // Five tasks pass and six are an error. The surplus ones are still read below, so their
        // own mistakes are reported too.
        if (tasks->size() > kMaxTasks) {
            reader.Error(tasksPath, "at most " + std::to_string(kMaxTasks) + " tasks, got " +
                                        std::to_string(tasks->size()));
        }
        level.tasks =
            ReadList<LevelTask>(*tasks, tasksPath, [&](const ContentJson& task, const ContentPath& taskPath) {
                return ReadTask(reader, task, taskPath);
            });
    }
    fields.Read("enemiesTaskReward", level.enemiesTaskReward, Bound::nonNegative);
    fields.Read("enemiesTaskRewardHM1", level.enemiesTaskRewardHM1, Bound::nonNegative);
    fields.Read("enemiesTaskRewardHM2", level.enemiesTaskRewardHM2, Bound::nonNegative);
    fields.Read("allTasksReward", level.allTasksReward, Bound::nonNegative);
    fields.Read("allTasksRewardHM1", level.allTasksRewardHM1, Bound::nonNegative);
    fields.Read("allTasksRewardHM2", level.allTasksRewardHM2, Bound::nonNegative);
    fields.Finish();
    return level;
}

void ReadLevelsFile(const std::filesystem::path& folder, std::vector<ContentError>& errors,
                    GameContent& content) {
    ContentReader reader("levels.json", errors);
    if (!reader.Open(folder)) return;
    ContentObject file(reader, reader.root(), "");
    if (const ContentJson* list = file.List("levels")) {
        content.levels = ReadList<Level>(
            *list, "levels",
            [&](const ContentJson& json, const ContentPath& path) { return ReadLevel(reader, json, path); });
        if (content.levels.empty()) reader.Error("levels", "must hold at least one level");
        // Only a first level read as locked; a missing or mistyped field is reported already.
        const ContentJson* firstUnlocked = list->empty() ? nullptr : (*list)[0].Find("unlocked");
        // Looks at the raw JSON rather than at the Level read from it, because the struct cannot
        // tell a written false from a default left by a failed read.
        if (firstUnlocked && firstUnlocked->IsBool() && !firstUnlocked->AsBool()) {
            reader.Error("levels[0].unlocked", "must be true: a fresh record starts at the first level");
        }
        CheckUniqueNames(reader, content.levels, "levels");
        const ContentPath levels("levels");
        for (size_t i = 0; i < content.levels.size(); ++i) {
            // A level's name is also the name of its scene, so sharing one with a fixed scene
            // would leave two scenes under the same name.
            if (IsFixedScene(content.levels[i].name)) {
                const ContentPath level = levels.Index(i);
                reader.Error(level.Key("name"),
                             Quoted(content.levels[i].name) + " is the name of one of the game's own scenes");
            }
        }
    }
    file.Finish();
}

// Values may be any number, but prices must be above 0. An element that fails to read stays 0 and
// still counts towards the length, so one bad number does not cause a length error as well.
HelperUpgradeStruct ReadUpgradeTable(ContentReader& reader, const ContentJson& json,
                                     const ContentPath& path) {
    HelperUpgradeStruct table;
    ContentObject fields(reader, json, path);
    if (const ContentJson* values = fields.List("valuesArray")) {
        table.valuesArray = ReadList<float>(*values, fields.PathOf("valuesArray"),
                                            [&](const ContentJson& value, const ContentPath& valuePath) {
                                                float number = 0;
                                                reader.Read(value, valuePath, number);
                                                return number;
                                            });
    }
    if (const ContentJson* prices = fields.List("priceArray")) {
        table.priceArray = ReadList<int32_t>(*prices, fields.PathOf("priceArray"),
                                             [&](const ContentJson& price, const ContentPath& pricePath) {
                                                 int32_t number = 0;
                                                 reader.Read(price, pricePath, number, Bound::positive);
                                                 return number;
                                             });
    }
    fields.Finish();
    return table;
}

// The least number of values a table must hold, with the reason that goes into the error message.
struct NeededValues {
    size_t count;
    std::string why;
};

// A table needs a value for every level the player can reach: one per purchase of its own, or as many as
// the table whose level it follows; fire breath also rises with every rage purchase.
NeededValues NeededValuesOf(const GameContent& content, UpgradeTable member) {
    // Level 0 is the state before any purchase, hence one value more than there are prices: 4
    // prices need 5 values, for levels 0 to 4.
    const size_t purchases = (content.*member).priceArray.size();
    // Purchases of both kinds add up here. With 3 fire-breath and 2 rage prices the level can
    // reach 5, so 6 values are needed.
    if (member == &GameContent::firebreathUpgrade) {
        const size_t rage = content.rageUpgrade.priceArray.size();
        return {purchases + rage + 1, "levels 0 to " + std::to_string(purchases + rage) + ": " +
                                          std::to_string(purchases) + " fire-breath and " +
                                          std::to_string(rage) + " rage purchases"};
    }
    for (const Follower& follower : kFollowers) {
        const size_t leaderValues = (content.*follower.leader).valuesArray.size();
        // The larger need wins. If magnetAccelUpgrade has 2 prices and magnetUpgrade has 5 values,
        // 5 is more than 3 and the follower needs 5. With 3 leader values the test fails and the
        // table's own rule below asks for 3. The leader's values are counted, not its prices, so
        // spare values there must be matched too.
        if (member == follower.table && leaderValues > purchases + 1) {
            return {leaderValues, std::string("as many as ") + follower.leaderName + ".valuesArray"};
        }
    }
    return {purchases + 1, "levels 0 to " + std::to_string(purchases)};
}

// Only tables that are too short are reported; extra values pass. It must run after all tables are
// read, since the need of one may depend on the length of another.
void CheckUpgradeLengths(ContentReader& reader, const GameContent& content) {
    for (const auto& [name, member] : kUpgradeTables) {
        const size_t count = (content.*member).valuesArray.size();
        const NeededValues needed = NeededValuesOf(content, member);
        if (count < needed.count) {
            const ContentPath table(name);
            reader.Error(table.Key("valuesArray"), "needs at least " + std::to_string(needed.count) +
                                                       " values (" + needed.why + "), got " +
                                                       std::to_string(count));
        }
    }
}

void ReadUpgradesFile(const std::filesystem::path& folder, std::vector<ContentError>& errors,
                      GameContent& content) {
    ContentReader reader("upgrades.json", errors);
    if (!reader.Open(folder)) return;
    ContentObject file(reader, reader.root(), "");
    // Tells only that each table was present, not that its fields read well. Once false it stays
    // false, but the loop still reads the remaining tables.
    bool complete = true;
    for (const auto& [name, member] : kUpgradeTables) {
        const ContentJson* table = file.Get(name);
        complete = complete && table;
        if (table) content.*member = ReadUpgradeTable(reader, *table, name);
    }
    // A missing table would count as having no prices and no values, which would give wrong needs
    // for fire breath and the followers, so the length check waits for a full set.
    if (complete) CheckUpgradeLengths(reader, content);
    file.Finish();
}

// Returns whether the sound list was read, so that monsters' overrides can be checked against it.
bool ReadSoundsFile(const std::filesystem::path& folder, std::vector<ContentError>& errors,
                    GameContent& content) {
    ContentReader reader("sounds.json", errors);
    if (!reader.Open(folder)) return false;
    ContentObject file(reader, reader.root(), "");
    const ContentJson* list = file.List("sounds");
    if (list) {
        content.sounds = ReadSounds(reader, *list, "sounds");
        std::set<std::string> names;
        for (const Sound& sound : content.sounds) names.insert(sound.name);
        // Each missing name gets its own error, placed on the list as a whole since there is no
        // element to point at.
        for (const char* required : kRequiredSounds) {
            if (!names.contains(required)) reader.Error("sounds", "missing sound " + Quoted(required));
        }
    }
    file.Finish();
    // True as soon as the list is there, even if some of its sounds had errors.
    return list != nullptr;
}

// A monster's own version of a sound plays only where the game has that sound.
void CheckMonsterSounds(const GameContent& content, std::vector<ContentError>& errors) {
    std::set<std::string> names;
    for (const Sound& sound : content.sounds) names.insert(sound.name);
    for (size_t m = 0; m < content.monsters.size(); ++m) {
        const std::vector<Sound>& own = content.monsters[m].sounds;
        for (size_t s = 0; s < own.size(); ++s) {
            // Empty names are skipped because reading the monster has reported them already.
            if (own[s].name.empty() || names.contains(own[s].name)) continue;
            // The problem is found while loading the sounds but lies in the monsters file, so the
            // error names that one. With no reader at hand the path is put together here, in the
            // same form as elsewhere, such as monsters[1].sounds[0].name.
            errors.push_back({"monsters.json",
                              "monsters[" + std::to_string(m) + "].sounds[" + std::to_string(s) + "].name",
                              "overrides " + Quoted(own[s].name) + ", which sounds.json does not have"});
        }
    }
}

}  // namespace

// An error about a whole file has no path, and its part is dropped with its colon: "game.json:
// message" against "levels.json: levels[0].unlocked: message".
std::string ToString(const ContentError& error) {
    return error.path.empty() ? error.file + ": " + error.message
                              : error.file + ": " + error.path + ": " + error.message;
}

namespace {

// The monster's state machine, with the state behaviours it may name.
void ReadMonsterAnimations(const std::filesystem::path& folder, std::vector<ContentError>& errors,
                           GameContent& content) {
    // Maps the names the controller file may use to factories, so each use can get an object of
    // its own. A new behaviour has to be entered here before the file can name it.
    const std::map<std::string, std::function<std::unique_ptr<engine::StateMachineBehaviour>()>> behaviours =
        {{"PlayerCombat", [] { return std::make_unique<PlayerCombat>(); }}};
    const std::filesystem::path file = folder / "animations" / "monster.json";
    std::vector<std::string> problems;
    content.monsterAnimations = ReadAnimatorController(file, behaviours, problems);
    // The reader names the file as it was given; the loader's errors name it within the folder.
    const std::string given = file.string() + ": ";
    for (std::string& problem : problems) {
        // Searching backwards from position 0 can match only at the very start, which makes this a
        // prefix test. With the folder "data", "data/animations/monster.json: bad state" becomes
        // "bad state"; a problem without the prefix is kept whole.
        if (problem.rfind(given, 0) == 0) problem.erase(0, given.size());
        errors.push_back({"animations/monster.json", "", std::move(problem)});
    }
}

}  // namespace

namespace {

using FileReader = void (*)(const std::filesystem::path&, std::vector<ContentError>&, GameContent&);

// The monsters are read by now, so their own sounds are checked against the list as soon as it reads.
void ReadSoundsAndCheckMonsters(const std::filesystem::path& folder, std::vector<ContentError>& errors,
                                GameContent& content) {
    // Without a sound list the check is left out, as it would report every named override as
    // unknown.
    if (ReadSoundsFile(folder, errors, content)) CheckMonsterSounds(content, errors);
}

struct ContentFile {
    // The path within the content folder, which is also the name that ReadContentFile looks for.
    const char* name;
    FileReader read;
};

// In load order: a file's checks may lean on the files read before it.
constexpr std::array<ContentFile, 10> kContentFiles = {{
    {"game.json", ReadGameFile},
    {"monsters.json", ReadMonstersFile},
    {"levels.json", ReadLevelsFile},
    {"upgrades.json", ReadUpgradesFile},
    {"sounds.json", ReadSoundsAndCheckMonsters},
    {"city.json", ReadCityFile},
    {"bonuses.json", ReadBonusesFile},
    {"lootboxes.json", ReadLootboxesFile},
    {"enemies.json", ReadEnemiesFile},
    {"animations/monster.json", ReadMonsterAnimations},
}};

}  // namespace

// The names come in load order, so a caller that reads the files one by one can keep to the order
// the checks need.
std::vector<std::string> ContentFileNames() {
    std::vector<std::string> names;
    for (const ContentFile& file : kContentFiles) names.emplace_back(file.name);
    return names;
}

ContentLoadResult LoadContent(const std::filesystem::path& folder) {
    ContentLoadResult result;
    GameContent content;
    content.folder = folder;
    // Later files are read even after errors in earlier ones, so one run reports the problems of
    // the whole folder.
    for (const ContentFile& file : kContentFiles) file.read(folder, result.errors, content);
    // A single error is enough to hold the content back, so a caller never gets a half-read
    // GameContent from here.
    if (result.errors.empty()) result.content = std::move(content);
    return result;
}

// Works directly on the caller's content: what was read before an error stays in it, and the
// folder field is not set here. Checks across files see only what the content already holds, so
// reading sounds.json before any monsters finds no overrides to check.
std::vector<ContentError> ReadContentFile(const std::filesystem::path& folder, const std::string& name,
                                          GameContent& content) {
    std::vector<ContentError> errors;
    const auto file = std::find_if(kContentFiles.begin(), kContentFiles.end(),
                                   [&](const ContentFile& candidate) { return name == candidate.name; });
    // The name must equal a table entry exactly. Any other gives one error and leaves the content
    // untouched.
    if (file == kContentFiles.end())
        errors.push_back({name, "", "not a content file"});
    else
        file->read(folder, errors, content);
    return errors;
}

}  // namespace Marnivo
