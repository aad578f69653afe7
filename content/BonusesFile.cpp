/*
 * Parses bonuses.json into content.bonuses and adds the mistakes it finds to the shared error
 * list, carrying on after a bad value so that one run shows as many as it can. ReadBonusesFile
 * walks the "bonuses" array: ReadBonusType picks the type, ReadDrop takes the probability and the
 * count range, and ReadOverrides does the same for each task type with values of its own. Elements
 * with errors are appended too, so the error list, not the size of content.bonuses, tells whether
 * the data is usable.
 */
#include "content/BonusesFile.h"

#include <map>
#include <optional>
#include <string>

#include "content/ContentReader.h"

namespace Marnivo {

namespace {

constexpr int32_t kFewestTries = 1;
constexpr int32_t kMostTries = 10;

// Counts outside 1..10 are mistakes in the data: reported, not clamped as the game's own check would.
bool ReadCount(ContentReader& reader, ContentObject& fields, const char* key, int32_t& out) {
    // Read into a local first, so that a missing or rejected count leaves `out` as it was.
    int32_t count = 0;
    if (!fields.Read(key, count)) return false;
    if (count < kFewestTries || count > kMostTries) {
        reader.Error(fields.PathOf(key), "must be between " + std::to_string(kFewestTries) + " and " +
                                             std::to_string(kMostTries) + ", got " + std::to_string(count));
        return false;
    }
    out = count;
    return true;
}

// Shared by a bonus and its overrides, which use the same field names. The counts are weighed
// against each other only when both were accepted: 3 and 2 give an error on maxCount, 2 and 2
// pass, and 0 and 5 give only the range error on minCount.
void ReadDrop(ContentReader& reader, ContentObject& fields, float& probability, int32_t& minCount,
              int32_t& maxCount) {
    fields.Read("probability", probability, Bound::unitInterval);
    const bool fewest = ReadCount(reader, fields, "minCount", minCount);
    const bool most = ReadCount(reader, fields, "maxCount", maxCount);
    if (fewest && most && maxCount < minCount) {
        reader.Error(fields.PathOf("maxCount"), "must be at least minCount (" + std::to_string(minCount) +
                                                    "), got " + std::to_string(maxCount));
    }
}

// On a missing, unknown or None task type, data.taskType keeps its default, which ReadOverrides
// takes as None and leaves out of its duplicate check.
BonusSettings::BonusData ReadOverride(ContentReader& reader, const ContentJson& json,
                                      const ContentPath& path) {
    BonusSettings::BonusData data;
    ContentObject fields(reader, json, path);
    std::string type;
    if (fields.Read("taskType", type)) {
        const auto parsed = LevelTaskTypeFromString(type);
        if (!parsed) {
            reader.Error(fields.PathOf("taskType"), "unknown task type " + Quoted(type));
        } else if (*parsed == LevelTaskType::None) {
            reader.Error(fields.PathOf("taskType"),
                         "None is the fallback: give the bonus's own values instead");
        } else {
            data.taskType = *parsed;
        }
    }
    ReadDrop(reader, fields, data.probability, data.minCount, data.maxCount);
    fields.Finish();
    return data;
}

void ReadOverrides(ContentReader& reader, const ContentJson& list, const ContentPath& path,
                   BonusSettingsData& bonus) {
    // Where each task type first stood. If elements 0, 2 and 3 share a type, emplace keeps index
    // 0, so the errors at 2 and 3 both point back to 0.
    std::map<LevelTaskType, size_t> first;
    for (size_t i = 0; i < list.size(); ++i) {
        const ContentPath elementPath = path.Index(i);
        const size_t before = bonus.settingsPerTaskType.size();
        bonus.settingsPerTaskType.push_back(ReadOverride(reader, list[i], elementPath));
        const LevelTaskType type = bonus.settingsPerTaskType[before].taskType;
        if (type == LevelTaskType::None) continue;  // reported already
        auto [it, fresh] = first.emplace(type, i);
        if (!fresh) {
            reader.Error(elementPath.Key("taskType"), "duplicate task type " + Quoted(ToString(type)) +
                                                          " (also " + path.Index(it->second).Text() + ")");
        }
    }
}

// Returns the type read, or nothing when it is missing, unknown or not one that drops.
std::optional<BonusType> ReadBonusType(ContentReader& reader, ContentObject& fields) {
    std::string name;
    if (!fields.Read("bonusType", name)) return std::nullopt;
    const auto type = BonusTypeFromString(name);
    if (!type) {
        reader.Error(fields.PathOf("bonusType"), "unknown bonus type " + Quoted(name));
        return std::nullopt;
    }
    // A known name, but BonusPrefab has no object for it, so an entry of this type would have
    // nothing to drop.
    if (*type == BonusType::Revive) {
        reader.Error(fields.PathOf("bonusType"), "Revive is a lootbox reward and never drops");
        return std::nullopt;
    }
    return type;
}

}  // namespace

void ReadBonusesFile(const std::filesystem::path& folder, std::vector<ContentError>& errors,
                     GameContent& content) {
    ContentReader reader("bonuses.json", errors);
    if (!reader.Open(folder)) return;
    ContentObject file(reader, reader.root(), "");
    if (const ContentJson* list = file.List("bonuses")) {
        std::map<BonusType, size_t> first;
        const ContentPath bonuses("bonuses");
        for (size_t i = 0; i < list->size(); ++i) {
            const ContentPath path = bonuses.Index(i);
            ContentObject fields(reader, (*list)[i], path);
            BonusSettingsData bonus;
            // Without a readable type the entry keeps Radiation, the default of BonusSettingsData.
            // It is not added to `first`, so it can't pass for the Radiation entry that must be
            // present.
            if (const auto type = ReadBonusType(reader, fields)) {
                bonus.bonusType = *type;
                auto [it, fresh] = first.emplace(*type, i);
                if (!fresh) {
                    reader.Error(fields.PathOf("bonusType"), "duplicate bonus type " +
                                                                 Quoted(ToString(*type)) + " (also " +
                                                                 bonuses.Index(it->second).Text() + ")");
                }
            }
            // Read even when the type failed, so that errors in the rest of the element show in
            // the same run.
            ReadDrop(reader, fields, bonus.probability, bonus.minCount, bonus.maxCount);
            if (fields.Has("settingsPerTaskType")) {
                if (const ContentJson* overrides = fields.List("settingsPerTaskType")) {
                    ReadOverrides(reader, *overrides, fields.PathOf("settingsPerTaskType"), bonus);
                }
            }
            fields.Finish();
            content.bonuses.push_back(std::move(bonus));
        }
        // Radiation is the currency and what the radiation tasks count.
        if (!first.contains(BonusType::Radiation)) {
            reader.Error("bonuses", "missing bonus type " + Quoted(ToString(BonusType::Radiation)));
        }
    }
    file.Finish();
}

}  // namespace Marnivo
