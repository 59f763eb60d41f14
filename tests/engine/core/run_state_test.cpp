/*
 * Pins when the callbacks registered with RunState run: once each, newest first, at a reset that
 * comes with the first Engine and again when the last one goes. The list belongs to the whole
 * program, so the first two tests empty it before they count.
 */
#include "engine/core/run_state.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/engine.h"

namespace engine {
namespace {

TEST(RunStateTest, ResetsRunNewestFirstOnceEach) {
    RunState::Reset();
    std::string order;
    RunState::OnReset([&] { order += "a"; });
    RunState::OnReset([&] { order += "b"; });
    RunState::OnReset(nullptr);  // nothing to run: not kept
    EXPECT_EQ(RunState::pending(), 2);
    RunState::Reset();
    EXPECT_EQ(order, "ba");
    EXPECT_EQ(RunState::pending(), 0);
    RunState::Reset();
    EXPECT_EQ(order, "ba");
}

TEST(RunStateTest, WhatAResetRegistersWaitsForTheNextReset) {
    RunState::Reset();
    int again = 0;
    // The inner callback is registered while the reset is still running, so it has to stay pending
    // and not run in the same pass.
    RunState::OnReset([&] { RunState::OnReset([&] { ++again; }); });
    RunState::Reset();
    EXPECT_EQ(again, 0);
    EXPECT_EQ(RunState::pending(), 1);
    RunState::Reset();
    EXPECT_EQ(again, 1);
}

TEST(RunStateTest, TheFirstEngineStartsFromEmptyAndTheLastOneEndsTheRun) {
    int resets = 0;
    RunState::OnReset([&] { ++resets; });  // left over from before the run
    {
        Engine first;
        EXPECT_EQ(resets, 1);
        RunState::OnReset([&] { ++resets; });
        {
            Engine nested;  // not the first: the run goes on
        }
        EXPECT_EQ(resets, 1);
        EXPECT_EQ(RunState::pending(), 1);
    }
    EXPECT_EQ(resets, 2);
    EXPECT_EQ(RunState::pending(), 0);
}

}  // namespace
}  // namespace engine
