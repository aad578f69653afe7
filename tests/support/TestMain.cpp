#include <gtest/gtest.h>

#include "engine/core/Debug.h"

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    // Tests read the lines they expect from a LogCapture; standard error keeps only the errors.
    engine::Debug::SetStderrLevel(engine::LogLevel::Error);
    return RUN_ALL_TESTS();
}
