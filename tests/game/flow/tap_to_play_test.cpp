// The title screen's way into play: a tap, Return or Space enters the player's current level.

#include <gtest/gtest.h>

#include <string>

#include "engine/api.h"
#include "game/flow/data_manager.h"
#include "game/flow/game_scene.h"
#include "game/flow/menu_sccene.h"
#include "game/foundation/prefab_path.h"
#include "tests/game/flow/flow_fixture.h"

namespace game {
namespace {

class TapToPlayTest : public testing::FlowTest {
protected:
    // Starts in the title scene instead of the fixture's usual start.
    TapToPlayTest() : FlowTest("", PrefabPath::SCENE_MENU) {}
    // True from the moment the game scene is asked for, because currentScene is replaced before
    // the load. It stays true after the arrival, so it means that play was chosen, not that the
    // cover is still moving.
    bool Changing() const {
        return dynamic_cast<GameScene*>(Manager()->currentScene.get()) != nullptr;
    }
};

TEST_F(TapToPlayTest, NothingHappensUntilThePlayerTaps) {
    ASSERT_TRUE(loaded);
    // Sixty steps of a sixtieth make one second, enough for a change that starts by itself to
    // show.
    for (int i = 0; i < 60; ++i) engine.Step(1.0f / 60);
    EXPECT_FALSE(Changing());
    EXPECT_FALSE(Covered());
}

enum class How { Tap, Return, Space };

class TapToPlayWays : public TapToPlayTest, public ::testing::WithParamInterface<How> {
protected:
    // Press and release fall in separate frames, so the game sees the button down for one frame
    // and then up. Injected together, the release could hide the press.
    void Tap() {
        engine::Input::InjectMouse({270, 480}, true);
        engine.Step(1.0f / 60);
        engine::Input::InjectMouse({270, 480}, false);
        engine.Step(1.0f / 60);
    }
};

TEST_P(TapToPlayWays, EntersTheStoredLevelOnce) {
    ASSERT_TRUE(loaded);
    const How how = GetParam();
    // The tap case also covers the player without a stored level, with 0 that must become 1. The
    // key cases store 4, which must be kept.
    DataManager::Instance()->setCurrentLevel(how == How::Tap ? 0 : 4);
    if (how == How::Tap) {
        Tap();
    } else {
        const auto key = how == How::Return ? engine::KeyCode::Return : engine::KeyCode::Space;
        engine::Input::InjectKey(key, true);
        engine.Step(1.0f / 60);
        engine::Input::InjectKey(key, false);
        engine.Step(1.0f / 60);
    }
    EXPECT_TRUE(Changing());
    EXPECT_TRUE(Covered());
    // No stored level yet means the first one.
    EXPECT_EQ(DataManager::Instance()->currentLevel(), how == How::Tap ? 1 : 4);
    // A second tap while the cover closes starts no second change.
    const BaseScene* incoming = Manager()->currentScene.get();
    // The incoming scene must stay the same object: a second change would have put another one in
    // its place or in line behind it.
    Tap();
    EXPECT_EQ(Manager()->currentScene.get(), incoming);
    // Waiting for the cover to open lets the load finish, so the name below is that of the scene
    // reached and not only of the one asked for.
    ASSERT_GT(StepUntil([] { return !Covered(); }), 0);
    EXPECT_EQ(engine::SceneManager::activeSceneName(), PrefabPath::SCENE_GAME);
}

INSTANTIATE_TEST_SUITE_P(Ways, TapToPlayWays, ::testing::Values(How::Tap, How::Return, How::Space),
                         [](const auto& info) {
                             // Gives each case a readable name in the test report in place of its
                             // index. GoogleTest needs these names to be unique.
                             return std::string(info.param == How::Tap      ? "Tap"
                                                : info.param == How::Return ? "Return"
                                                                            : "Space");
                         });

}  // namespace
}  // namespace game
