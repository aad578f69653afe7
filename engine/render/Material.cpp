/*
 * Keeps colours, floats and keywords in separate containers, so one name can hold both a colour
 * and a float. Setting adds or overwrites silently; reading an absent value logs a warning, which
 * a HasColor or HasFloat check first avoids.
 */
#include "engine/render/Material.h"

#include "engine/core/Debug.h"

namespace engine {

namespace {
void ReportMissing(const std::string& material, const char* kind, std::string_view property) {
    Debug::LogWarning("Material '" + material + "' has no " + kind + " property '" + std::string(property) +
                      "'");
}
}  // namespace

Color Material::GetColor(std::string_view property) const {
    if (const auto found = colors_.find(property); found != colors_.end()) return found->second;
    ReportMissing(name, "colour", property);
    return {0, 0, 0, 0};
}

void Material::SetColor(std::string_view property, const Color& value) {
    // Replaces an existing value, where emplace would keep the old one; only storing needs a
    // std::string key, as lookups compare the view directly.
    colors_.insert_or_assign(std::string(property), value);
}

bool Material::HasColor(std::string_view property) const {
    return colors_.contains(property);
}

float Material::GetFloat(std::string_view property) const {
    if (const auto found = floats_.find(property); found != floats_.end()) return found->second;
    ReportMissing(name, "float", property);
    return 0;
}

void Material::SetFloat(std::string_view property, float value) {
    floats_.insert_or_assign(std::string(property), value);
}

bool Material::HasFloat(std::string_view property) const {
    return floats_.contains(property);
}

void Material::EnableKeyword(std::string_view keyword) {
    keywords_.emplace(keyword);
}

void Material::DisableKeyword(std::string_view keyword) {
    // Erased by iterator, since std::set takes no string_view key in erase before C++23; an absent
    // keyword is ignored.
    if (const auto found = keywords_.find(keyword); found != keywords_.end()) keywords_.erase(found);
}

bool Material::IsKeywordEnabled(std::string_view keyword) const {
    return keywords_.contains(keyword);
}

}  // namespace engine
