#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>

#include "game/flow/game_manager.h"
#include "game/flow/map_scene.h"
#include "game/levels/level_count.h"
#include "game/map/map_levels_helper.h"
#include "services/levelmap/level_button.h"
#include "services/levelmap/level_reached.h"
#include "tests/scenario/scenario_fixture.h"

namespace game::scenario {
namespace {

using engine::LogLevel;

/// The real map scene started on its own, as `zoopop --scene MapScene` starts it: its copies of
/// the persistent objects are the only ones, and the game manager enters the map.
class MapSceneTest : public ScenarioFixture {
protected:
    void OpenMap() {
        ASSERT_TRUE(engine::SceneManager::LoadScene("MapScene"));
        for (int i = 0; i < 10; ++i) engine.Step(kFrame);
        map = engine::FindObjectOfType<MapLevelsHelper>();
        ASSERT_NE(map, nullptr);
    }
    /// Error lines, but for the map's panels not yet in the content: those come with the
    /// panels themselves.
    int Errors() const {
        int n = 0;
        for (const engine::LogLine& line : logs.lines()) {
            if (line.level != LogLevel::Error) continue;
            const std::string missing = "LoadUIPanel: no panel template at ";
            if (line.text.starts_with(missing)) {
                std::string path = line.text.substr(missing.size());
                path = path.substr(0, path.find(';'));
                if (engine::Resources::FindFile(typeid(engine::Template), path).empty()) continue;
            }
            ++n;
        }
        return n;
    }
    /// Presses and lifts the mouse over a world point, a frame apart.
    void Click(engine::Vector3 world) {
        const engine::Vector2 at = Screen({world.x, world.y});
        engine::Input::InjectMouse(at, true);
        engine.Step(kFrame);
        engine::Input::InjectMouse(at, false);
        engine.Step(kFrame);
        engine.Step(kFrame);
    }

    MapLevelsHelper* map = nullptr;
};

TEST_F(MapSceneTest, TheMapLoadsWithAButtonForEveryLevelFile) {
    OpenMap();
    ASSERT_GT(LevelCount(), 1);
    EXPECT_EQ(map->levelsCount(), LevelCount());
    for (int n = 1; n <= LevelCount(); ++n) {
        services::LevelButton* button = map->button(n);
        ASSERT_NE(button, nullptr) << n;
        engine::Transform* label = button->transform().Find("Label/Number");
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->gameObject().GetComponent<engine::Text>()->text, std::to_string(n));
        EXPECT_EQ(button->locked(), n > 1) << "a new player has only level 1 open";
    }
    EXPECT_TRUE(map->button(1)->isCurrent());
    engine::Ref<GameManager> manager = GameManager::Instance();
    ASSERT_TRUE(manager);
    EXPECT_NE(dynamic_cast<MapScene*>(manager->currentScene.get()), nullptr)
        << "the map's scene object is entered";
    EXPECT_EQ(Errors(), 0);
}

TEST_F(MapSceneTest, ATapOnLevelOnesButtonStartsIt) {
    engine::Settings& record = engine::Engine::current().settings();
    record.SetInt("OpenLevel", 3);
    record.SetInt("Level.001.StarsCount", 2);
    record.SetInt("Level.002.StarsCount", 1);
    OpenMap();
    ASSERT_EQ(map->currentLevel(), 3);
    // The map starts over level 3; scrolled down to level 1 by the wheel.
    engine::Input::InjectScroll({0, -10});
    engine.Step(kFrame);
    Click(map->button(1)->transform().position());
    EXPECT_EQ(DataManager::Instance()->currentLevel(), 1);
    EXPECT_EQ(CurrentGameState(), GameState::GameStart);
    EXPECT_EQ(store.Reopen().GetInt("OpenLevel"), 1) << "kept in the record";
}

TEST_F(MapSceneTest, ATapOnALockedLevelChangesNothing) {
    OpenMap();
    Click(map->button(2)->transform().position());
    EXPECT_TRUE(map->button(2)->shaking());
    EXPECT_EQ(DataManager::Instance()->currentLevel(), 1);
    EXPECT_NE(CurrentGameState(), GameState::GameStart);
}

TEST_F(MapSceneTest, LeavingTheMapStopsHearingItsLevels) {
    OpenMap();
    engine::Ref<GameManager> manager = GameManager::Instance();
    manager->ChangeScene("GameScene");
    ASSERT_TRUE(StepUntil([&] { return !manager->Changing(); }, 15));
    ASSERT_EQ(engine::SceneManager::activeSceneName(), "GameScene");
    const GameState before = CurrentGameState();
    services::LevelReached::Raise(2);
    EXPECT_EQ(DataManager::Instance()->currentLevel(), 1);
    EXPECT_EQ(CurrentGameState(), before);
}

TEST_F(MapSceneTest, TheMapFitsEveryScreenShape) {
    // A finger is about 7 mm: at 540 x 960 on a phone that is some 60 pixels.
    constexpr float kSmallestTouch = 56;
    struct Shape {
        int width, height;
        float cameraSize;  // tall phones take the map's larger sizes, wider screens its own
    };
    for (const Shape& shape : {Shape{540, 960, 13.66f}, Shape{1080, 2340, 16.45f},
                               Shape{720, 960, 10}, Shape{960, 540, 10}}) {
        SCOPED_TRACE(std::to_string(shape.width) + "x" + std::to_string(shape.height));
        engine::Screen::SetSize(shape.width, shape.height);
        OpenMap();
        engine::Camera* camera = engine::Camera::main();
        EXPECT_FLOAT_EQ(camera->orthographicSize, shape.cameraSize);
        // Every level's button, scrolled to, is whole on the screen and big enough to tap.
        const float pixelsPerUnit = shape.height / (2 * camera->orthographicSize);
        EXPECT_GE(2 * map->buttonRadius * pixelsPerUnit, kSmallestTouch);
        for (int n = 1; n <= map->levelsCount(); ++n) {
            map->CentreOn(n);
            const engine::Vector3 centre =
                camera->WorldToScreenPoint(map->button(n)->transform().position());
            const float radius = map->buttonRadius * pixelsPerUnit;
            EXPECT_GE(centre.x - radius, 0) << n;
            EXPECT_LE(centre.x + radius, shape.width) << n;
            EXPECT_GE(centre.y - radius, 0) << n;
            EXPECT_LE(centre.y + radius, shape.height) << n;
        }
        const float halfHeight = camera->orthographicSize;
        const float halfWidth = halfHeight * shape.width / shape.height;
        engine::Transform* tiles = map->transform().Find("Background");
        ASSERT_NE(tiles, nullptr);
        ASSERT_GT(tiles->childCount(), 0);
        // From the lowest view to the highest, every edge of the view is on a tile.
        float low = 1e9f, high = -1e9f, left = 1e9f, right = -1e9f;
        for (engine::Transform* tile : tiles->children()) {
            const auto* sprite = tile->gameObject().GetComponent<engine::SpriteRenderer>();
            const engine::Vector2 size = sprite->size();
            low = std::min(low, tile->position().y - size.y / 2);
            high = std::max(high, tile->position().y + size.y / 2);
            left = std::min(left, tile->position().x - size.x / 2);
            right = std::max(right, tile->position().x + size.x / 2);
        }
        const float x = camera->transform().position().x;
        EXPECT_LE(left, x - halfWidth);
        EXPECT_GE(right, x + halfWidth);
        map->ScrollTo(-1e6f);
        EXPECT_LE(low, map->scroll() - halfHeight);
        map->ScrollTo(1e6f);
        EXPECT_GE(high, map->scroll() + halfHeight);
        EXPECT_EQ(Errors(), 0);
    }
    engine::Screen::SetSize(540, 960);
}

}  // namespace
}  // namespace game::scenario
