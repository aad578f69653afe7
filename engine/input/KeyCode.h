#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace engine {

// The keys game code asks about; ToString gives each name as spelled, which is also how scripted
// input files name them.
// clang-format off
enum class KeyCode {
    None,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
    Space, Return, Escape, Tab, Backspace,
    LeftShift, RightShift, LeftControl, RightControl,
    UpArrow, DownArrow, LeftArrow, RightArrow,
};
// clang-format on

inline constexpr size_t kKeyCodeCount = static_cast<size_t>(KeyCode::RightArrow) + 1;

const char* ToString(KeyCode key);
// The key of that exact name; nullopt for an unknown one (and for "None").
std::optional<KeyCode> ParseKeyCode(std::string_view name);

}  // namespace engine
