/*
 * Checks that engine state reached through static calls belongs to the current Engine, or to the
 * program when there is none. A table pairs each change with a test for whether it shows, and two
 * tests run the whole table, once with engines in succession and once with one nested in another.
 * The last two tests do the same for the random sequence and the faked clock outside an engine.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/api.h"
#include "engine/render/sorting_layers.h"

namespace engine {
namespace {

struct Marker : Behaviour {};

// One piece of the engine's state: how a test changes it, and whether the change shows.
struct StateCase {
    const char* name;
    // Takes the engine because the pause and the held key are followed by a step before shows is
    // asked.
    std::function<void(Engine&)> set;
    std::function<bool()> shows;
};

const StateCase kStateCases[] = {
    {"a sorting layer",
     [](Engine&) {
         SortingLayers::Set({{"Default", 0}, {"Sky", 7}});
     },
     [] { return SortingLayers::NameToID("Sky") == 7; }},
    {"a physics layer name", [](Engine&) { Layers::SetName(30, "Fog"); },
     [] { return Layers::NameToLayer("Fog") == 30; }},
    {"a component type",
     [](Engine&) { ComponentTypes::Add<Marker>("StateMarker").Base<Behaviour>(); },
     [] { return ComponentTypes::Create("StateMarker") != nullptr; }},
    {"a random seed", [](Engine&) { Random::InitState(99); }, [] { return Random::seed() == 99; }},
    {"a delivered pause",
     [](Engine& e) {
         Application::SetPaused(true);
         e.Step(1 / 60.0f);
     },
     [] { return Application::isPaused(); }},
    {"a quit request", [](Engine&) { Application::Quit(); },
     [] { return Application::quitRequested(); }},
    {"a frame rate", [](Engine&) { Application::setTargetFrameRate(24); },
     [] { return Application::targetFrameRate() == 24; }},
    {"a held key",
     [](Engine& e) {
         Input::InjectKey(KeyCode::Space, true);
         e.Step(1 / 60.0f);
     },
     [] { return Input::GetKey(KeyCode::Space); }},
    {"a faked wall clock",
     [](Engine&) {
         WallClock::SetFake({2001, 2, 3, 4, 5, 6});
     },
     [] { return WallClock::faked(); }},
    {"the screen size", [](Engine&) { Screen::SetSize(123, 45); },
     [] { return Screen::width() == 123 && Screen::height() == 45; }},
    {"the log's quiet flag", [](Engine&) { Log::SetQuiet(!Log::program().quiet()); },
     [] { return Engine::current().log().quiet() != Log::program().quiet(); }},
};

// Content without layer tables: a new engine has nothing to read them again from.
class EngineStateTest : public ::testing::Test {
protected:
    EngineStateTest() { Resources::SetRoot(ZOOPOP_TEST_CONTENT_DIR "/engine"); }
    ~EngineStateTest() override { Resources::SetRoot(ZOOPOP_CONTENT_DIR); }
};

TEST_F(EngineStateTest, WhatOneEngineSetsIsGoneInTheNext) {
    for (const StateCase& c : kStateCases) {
        SCOPED_TRACE(c.name);
        {
            Engine first;
            c.set(first);
            // Without this, a case whose change never took effect would pass the check on the next
            // engine.
            ASSERT_TRUE(c.shows());
        }
        Engine next;
        EXPECT_FALSE(c.shows());
    }
}

// Tools make an engine of their own inside the caller's: it starts clean and leaves the outer
// one as it was.
TEST_F(EngineStateTest, AnEngineMadeInsideAnotherStartsCleanAndLeavesItAsItWas) {
    for (const StateCase& c : kStateCases) {
        SCOPED_TRACE(c.name);
        Engine outer;
        c.set(outer);
        {
            Engine inner;
            EXPECT_FALSE(c.shows());
            // Stepping the inner engine as well makes sure that running it, not just creating it,
            // leaves the outer one's state alone.
            inner.Step(1 / 60.0f);
        }
        EXPECT_TRUE(c.shows());
    }
}

// Readers used on their own (the level reader) draw from the program's sequence.
TEST_F(EngineStateTest, OutsideAnyEngineRandomIsTheProgramsOwnSequence) {
    Random::InitState(1234);
    const float first = Random::value();
    const float second = Random::value();
    Random::InitState(1234);
    EXPECT_EQ(Random::value(), first);
    {
        Engine engine;
        EXPECT_EQ(Random::seed(), Random::kDefaultSeed);
        Random::InitState(5);
        Random::value();
    }
    EXPECT_EQ(Random::seed(), 1234u);
    // The program's sequence goes on where it stopped: one number was drawn since the last
    // seeding, so the second is due, whatever the engine drew in between.
    EXPECT_EQ(Random::value(), second);
    // The program's sequence outlives this test, so the default seed is put back for the tests
    // that follow.
    Random::InitState(Random::kDefaultSeed);
}

TEST_F(EngineStateTest, OutsideAnyEngineTheWallClockFakeIsTheProgramsOwn) {
    WallClock::SetFake({2010, 1, 1, 0, 0, 0});
    {
        Engine engine;
        EXPECT_FALSE(WallClock::faked());
        WallClock::SetFake({2020, 6, 6, 6, 6, 6});
        EXPECT_EQ(WallClock::Now(), (DateTime{2020, 6, 6, 6, 6, 6}));
    }
    EXPECT_EQ(WallClock::Now(), (DateTime{2010, 1, 1, 0, 0, 0}));
    // No engine's end will clear this one: it is the program's fake and would otherwise stay on
    // for later tests.
    WallClock::ClearFake();
    EXPECT_FALSE(WallClock::faked());
}

}  // namespace
}  // namespace engine
