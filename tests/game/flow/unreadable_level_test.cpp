// A level that cannot be read leads back out of the game scene, never to an empty board.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/api.h"
#include "game/flow/data_manager.h"
#include "game/flow/map_scene.h"
#include "game/foundation/prefab_path.h"
#include "tests/game/flow/flow_fixture.h"
#include "tests/support/temp_folder.h"

namespace game {
namespace {

using engine::LogLevel;

// The shipped start scene, with a second content folder that holds a broken level 61.
class UnreadableLevelTest : public testing::FlowTest {
protected:
    UnreadableLevelTest()
        : FlowTest("", PrefabPath::SCENE_MENU), generated(engine::Resources::generatedRoot()) {
        std::filesystem::create_directories(extra / "level");
        std::ofstream(extra / "level" / "61.txt") << "this is no level\n";
        // The synthesised sounds stay where the map's music is looked for.
        if (std::filesystem::exists(generated / "sound"))
            std::filesystem::create_directory_symlink(generated / "sound", extra / "sound");
        engine::Resources::SetGeneratedRoot(extra.path());
    }
    ~UnreadableLevelTest() override { engine::Resources::SetGeneratedRoot(generated); }

    testing_support::TempFolder extra;
    std::filesystem::path generated;
};

TEST_F(UnreadableLevelTest, ALevelThatCannotBeReadLeadsBackToTheMapWithOneErrorLine) {
    ASSERT_TRUE(loaded);
    for (const int level : {61, 62}) {  // a broken file, a missing one
        SCOPED_TRACE("level " + std::to_string(level));
        logs.Clear();
        DataManager::Instance()->setCurrentLevel(level);
        GameManager& manager = *Manager();
        manager.ChangeScene(PrefabPath::SCENE_GAME);
        ASSERT_GT(StepUntil([] {
                      return engine::SceneManager::activeSceneName() == PrefabPath::SCENE_GAME;
                  }),
                  0);
        ASSERT_GT(StepUntil(
                      [&manager] {
                          return engine::SceneManager::activeSceneName() == PrefabPath::SCENE_MAP &&
                                 !manager.Changing();
                      },
                      15),
                  0);
        EXPECT_TRUE(dynamic_cast<MapScene*>(manager.currentScene.get()));
        EXPECT_FALSE(Covered());
        EXPECT_TRUE(engine::FindGameObjectsWithTag("Ball").empty());
        // The map's panels that the content does not have yet say so; they are not this fault.
        std::string errors;
        int faults = 0;
        for (const engine::LogLine& line : logs.lines()) {
            if (line.level != LogLevel::Error) continue;
            const std::string missing = "LoadUIPanel: no panel template at ";
            if (line.text.starts_with(missing) &&
                engine::Resources::FindFile(
                    typeid(engine::Template),
                    line.text.substr(missing.size(), line.text.find(';') - missing.size()))
                    .empty())
                continue;
            errors += line.text + "\n";
            ++faults;
        }
        EXPECT_EQ(faults, 1) << errors;
        EXPECT_EQ(Count(LogLevel::Error, "level/" + std::to_string(level)), 1) << errors;
    }
}

}  // namespace
}  // namespace game
