/*
 * Turns a JSON policy file into a CampaignPolicy by laying the file's keys over the struct's
 * defaults. Reading carries on past a wrong value, so one pass can report several mistakes through
 * the shared error list. That list also decides the outcome: if it grew during the call, the
 * half-filled policy is dropped and the caller gets nullopt. Upgrade names and rage bundles are
 * checked by parsing them as menu steps, which keeps the file and the menu in agreement.
 */
#include "app/CampaignPolicy.h"

#include "app/MenuCommand.h"
#include "content/ContentReader.h"

namespace vorgan {

namespace {

using Marnivo::Bound;
using Marnivo::ContentObject;
using Marnivo::ContentReader;

template <class T>
void ReadOptional(ContentObject& fields, const char* key, T& out) {
    // An absent key leaves `out` untouched, which is how the struct's default survives.
    if (fields.Has(key)) fields.Read(key, out);
}

template <class T>
void ReadOptional(ContentObject& fields, const char* key, T& out, Bound bound) {
    if (fields.Has(key)) fields.Read(key, out, bound);
}

// The menu's own steps say which rows and bundles exist.
bool IsMenuStep(const std::string& verb, const std::string& argument) {
    std::string error;
    return ParseMenuSteps({verb, argument}, error).has_value();
}

void ReadUpgrades(ContentReader& reader, ContentObject& fields, std::vector<std::string>& upgrades) {
    if (!fields.Has("upgrades")) return;
    const Marnivo::ContentJson* list = fields.List("upgrades");
    if (!list) return;
    // Names gather in a local list that replaces the defaults as a whole: ["hp"] buys hp alone,
    // and an empty list buys nothing.
    std::vector<std::string> read;
    const Marnivo::ContentPath listPath = fields.PathOf("upgrades");
    for (size_t i = 0; i < list->size(); ++i) {
        const Marnivo::ContentPath path = listPath.Index(i);
        std::string name;
        if (!reader.Read((*list)[i], path, name)) continue;
        if (IsMenuStep("upgrade", name))
            read.push_back(name);
        else
            reader.Error(path, "expected firebreath, hp, hpRefill, magnet, rage, speed or timer, got \"" +
                                   name + "\"");
    }
    upgrades = read;
}

}  // namespace

std::optional<CampaignPolicy> ReadCampaignPolicy(const std::filesystem::path& file,
                                                 std::vector<Marnivo::ContentError>& errors) {
    // The caller's list may already hold errors from elsewhere, so only growth past this count
    // rejects the file.
    const size_t errorsBefore = errors.size();
    ContentReader reader(file.filename().string(), errors);
    if (!reader.Open(file.parent_path().empty() ? std::filesystem::path(".") : file.parent_path()))
        return std::nullopt;
    CampaignPolicy policy;
    ContentObject fields(reader, reader.root(), "");
    ReadOptional(fields, "revive", policy.rewards.revive);
    ReadOptional(fields, "lootboxes", policy.rewards.openLootboxes);
    ReadOptional(fields, "x3", policy.watchX3);
    ReadOptional(fields, "powers", policy.powers);
    ReadUpgrades(reader, fields, policy.upgrades);
    // 0 means no bundle and skips the menu check; 7 passes the bound but is no menu step, so it is
    // reported.
    if (fields.Has("rageBundle") && fields.Read("rageBundle", policy.rageBundle, Bound::nonNegative) &&
        policy.rageBundle != 0 && !IsMenuStep("rage", std::to_string(policy.rageBundle))) {
        reader.Error(fields.PathOf("rageBundle"),
                     "expected 0, 5, 20 or 50, got " + std::to_string(policy.rageBundle));
    }
    ReadOptional(fields, "rageReserve", policy.rageReserve, Bound::nonNegative);
    ReadOptional(fields, "changeMonster", policy.changeMonster);
    ReadOptional(fields, "levelsPerDay", policy.levelsPerDay, Bound::positive);
    ReadOptional(fields, "triesPerMode", policy.triesPerMode, Bound::positive);
    fields.Finish();
    if (errors.size() != errorsBefore) return std::nullopt;
    return policy;
}

}  // namespace vorgan
