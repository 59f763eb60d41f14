// A level that cannot be read leads back out of the game scene, never to an empty board.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/api.h"
#include "game/flow/data_manager.h"
#include "game/flow/menu_sccene.h"
#include "game/foundation/prefab_path.h"
#include "tests/game/flow/flow_fixture.h"
#include "tests/support/temp_folder.h"

namespace game {
namespace {

using engine::LogLevel;

// The shipped start scene, with a second content folder that holds a broken level 21.
class UnreadableLevelTest : public testing::FlowTest {
protected:
    UnreadableLevelTest()
        : FlowTest("", PrefabPath::SCENE_MENU), generated(engine::Resources::generatedRoot()) {
        std::filesystem::create_directories(extra / "level");
        std::ofstream(extra / "level" / "21.txt") << "this is no level\n";
        engine::Resources::SetGeneratedRoot(extra.path());
    }
    ~UnreadableLevelTest() override { engine::Resources::SetGeneratedRoot(generated); }

    testing_support::TempFolder extra;
    std::filesystem::path generated;
};

TEST_F(UnreadableLevelTest, ALevelThatCannotBeReadLeadsBackToTheTitleWithOneErrorLine) {
    ASSERT_TRUE(loaded);
    for (const int level : {21, 22}) {  // a broken file, a missing one
        SCOPED_TRACE("level " + std::to_string(level));
        logs.Clear();
        DataManager::Instance()->setCurrentLevel(level);
        GameManager& manager = *Manager();
        manager.ChangeScene(PrefabPath::SCENE_GAME);
        ASSERT_GT(StepUntil([] {
                      return engine::SceneManager::activeSceneName() == PrefabPath::SCENE_GAME;
                  }),
                  0);
        // Back where the map leads while the content has no map scene.
        ASSERT_GT(StepUntil(
                      [&manager] {
                          return engine::SceneManager::activeSceneName() ==
                                     PrefabPath::SCENE_MENU &&
                                 !manager.Changing();
                      },
                      15),
                  0);
        EXPECT_TRUE(dynamic_cast<MenuSccene*>(manager.currentScene.get()));
        EXPECT_TRUE(Shown(PrefabPath::UIPANEL_MENU));
        EXPECT_FALSE(Covered());
        EXPECT_TRUE(engine::FindGameObjectsWithTag("Ball").empty());
        std::string errors;
        for (const engine::LogLine& line : logs.lines())
            if (line.level == LogLevel::Error) errors += line.text + "\n";
        EXPECT_EQ(Count(LogLevel::Error, ""), 1) << errors;
        EXPECT_EQ(Count(LogLevel::Error, "level/" + std::to_string(level)), 1) << errors;
    }
}

}  // namespace
}  // namespace game
