/*
 * Fills the enemy part of the game content from enemies.json: the kinds of enemy, the laser's
 * cooldown and the spawn points. ReadEnemiesFile walks the top object and passes each list entry
 * to ReadKind or ReadSpawnPoint, which read the fields through a ContentObject and end with
 * Finish. Faults only add to the error list and reading goes on, so the content may hold defaults
 * or rejected values afterwards; it is usable only when the list has no errors for this file.
 */
#include "content/EnemiesFile.h"

#include <map>
#include <optional>
#include <string>

#include "content/ContentReader.h"

namespace Marnivo {

namespace {

constexpr int32_t kMostGuns = 2;

// An empty result means the error is already reported, so callers add none.
std::optional<EnemyType> ReadType(ContentReader& reader, ContentObject& fields, const char* key) {
    std::string name;
    if (!fields.Read(key, name)) return std::nullopt;
    const auto type = EnemyTypeFromString(name);
    if (!type) {
        reader.Error(fields.PathOf(key), "unknown enemy type " + Quoted(name));
        return std::nullopt;
    }
    // A point of type none is counted among the level's enemies but never brings one, so the level
    // could never be won.
    if (*type == EnemyType::none) {
        reader.Error(fields.PathOf(key), "none brings no enemy: give apcMini, apc or tank");
        return std::nullopt;
    }
    return type;
}

// `typed` tells whether the kind's type was read, whatever else is wrong with it.
EnemyKind ReadKind(ContentReader& reader, const ContentJson& json, const ContentPath& path, bool& typed) {
    EnemyKind kind;
    ContentObject fields(reader, json, path);
    const auto type = ReadType(reader, fields, "type");
    typed = type.has_value();
    if (typed) kind.type = *type;
    // The results go unchecked from here on: a failed read has reported itself and leaves the
    // field's default, and the remaining fields are still checked in the same pass.
    fields.Read("width", kind.width, Bound::positive);
    fields.Read("height", kind.height, Bound::positive);
    fields.Read("length", kind.length, Bound::positive);
    fields.Read("hitPoints", kind.hitPoints, Bound::positive);
    fields.Read("scoreValue", kind.scoreValue, Bound::nonNegative);
    fields.Read("bulletDamageNormal", kind.bulletDamageNormal, Bound::nonNegative);
    fields.Read("bulletDamageHM1", kind.bulletDamageHM1, Bound::nonNegative);
    fields.Read("bulletDamageHM2", kind.bulletDamageHM2, Bound::nonNegative);
    fields.Read("bulletScatter", kind.bulletScatter, Bound::nonNegative);
    // The guns divide by the rate and count down the clip: neither may be 0.
    fields.Read("shotsPerMinute", kind.shotsPerMinute, Bound::positive);
    fields.Read("shotsInClip", kind.shotsInClip, Bound::positive);
    fields.Read("reloadTime", kind.reloadTime, Bound::nonNegative);
    fields.Read("bulletSpeed", kind.bulletSpeed, Bound::positive);
    fields.Read("hitBuildings", kind.hitBuildings);
    fields.Read("gunRange", kind.gunRange, Bound::positive);
    // The bound lets 1 and up through, and the second test accepts 1 or 2. By then Read has stored
    // the number, so a 3 is reported and still sits in kind.guns.
    if (fields.Read("guns", kind.guns, Bound::positive) && kind.guns > kMostGuns)
        reader.Error(fields.PathOf("guns"),
                     "at most " + std::to_string(kMostGuns) + ", got " + std::to_string(kind.guns));
    fields.Read("laserTurret", kind.laserTurret);
    fields.Finish();
    return kind;
}

SpawnPointParameters ReadSpawnPoint(ContentReader& reader, const ContentJson& json, const ContentPath& path) {
    SpawnPointParameters point;
    ContentObject fields(reader, json, path);
    if (const auto type = ReadType(reader, fields, "enemyType")) point.enemyType = *type;
    std::string mode;
    if (fields.Read("spawnMode", mode)) {
        if (const auto parsed = SpawnModeFromString(mode))
            point.spawnMode = *parsed;
        else
            reader.Error(fields.PathOf("spawnMode"), "unknown spawn mode " + Quoted(mode));
    }
    fields.Read("spawnOnStart", point.spawnOnStart);
    fields.Read("activeDay", point.activeDay);
    fields.Read("activeNight", point.activeNight);
    fields.Read("activeNormal", point.activeNormal);
    fields.Read("activeHM1", point.activeHM1);
    fields.Read("along", point.along, Bound::unitInterval);
    // Bound has no range from -1 to 1, so the value goes through a local: -1 and 1 are taken,
    // while 1.5 is reported and point.across keeps its default.
    float across = 0;
    if (fields.Read("across", across)) {
        if (across < -1 || across > 1)
            reader.Error(fields.PathOf("across"), "must be between -1 and 1, got " + std::to_string(across));
        else
            point.across = across;
    }
    fields.Finish();
    return point;
}

void ReadKinds(ContentReader& reader, const ContentJson& list, EnemyParameters& enemies) {
    // Maps a type to the index where it first appeared. emplace leaves an existing entry alone, so
    // with one type at 0, 2 and 4, both errors point back to kinds[0].
    std::map<EnemyType, size_t> first;
    const ContentPath kinds("kinds");
    for (size_t i = 0; i < list.size(); ++i) {
        const ContentPath path = kinds.Index(i);
        bool typed = false;
        const EnemyKind kind = ReadKind(reader, list[i], path, typed);
        // The kind is dropped, so the check after the loop may report its type as missing too.
        if (!typed) continue;  // reported already
        auto [it, fresh] = first.emplace(kind.type, i);
        if (!fresh)
            reader.Error(path.Key("type"), "duplicate enemy type " + Quoted(ToString(kind.type)) + " (also " +
                                               kinds.Index(it->second).Text() + ")");
        enemies.kinds.push_back(kind);
    }
    for (EnemyType type : {EnemyType::apcMini, EnemyType::apc, EnemyType::tank}) {
        if (!first.contains(type)) reader.Error("kinds", "missing enemy type " + Quoted(ToString(type)));
    }
}

}  // namespace

// Entries are appended to what content.enemies holds, so both of its lists should be empty on
// entry.
void ReadEnemiesFile(const std::filesystem::path& folder, std::vector<ContentError>& errors,
                     GameContent& content) {
    ContentReader reader("enemies.json", errors);
    if (!reader.Open(folder)) return;
    EnemyParameters& enemies = content.enemies;
    ContentObject file(reader, reader.root(), "");
    if (const ContentJson* list = file.List("kinds")) ReadKinds(reader, *list, enemies);
    if (const ContentJson* laser = file.Get("laser")) {
        ContentObject fields(reader, *laser, "laser");
        fields.Read("shotCooldown", enemies.laserShotCooldown, Bound::positive);
        fields.Finish();
    }
    if (const ContentJson* list = file.List("spawnPoints")) {
        const ContentPath spawnPoints("spawnPoints");
        // A faulty point is added all the same, so the indexes in spawnPoints match those in the
        // file.
        for (size_t i = 0; i < list->size(); ++i)
            enemies.spawnPoints.push_back(ReadSpawnPoint(reader, (*list)[i], spawnPoints.Index(i)));
    }
    // Comes after the three top keys are asked for; called earlier, it would report the unread
    // ones as unknown.
    file.Finish();
}

}  // namespace Marnivo
