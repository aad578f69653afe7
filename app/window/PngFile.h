#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

namespace vorgan {

// An RGBA picture, rows from the top.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;
};

// False, with a log line, when the file cannot be written.
bool WritePng(const std::filesystem::path& file, const Picture& picture);
// Nullopt, with a log line, when the file is missing or not a PNG.
std::optional<Picture> ReadPng(const std::filesystem::path& file);
// The mean difference of the colour channels (0..255); nullopt when the sizes differ.
std::optional<double> MeanDifference(const Picture& a, const Picture& b);

}  // namespace vorgan
