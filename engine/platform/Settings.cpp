#include "engine/platform/Settings.h"

#include <limits>
#include <nlohmann/json.hpp>

#include "engine/core/Debug.h"
#include "engine/platform/Files.h"

namespace engine {

// Values of other types found in the file are kept as they are, so saving never loses them.
struct Settings::Values {
    nlohmann::ordered_json object = nlohmann::ordered_json::object();
};

Settings::Settings(std::filesystem::path file) : file_(std::move(file)), values_(std::make_unique<Values>()) {
    if (!Files::Exists(file_))
        return;
    const std::optional<std::string> text = Files::ReadAllText(file_);
    if (!text) {
        Debug::LogError("Could not read settings file " + file_.string());
        return;
    }
    nlohmann::ordered_json loaded = nlohmann::ordered_json::parse(*text, nullptr, false);
    if (loaded.is_discarded() || !loaded.is_object()) {
        Debug::LogWarning("Settings file damaged: " + file_.string());
        Files::KeepCopy(file_, "damaged");
        return;
    }
    values_->object = std::move(loaded);
}

Settings::~Settings() = default;
Settings::Settings(Settings&&) noexcept = default;
Settings& Settings::operator=(Settings&&) noexcept = default;

int32_t Settings::GetInt(const std::string& key, int32_t defaultValue) const {
    const auto found = values_->object.find(key);
    if (found == values_->object.end())
        return defaultValue;
    constexpr int64_t lowest = std::numeric_limits<int32_t>::min();
    constexpr int64_t highest = std::numeric_limits<int32_t>::max();
    if (found->is_number_unsigned()) {
        const uint64_t value = found->get<uint64_t>();
        return value <= static_cast<uint64_t>(highest) ? static_cast<int32_t>(value) : defaultValue;
    }
    if (found->is_number_integer()) {
        const int64_t value = found->get<int64_t>();
        return value >= lowest && value <= highest ? static_cast<int32_t>(value) : defaultValue;
    }
    return defaultValue;
}

void Settings::SetInt(const std::string& key, int32_t value) {
    values_->object[key] = value;
}

std::string Settings::GetString(const std::string& key, const std::string& defaultValue) const {
    const auto found = values_->object.find(key);
    if (found == values_->object.end() || !found->is_string())
        return defaultValue;
    return found->get<std::string>();
}

void Settings::SetString(const std::string& key, const std::string& value) {
    values_->object[key] = value;
}

bool Settings::HasKey(const std::string& key) const {
    return values_->object.contains(key);
}

void Settings::DeleteKey(const std::string& key) {
    values_->object.erase(key);
}

bool Settings::Save() {
    // Invalid UTF-8 in a stored string is replaced rather than failing the whole save.
    const std::string text =
        values_->object.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n";
    return Files::WriteAllTextAtomic(file_, text);
}

}  // namespace engine
