/*
 * Checks which lines a LogCapture receives when it is opened inside an engine, outside any engine,
 * or around a nested one, and where a new engine takes its quiet setting from. Lifetimes drive the
 * tests: engines and captures are made and ended in a chosen order, and the lines logged in
 * between show what each capture was listening to.
 */
#include "engine/core/log.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "engine/engine.h"

namespace engine {
namespace {

TEST(LogTest, ACaptureOpenedInAnEngineSeesItsLinesAndNoneOfTheNext) {
    // Held in an optional so that reset() can end the engine in mid-test while the capture lives
    // on.
    std::optional<Engine> first{std::in_place};
    auto capture = std::make_unique<LogCapture>();
    Log::Info("first engine");
    first.reset();
    Log::Info("between engines");
    {
        Engine next;
        Log::Error("next engine");
    }
    ASSERT_EQ(capture->lines().size(), 1u);
    EXPECT_EQ(capture->lines()[0].text, "first engine");
    EXPECT_EQ(capture->lines()[0].level, LogLevel::Info);
    capture.reset();  // outlived its engine: nothing left to unhook from
}

TEST(LogTest, ACaptureOpenedOutsideAnyEngineSeesEveryLine) {
    LogCapture capture;
    Log::Info("before");
    {
        Engine engine;
        Log::Warning("in the engine");
        Engine inner;
        Log::Error("in an inner engine");
    }
    Log::Info("after");
    EXPECT_EQ(capture.Count("before"), 1);
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, "in the engine"));
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "in an inner engine"));
    EXPECT_EQ(capture.Count("after"), 1);
}

TEST(LogTest, ACaptureSeesTheLinesOfEnginesMadeInsideItsOwnAndGoesOnAfterThem) {
    Engine outer;
    LogCapture outerLogs;
    {
        Engine inner;
        LogCapture innerLogs;
        Log::Error("inner");
        EXPECT_EQ(innerLogs.Count("inner"), 1);
        EXPECT_EQ(outerLogs.Count("inner"), 1);
        inner.Run(1);
    }
    Log::Error("outer");
    EXPECT_EQ(outerLogs.Count("outer"), 1);
}

TEST(LogTest, QuietSetOutsideAnyEngineIsWhereNewEnginesStart) {
    // Working with the opposite of the current value makes the test hold whichever way the
    // program's flag stood.
    const bool was = Log::program().quiet();
    Log::SetQuiet(!was);
    {
        Engine engine;
        EXPECT_EQ(engine.log().quiet(), !was);
        Log::SetQuiet(was);  // the engine's own: the program keeps its choice
        EXPECT_EQ(Log::program().quiet(), !was);
    }
    EXPECT_EQ(Log::program().quiet(), !was);
    // The flag belongs to the program and outlives this test, so it is put back as it was found.
    Log::SetQuiet(was);
}

}  // namespace
}  // namespace engine
