#pragma once

#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/JsonDocument.h"

// The one way JSON text from disk or the command line is read: save record, settings, content, ad
// settings, input scripts.
namespace engine {

// Deeper nesting is refused. The JSON library copies and prints values recursively, so a file of a
// hundred thousand '[' would overflow the stack long after it was read; no file of ours nests past ten.
inline constexpr int kJsonDepthLimit = 256;

// False, with the reason in `error`, when the text is not JSON or nests deeper than the limit; `out`
// is then left as it was. A key given twice keeps its first place and takes its last value, as with
// the library; each repeat is listed by field path, such as "levels[2].name", in `duplicateKeys` when
// it is given.
bool ParseJson(std::string_view text, JsonDocument& out, std::string& error,
               std::vector<std::string>* duplicateKeys = nullptr);
// The same, as the library's values, for the files that are edited as well as read.
bool ParseJson(std::string_view text, nlohmann::json& out, std::string& error);
bool ParseJson(std::string_view text, nlohmann::ordered_json& out, std::string& error);

// A read value as the library's, to print it as the library would.
nlohmann::ordered_json ToLibraryJson(const JsonValue& value);

// The value as a 32-bit int: nullopt for anything else, including fractions and whole numbers out of
// range (the library would quietly wrap 18446744073709551615 to -1).
std::optional<int32_t> Int32Of(const nlohmann::ordered_json& value);
std::optional<int32_t> Int32Of(const JsonValue& value);

}  // namespace engine
