#pragma once

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "content/ContentLoader.h"
#include "support/TempFolder.h"

namespace testing_support {

// A copy of the bundled content in a temporary folder, to be damaged one file at a time.
class ContentFolder {
public:
    using Json = nlohmann::ordered_json;

    ContentFolder() {
        std::filesystem::copy(
            VORGAN_CONTENT_DIR, path(),
            std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
    }
    const std::filesystem::path& path() const { return folder_.path(); }

    std::string Read(const std::string& file) const {
        std::ifstream in(path() / file);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    void Write(const std::string& file, const std::string& text) const {
        std::ofstream(path() / file) << text;
    }
    void Remove(const std::string& file) const { std::filesystem::remove(path() / file); }
    void Edit(const std::string& file, const std::function<void(Json&)>& change) const {
        Json json = Json::parse(Read(file));
        change(json);
        Write(file, json.dump(2));
    }

private:
    TempFolder folder_;
};

// The bundled game with short levels and few enemies, to keep each run to a second or two.
struct QuickLevels : ContentFolder {
    QuickLevels() {
        Edit("levels.json", [](Json& json) {
            for (auto& level : json["levels"]) level["levelTime"] = 20;
        });
        Edit("game.json", [](Json& json) { json["enemiesSubtract"] = 3; });
    }
};

// The bundled content, read once for the whole test binary; empty, with a failure, when it does not load.
inline const Marnivo::GameContent& BundledContent() {
    static const Marnivo::GameContent content = [] {
        Marnivo::ContentLoadResult loaded = Marnivo::LoadContent(VORGAN_CONTENT_DIR);
        EXPECT_TRUE(loaded.ok()) << loaded.errors.size() << " errors in the bundled content";
        return loaded.content.value_or(Marnivo::GameContent{});
    }();
    return content;
}

// Each error as the program prints it.
inline std::vector<std::string> ErrorLines(const std::vector<Marnivo::ContentError>& errors) {
    std::vector<std::string> lines;
    for (const Marnivo::ContentError& error : errors) lines.push_back(Marnivo::ToString(error));
    return lines;
}

}  // namespace testing_support
