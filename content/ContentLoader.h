#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "content/GameContent.h"

namespace Marnivo {

// One problem found in the content: the file (name within the folder), the field path and what is wrong.
struct ContentError {
    std::string file;     // "levels.json"
    std::string path;     // "levels[3].tasks[0].type"; empty for the file as a whole
    std::string message;  // "unknown task type \"Carz\""
};

// "file: path: message", or "file: message" for the file as a whole.
std::string ToString(const ContentError& error);

struct ContentLoadResult {
    std::optional<GameContent> content;  // set only when there are no errors
    std::vector<ContentError> errors;    // every problem found, in file order

    bool ok() const { return content.has_value() && errors.empty(); }
};

// Reads and checks every content file in `folder`, in the order of ContentFileNames.
// Never throws: damaged or missing files come back as errors.
ContentLoadResult LoadContent(const std::filesystem::path& folder);

// The names of the content files within the folder, in the order LoadContent reads them.
std::vector<std::string> ContentFileNames();

// Reads just the one named file of `folder` into `content`, with the checks that file takes on its own;
// the fields of the other files stay as they are. An unknown name is an error.
std::vector<ContentError> ReadContentFile(const std::filesystem::path& folder, const std::string& name,
                                          GameContent& content);

}  // namespace Marnivo
