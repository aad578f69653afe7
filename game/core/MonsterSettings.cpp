/*
 * Finds a monster's icon by UI place and its sounds by name, building the name table on the first
 * sound request.
 */
#include "game/core/MonsterSettings.h"

namespace Marnivo {

engine::SpritePtr MonsterSettings::GetSprite(UIPlace place) const {
    const auto index = static_cast<int32_t>(place);
    if (index < 0 || index >= kUIPlaceCount) return nullptr;
    return uiIcons[index];
}

Sound* MonsterSettings::GetSound(const std::string& soundName) {
    // Built once and storing positions in sounds, so the list must not be reordered or renamed
    // after the first lookup.
    if (!soundsTableBuilt) {
        for (size_t i = 0; i < sounds.size(); ++i)
            soundsTable.emplace(sounds[i].name, i);  // first of a name wins
        soundsTableBuilt = true;
    }
    auto it = soundsTable.find(soundName);
    return it == soundsTable.end() ? nullptr : &sounds[it->second];
}

}  // namespace Marnivo
