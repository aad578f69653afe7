/*
 * Parses lootboxes.json into content.lootboxes and reports mistakes with the path of the value at
 * fault. It works from the top down: the timings, then each box with its items, then the drop
 * places by level. A bad value is reported and reading goes on, so one pass can collect several
 * errors, and the data may be partly filled when there are some. The last step compares the drop
 * places with the levels already in the content, which is why the catalogue has to be loaded
 * first.
 */
#include "content/LootboxesFile.h"

#include <algorithm>
#include <map>
#include <string>

#include "content/ContentReader.h"

namespace Marnivo {

namespace {

// At this weight 2147 boxes still fit: their sum, 2147000000, is just under the int32 limit of
// 2147483647.
constexpr int32_t kMostWeight = 1000000;  // keeps the sum of every box's weight in 32 bits

// Counts outside 1..1000 are mistakes in the data: reported, not clamped as the game's own check would.
bool ReadCount(ContentReader& reader, ContentObject& fields, const char* key, int32_t& out) {
    int32_t count = 0;
    if (!fields.Read(key, count)) return false;
    // Both ends are allowed. A count outside them never reaches `out`, so the item keeps its
    // default, and the false result tells ReadItem not to compare it.
    if (count < LootboxItem::kFewest || count > LootboxItem::kMost) {
        reader.Error(fields.PathOf(key), "must be between " + std::to_string(LootboxItem::kFewest) + " and " +
                                             std::to_string(LootboxItem::kMost) + ", got " +
                                             std::to_string(count));
        return false;
    }
    out = count;
    return true;
}

LootboxItem ReadItem(ContentReader& reader, const ContentJson& json, const ContentPath& path) {
    LootboxItem item;
    ContentObject fields(reader, json, path);
    std::string type;
    if (fields.Read("bonusType", type)) {
        if (const auto parsed = BonusTypeFromString(type)) {
            item.bonusType = *parsed;
        } else {
            reader.Error(fields.PathOf("bonusType"), "unknown bonus type " + Quoted(type));
        }
    }
    const bool fewest = ReadCount(reader, fields, "minCount", item.minCount);
    const bool most = ReadCount(reader, fields, "maxCount", item.maxCount);
    // Compared only when both counts were read, so a default left by a failed one can't cause a
    // second, misleading error. Equal counts pass: 5 and 5 is fine, 5 and 4 is not.
    if (fewest && most && item.maxCount < item.minCount) {
        reader.Error(fields.PathOf("maxCount"), "must be at least minCount (" +
                                                    std::to_string(item.minCount) + "), got " +
                                                    std::to_string(item.maxCount));
    }
    fields.Finish();
    return item;
}

// A box's second item of a type would never be granted: the first one wins.
void ReadItems(ContentReader& reader, const ContentJson& list, const ContentPath& path, Lootbox& box) {
    if (list.empty()) reader.Error(path, "must hold at least one item");
    // Holds the index of the first item of each type. emplace leaves an existing entry alone, so a
    // type at items 0, 2 and 3 gives errors at 2 and 3 that both point back to item 0.
    std::map<BonusType, size_t> first;
    for (size_t i = 0; i < list.size(); ++i) {
        const ContentPath itemPath = path.Index(i);
        box.items.push_back(ReadItem(reader, list[i], itemPath));
        const BonusType type = box.items.back().bonusType;
        auto [it, fresh] = first.emplace(type, i);
        if (!fresh) {
            reader.Error(itemPath.Key("bonusType"), "duplicate bonus type " + Quoted(ToString(type)) +
                                                        " (also " + path.Index(it->second).Text() + ")");
        }
    }
}

Lootbox ReadLootbox(ContentReader& reader, const ContentJson& json, const ContentPath& path) {
    Lootbox box;
    ContentObject fields(reader, json, path);
    std::string type;
    if (fields.Read("lootboxType", type)) {
        if (const auto parsed = LootboxTypeFromString(type)) {
            box.lootboxType = *parsed;
        } else {
            reader.Error(fields.PathOf("lootboxType"), "unknown lootbox type " + Quoted(type));
        }
    }
    engine::Vector3 rgb{1, 1, 1};
    const ContentJson* color = fields.Get("color");
    // The file gives three parts from 0 to 1 and no alpha, which is set to 1 here. If the read
    // fails, the box keeps its default colour.
    if (color && reader.Read(*color, fields.PathOf("color"), rgb, Bound::unitInterval, "r, g, b"))
        box.color = {rgb.x, rgb.y, rgb.z, 1};
    // Bound::positive covers the lower end, and the cap is tested only after a successful read, so
    // one weight gives one error. Exactly 1000000 passes.
    if (fields.Read("weight", box.weight, Bound::positive) && box.weight > kMostWeight) {
        reader.Error(fields.PathOf("weight"),
                     "at most " + std::to_string(kMostWeight) + ", got " + std::to_string(box.weight));
    }
    if (const ContentJson* items = fields.List("items"))
        ReadItems(reader, *items, fields.PathOf("items"), box);
    fields.Finish();
    return box;
}

void ReadDropPlaces(ContentReader& reader, const ContentJson& json, LootboxSettingsData& data) {
    const ContentPath dropPlaces("dropPlaces");
    if (!reader.IsObject(json, dropPlaces)) return;
    for (const auto& [key, list] : json.Members()) {
        const ContentPath path = dropPlaces.Key(key);
        // A value that isn't a list makes no entry, and the other levels are still read.
        if (!reader.IsList(list, path)) continue;
        // Indexing creates the entry even for an empty list, which is why CheckDropPlaces tests
        // for an empty list as well as a missing entry. A place that fails to read is left out, so
        // later ones move up an index.
        std::vector<engine::Vector3>& places = data.dropPlaces[std::string(key)];
        for (size_t i = 0; i < list.size(); ++i) {
            engine::Vector3 place{0, 0, 0};
            if (reader.Read(list[i], path.Index(i), place)) places.push_back(place);
        }
    }
}

// Every level has somewhere for its chests to drop, and every level named is in the catalogue.
void CheckDropPlaces(ContentReader& reader, const LootboxSettingsData& data,
                     const std::vector<Level>& levels) {
    const ContentPath dropPlaces("dropPlaces");
    for (const auto& entry : data.dropPlaces) {
        const std::string& name = entry.first;
        const bool known =
            std::any_of(levels.begin(), levels.end(), [&](const Level& l) { return l.name == name; });
        if (!known) reader.Error(dropPlaces.Key(name), "no level named " + Quoted(name) + " in levels.json");
    }
    for (const Level& level : levels) {
        auto it = data.dropPlaces.find(level.name);
        if (it == data.dropPlaces.end() || it->second.empty())
            reader.Error("dropPlaces", "no drop places for level " + Quoted(level.name));
    }
}

}  // namespace

void ReadLootboxesFile(const std::filesystem::path& folder, std::vector<ContentError>& errors,
                       GameContent& content) {
    // Whether the catalogue read clean, before this file adds its own errors.
    const bool levelsClean = !FileHasErrors(errors, "levels.json");
    ContentReader reader("lootboxes.json", errors);
    // On failure content.lootboxes is left untouched.
    if (!reader.Open(folder)) return;
    LootboxSettingsData& data = content.lootboxes;
    ContentObject file(reader, reader.root(), "");
    file.Read("spawnInterval", data.spawnInterval, Bound::positive);
    file.Read("spawnRandomAdditive", data.spawnRandomAdditive, Bound::nonNegative);
    if (const ContentJson* list = file.List("lootboxes")) {
        const ContentPath lootboxes("lootboxes");
        if (list->empty()) reader.Error(lootboxes, "must hold at least one lootbox");
        // A box with errors is added all the same, so positions in the data match those in the
        // file.
        for (size_t i = 0; i < list->size(); ++i)
            data.lootboxes.push_back(ReadLootbox(reader, (*list)[i], lootboxes.Index(i)));
    }
    if (const ContentJson* places = file.Get("dropPlaces")) {
        ReadDropPlaces(reader, *places, data);
        // A catalogue with errors may lack levels, and checking against it would blame this file
        // for mistakes in levels.json.
        if (levelsClean) CheckDropPlaces(reader, data, content.levels);
    }
    file.Finish();
}

}  // namespace Marnivo
