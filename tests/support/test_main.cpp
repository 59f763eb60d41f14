#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/core/log.h"

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    // CTest runs the tests quiet; a test run by hand shows its log.
    if (std::getenv("ZOOPOP_LOG_QUIET") != nullptr) engine::Log::SetQuiet(true);
    return RUN_ALL_TESTS();
}
