#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

namespace engine {

// Stored key-value settings (sound on, chosen language, consent given, ...) in one JSON file: an object
// of string keys to int or string values. Setters change memory only; Save() writes the file.
class Settings {
public:
    // Loads the file. A missing file gives empty settings; a damaged or unreadable one is logged, moved
    // aside as "settings.damaged-N.json" for later inspection, and read as empty. If it cannot even be
    // moved, Save() refuses to write over it.
    explicit Settings(std::filesystem::path file);
    ~Settings();
    // A moved-from Settings may only be assigned to or destroyed.
    Settings(Settings&&) noexcept;
    Settings& operator=(Settings&&) noexcept;

    // A missing key, a value of another type or one outside int32 reads as the default.
    int32_t GetInt(const std::string& key, int32_t defaultValue = 0) const;
    void SetInt(const std::string& key, int32_t value);
    // A missing key or a value of another type reads as the default.
    std::string GetString(const std::string& key, const std::string& defaultValue = "") const;
    void SetString(const std::string& key, const std::string& value);
    bool HasKey(const std::string& key) const;
    void DeleteKey(const std::string& key);

    // Writes all settings atomically, keys in the order they were first set; false (logged) on failure.
    bool Save();

private:
    struct Values;

    void KeepDamagedFile();

    std::filesystem::path file_;
    std::unique_ptr<Values> values_;
    bool saveBlocked_ = false;
};

}  // namespace engine
