#include "engine/platform/Settings.h"

#include <nlohmann/json.hpp>

#include "engine/core/Debug.h"
#include "engine/platform/Files.h"
#include "engine/platform/JsonText.h"

namespace engine {

// Values of other types found in the file are kept as they are, so saving never loses them.
struct Settings::Values {
    nlohmann::ordered_json object = nlohmann::ordered_json::object();
};

Settings::Settings(std::filesystem::path file) : file_(std::move(file)), values_(std::make_unique<Values>()) {
    if (!Files::Exists(file_)) return;
    const std::optional<std::string> text = Files::ReadAllText(file_);
    if (!text) {
        Debug::LogError("Could not read settings file " + file_.string());
        KeepDamagedFile();
        return;
    }
    nlohmann::ordered_json loaded;
    std::string error = "not a JSON object";
    if (!ParseJson(*text, loaded, error) || !loaded.is_object()) {
        Debug::LogWarning("Settings file damaged: " + file_.string() + ": " + error);
        KeepDamagedFile();
        return;
    }
    values_->object = std::move(loaded);
}

// Renaming needs no read access, so even a file that cannot be opened is kept for later; one that
// cannot be moved either is never saved over.
void Settings::KeepDamagedFile() {
    if (!Files::MoveAside(file_, "damaged")) saveBlocked_ = true;
}

Settings::~Settings() = default;
Settings::Settings(Settings&&) noexcept = default;
Settings& Settings::operator=(Settings&&) noexcept = default;

int32_t Settings::GetInt(const std::string& key, int32_t defaultValue) const {
    const auto found = values_->object.find(key);
    if (found == values_->object.end()) return defaultValue;
    return Int32Of(*found).value_or(defaultValue);
}

void Settings::SetInt(const std::string& key, int32_t value) {
    values_->object[key] = value;
}

std::string Settings::GetString(const std::string& key, const std::string& defaultValue) const {
    const auto found = values_->object.find(key);
    if (found == values_->object.end() || !found->is_string()) return defaultValue;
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
    if (saveBlocked_) {
        Debug::LogError("Not saving settings: " + file_.string() + " could not be read or moved aside");
        return false;
    }
    // Invalid UTF-8 in a stored string is replaced rather than failing the whole save.
    const std::string text =
        values_->object.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n";
    return Files::WriteAllTextAtomic(file_, text);
}

}  // namespace engine
