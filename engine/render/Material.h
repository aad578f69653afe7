#pragma once

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "engine/core/Math.h"

namespace engine {

// A shader's settings, by property name ("_Color", "_EmissionColor", "_EmissionStrength", ...).
// Headless, a material is its values. Copying one gives an independent material.
class Material {
public:
    explicit Material(std::string name = "Material") : name(std::move(name)) {}

    std::string name;
    Vector2 mainTextureOffset{0, 0};

    // Reading a property the material does not have logs a warning and gives clear black or 0.
    Color GetColor(std::string_view property) const;
    void SetColor(std::string_view property, const Color& value);
    bool HasColor(std::string_view property) const;
    float GetFloat(std::string_view property) const;
    void SetFloat(std::string_view property, float value);
    bool HasFloat(std::string_view property) const;

    void EnableKeyword(std::string_view keyword);
    void DisableKeyword(std::string_view keyword);
    bool IsKeywordEnabled(std::string_view keyword) const;

private:
    std::map<std::string, Color, std::less<>> colors_;
    std::map<std::string, float, std::less<>> floats_;
    std::set<std::string, std::less<>> keywords_;
};

using MaterialPtr = std::shared_ptr<Material>;

}  // namespace engine
