// JSON text: our reader takes exactly what the library takes, and builds the same document, each number
// of the same kind; only nesting past the depth limit is refused on top.
#include <algorithm>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "engine/platform/JsonText.h"
#include "fuzz/FuzzScratch.h"

namespace {

using Json = nlohmann::ordered_json;

// Walked without recursion: the library reads far deeper nesting than a stack could walk back.
int DepthOf(const Json& root) {
    int deepest = 0;
    std::vector<std::pair<const Json*, int>> open{{&root, 1}};
    while (!open.empty()) {
        const auto [value, depth] = open.back();
        open.pop_back();
        if (!value->is_structured()) continue;
        deepest = std::max(deepest, depth);
        for (const Json& inner : *value) open.emplace_back(&inner, depth + 1);
    }
    return deepest;
}

// The library's == takes 1 and 1.0 as equal; a reader that typed them differently would not be.
bool Same(const Json& a, const Json& b) {
    if (a.type() != b.type() || a.size() != b.size()) return false;
    if (a.is_object()) {
        for (auto left = a.begin(), right = b.begin(); left != a.end(); ++left, ++right)
            if (left.key() != right.key() || !Same(*left, *right)) return false;
        return true;
    }
    if (a.is_array()) {
        for (size_t i = 0; i < a.size(); ++i)
            if (!Same(a[i], b[i])) return false;
        return true;
    }
    return a == b;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text = fuzzing::AsText(data, size);
    const Json library = Json::parse(text.begin(), text.end(), nullptr, false);
    Json ours;
    std::string error;
    const bool read = engine::ParseJson(text, ours, error);
    if (library.is_discarded()) {
        if (read) fuzzing::Fail("took text the library refuses");
        return 0;
    }
    const bool tooDeep = DepthOf(library) > engine::kJsonDepthLimit;
    if (read == tooDeep) fuzzing::Fail(read ? "took text nested past the limit" : "refused JSON: " + error);
    if (read && !Same(ours, library)) fuzzing::Fail("read a document other than the library's");
    return 0;
}
