/*
 * Follows the fullscreen wish from Application or the configuration to the render backend. The
 * wish is readable at once, but the backend hears of it only when Step begins a frame, so each
 * test checks both sides around a Step.
 */
#include <gtest/gtest.h>

#include "engine/api.h"
#include "engine/render/render_system.h"

namespace engine {
namespace {

// Looks the backend up on each call, so after SetBackend it gives the new one.
RenderBackend& Backend() {
    return Engine::current().GetSystem<RenderSystem>()->backend();
}

TEST(Fullscreen, TheWishReachesTheBackendAsTheNextFrameBegins) {
    Engine engine;
    EXPECT_FALSE(Application::fullscreen());
    Application::setFullscreen(true);
    EXPECT_TRUE(Application::fullscreen());
    EXPECT_FALSE(Backend().fullscreen()) << "not before the frame";
    engine.Step(1.0f / 60);
    EXPECT_TRUE(Backend().fullscreen());
    Application::setFullscreen(false);
    engine.Step(1.0f / 60);
    EXPECT_FALSE(Backend().fullscreen());
}

TEST(Fullscreen, TheConfigurationGivesTheFirstWish) {
    EngineConfig config;
    config.fullscreen = true;
    Engine engine(config);
    EXPECT_TRUE(Application::fullscreen());
    engine.Step(1.0f / 60);
    EXPECT_TRUE(Backend().fullscreen());
}

TEST(Fullscreen, ANewTargetIsToldTheWishToo) {
    Engine engine;
    Application::setFullscreen(true);
    engine.Step(1.0f / 60);
    engine.GetSystem<RenderSystem>()->SetBackend(MakeHeadlessBackend(320, 240));
    // The new backend starts windowed although the wish has not changed, so the next frame must
    // pass it on again.
    EXPECT_FALSE(Backend().fullscreen());
    engine.Step(1.0f / 60);
    EXPECT_TRUE(Backend().fullscreen());
}

TEST(Fullscreen, WithoutAnEngineTheWishIsDropped) {
    Application::setFullscreen(true);
    EXPECT_FALSE(Application::fullscreen());
}

TEST(Fullscreen, EachEngineStartsFromItsOwnConfiguration) {
    {
        // The inner scope ends the first engine before the second is built.
        Engine first;
        Application::setFullscreen(true);
    }
    Engine second;
    EXPECT_FALSE(Application::fullscreen());
}

}  // namespace
}  // namespace engine
