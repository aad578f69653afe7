/*
 * Checks that pictures survive a round trip through a PNG file, that bad files and paths are
 * reported as failures, and how the difference of two pictures is measured.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "app/window/PngFile.h"
#include "support/TempFolder.h"
#include "support/TestWorld.h"

namespace {

// Every byte gets the value, alpha included. The cast comes first so that the product is computed
// as size_t, not int.
vorgan::Picture Plain(int width, int height, uint8_t value) {
    return {width, height, std::vector<uint8_t>(static_cast<size_t>(width) * height * 4, value)};
}

TEST(PngFileTest, APictureComesBackAsItWasWritten) {
    testing_support::TestWorld world;
    vorgan::Picture picture = Plain(3, 2, 0);
    // The 24 bytes become 0, 10, up to 230, so none wraps and a swapped channel or row would show.
    for (size_t i = 0; i < picture.rgba.size(); ++i) picture.rgba[i] = static_cast<uint8_t>(i * 10);
    for (size_t i = 3; i < picture.rgba.size(); i += 4) picture.rgba[i] = 255;
    const auto file = world.dataFolder / "shot.png";
    ASSERT_TRUE(vorgan::WritePng(file, picture));
    const auto read = vorgan::ReadPng(file);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->width, 3);
    EXPECT_EQ(read->height, 2);
    EXPECT_EQ(read->rgba, picture.rgba);
}

TEST(PngFileTest, AMissingOrDamagedFileIsNoPicture) {
    testing_support::TestWorld world;
    EXPECT_FALSE(vorgan::ReadPng(world.dataFolder / "missing.png"));
    const auto damaged = world.dataFolder / "damaged.png";
    // Begins like a real PNG signature, so a check of the first four bytes alone would accept it.
    std::ofstream(damaged) << "\x89PNG not really";
    EXPECT_FALSE(vorgan::ReadPng(damaged));
    EXPECT_FALSE(vorgan::WritePng(world.dataFolder / "no" / "folder.png", Plain(1, 1, 0)));
}

TEST(PngFileTest, TheMeanDifferenceCountsColourNotAlphaAndNeedsOneSize) {
    vorgan::Picture dark = Plain(2, 2, 0);
    vorgan::Picture light = Plain(2, 2, 0);
    // Colour differs by 30 and alpha not at all. Averaging over alpha too would give 22.5 instead
    // of 30.
    for (size_t i = 0; i < light.rgba.size(); ++i) light.rgba[i] = i % 4 == 3 ? 0 : 30;
    EXPECT_EQ(vorgan::MeanDifference(dark, dark), 0.0);
    EXPECT_EQ(vorgan::MeanDifference(dark, light), 30.0);
    EXPECT_FALSE(vorgan::MeanDifference(dark, Plain(2, 3, 0)));
}

}  // namespace
