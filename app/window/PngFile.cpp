/*
 * Reads, writes and compares RGBA pictures through libpng's simplified interface, where one
 * png_image carries the size, the format and any error text. Pixels are packed four bytes each
 * with no padding between rows, which is what the zero row strides ask for.
 */
#include "app/window/PngFile.h"

#include <png.h>
#include <cstdlib>

#include "engine/core/Debug.h"

namespace vorgan {

// The caller must supply width * height * 4 bytes, since libpng takes the size from the header
// fields and not from the vector.
bool WritePng(const std::filesystem::path& file, const Picture& picture) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(picture.width);
    image.height = static_cast<png_uint_32>(picture.height);
    image.format = PNG_FORMAT_RGBA;
    if (!png_image_write_to_file(&image, file.c_str(), 0, picture.rgba.data(), 0, nullptr)) {
        engine::Debug::LogError("Could not write the picture " + file.string() + ": " + image.message);
        return false;
    }
    return true;
}

std::optional<Picture> ReadPng(const std::filesystem::path& file) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, file.c_str())) {
        engine::Debug::LogError("Could not read the picture " + file.string() + ": " + image.message);
        return std::nullopt;
    }
    // Set between the two read steps: it makes libpng convert any PNG to RGBA, and PNG_IMAGE_SIZE
    // below depends on it.
    image.format = PNG_FORMAT_RGBA;
    Picture picture;
    picture.width = static_cast<int>(image.width);
    picture.height = static_cast<int>(image.height);
    picture.rgba.resize(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, picture.rgba.data(), 0, nullptr)) {
        engine::Debug::LogError("Could not read the picture " + file.string() + ": " + image.message);
        png_image_free(&image);
        return std::nullopt;
    }
    return picture;
}

std::optional<double> MeanDifference(const Picture& a, const Picture& b) {
    if (a.width != b.width || a.height != b.height || a.rgba.size() != b.rgba.size()) return std::nullopt;
    // No pixels means no channels to divide by.
    if (a.rgba.empty()) return 0.0;
    double total = 0;
    size_t channels = 0;
    for (size_t i = 0; i < a.rgba.size(); ++i) {
        if (i % 4 == 3) continue;  // alpha is always opaque on screen
        total += std::abs(static_cast<int>(a.rgba[i]) - static_cast<int>(b.rgba[i]));
        ++channels;
    }
    // One pixel of 10, 20, 30 against 13, 20, 36 differs by 9 over three channels, which gives 3.
    return total / static_cast<double>(channels);
}

}  // namespace vorgan
