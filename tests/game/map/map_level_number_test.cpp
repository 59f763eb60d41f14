/*
 * Checks how a level number is read out of an object's name, first on plain strings through
 * ReadNumber, then on the shipped level button, whose label must carry that number. The button
 * tests give a template a level name, instantiate it and read the label at once, with no engine
 * frame stepped in between.
 */
#include "game/map/map_level_number.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "tests/game/game_fixture.h"

namespace game::testing {
namespace {

using engine::LogLevel;

TEST(MapLevelNumberTest, TheNumberIsWhatIsLeftOfTheName) {
    struct Case {
        const char* name;
        std::optional<int> number;
    };
    // "Level" may occur more than once, as in "LevelLevel3", but a second "(Clone)" or a space
    // before it leaves something that is not a number, so the result is empty.
    for (const Case& c : std::vector<Case>{
             {"Level7", 7},
             {"Level12(Clone)", 12},
             {"Level20", 20},
             {"LevelLevel3", 3},
             {"Level", std::nullopt},
             {"LevelX", std::nullopt},
             {"Level12 (Clone)", std::nullopt},
             {"Level1(Clone)(Clone)", std::nullopt},
             {"Level-", std::nullopt},
             {"(Clone)", std::nullopt},
         })
        EXPECT_EQ(MapLevelNumber::ReadNumber(c.name), c.number) << c.name;
}

/// The shipped level button, made under a level object's name as the map makes it.
class MapButtonTest : public GameFixture {
protected:
    // Runs after the GameFixture constructor, so this root replaces the test content set there.
    MapButtonTest() { engine::Resources::SetRoot(ZOOPOP_CONTENT_DIR); }

    static engine::Ref<engine::GameObject> MakeButton(const std::string& name) {
        auto shipped = engine::Resources::Load<engine::Template>("Prefabs/Map/LevelButton");
        EXPECT_TRUE(shipped);
        if (!shipped) return {};
        // The name is set on a copy, so the loaded template keeps its own name for later loads.
        engine::Template named = *shipped;
        named.root["name"] = name;
        return engine::Instantiate(named);
    }
    static std::string Label(engine::GameObject& button) {
        engine::Transform* t = button.transform().Find("Label/Number");
        EXPECT_NE(t, nullptr);
        return t ? t->gameObject().GetComponent<engine::Text>()->text : "";
    }
};

TEST_F(MapButtonTest, TheLabelShowsTheLevelObjectsNumber) {
    engine::Ref<engine::GameObject> button = MakeButton("Level12");
    ASSERT_TRUE(button);
    // Instantiating adds "(Clone)" to the name, so the label can read 12 only if that suffix is
    // dropped.
    EXPECT_EQ(button->name(), "Level12(Clone)");
    EXPECT_EQ(Label(*button), "12");
    EXPECT_EQ(Count(LogLevel::Error, ""), 0);
}

TEST_F(MapButtonTest, ANameWithoutANumberLogsOnceAndLeavesTheText) {
    engine::Ref<engine::GameObject> button = MakeButton("Bonus");
    ASSERT_TRUE(button);
    EXPECT_EQ(Label(*button), "");
    EXPECT_EQ(Count(LogLevel::Error,
                    "MapLevelNumber: the level object 'Bonus(Clone)' is not "
                    "named Level and a number; its label is left as it is"),
              1);
    // Empty text matches every error line, so this rules out any error besides the one expected
    // above.
    EXPECT_EQ(Count(LogLevel::Error, ""), 1);
}

}  // namespace
}  // namespace game::testing
