// The win dialog: the earned stars and the score counting up to the final score.

#include "game/ui/ui_panel_win.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "game/levels/map_manager.h"
#include "tests/game/ui/dialog_fixture.h"

namespace game {
namespace {

// The level's star thresholds.
constexpr int kOneStar = 500;
constexpr int kTwoStars = 1200;
constexpr int kThreeStars = 2000;

class UIPanelWinTest : public testing::DialogTest {
protected:
    UIPanelWinTest() {
        MapData& level = *MapManager::Instance()->mapData;
        level.star_1_number = kOneStar;
        level.star_2_number = kTwoStars;
        level.star_3_number = kThreeStars;
        Data().setCurrentLevel(4);
        win = dynamic_cast<UIPanelWin*>(Add(PrefabPath::UIPANEL_WIN).get());
    }
    /// The final score and the stars the level earned, as the win sequence leaves them.
    void Won(int score, int stars) {
        Data().InitLevelData();
        Data().setScore(score);
        Data().levelStars = stars;
    }
    std::array<bool, 3> Lit() const {
        std::array<bool, 3> lit{};
        for (size_t i = 0; i < lit.size(); ++i)
            lit[i] = i < win->_stars.size() && win->_stars[i] && win->_stars[i]->activeSelf();
        return lit;
    }
    std::string ScoreShown() const { return TextOf(*win, "Text/text_score_number"); }

    UIPanelWin* win = nullptr;
};

TEST_F(UIPanelWinTest, AScoreBelowOneStepShowsTheStepOnceThenTheScore) {
    ASSERT_TRUE(win);
    Won(150, 0);
    Panels().ShownPanel(PrefabPath::UIPANEL_WIN);
    EXPECT_EQ(ScoreShown(), "200");
    // One step of the count is a little over a frame.
    engine.Step(1.0f / 60);
    EXPECT_EQ(ScoreShown(), "200");
    engine.Step(1.0f / 60);
    EXPECT_EQ(ScoreShown(), "150");
    engine.RunFor(2);
    EXPECT_EQ(ScoreShown(), "150");
    EXPECT_EQ(Lit(), (std::array<bool, 3>{false, false, false}));
}

TEST_F(UIPanelWinTest, TheCountClimbsByStepsAndEndsOnTheExactScore) {
    ASSERT_TRUE(win);
    Won(1150, 1);
    Panels().ShownPanel(PrefabPath::UIPANEL_WIN);
    EXPECT_EQ(ScoreShown(), "200");
    engine.Run(2);
    EXPECT_EQ(ScoreShown(), "400");
    EXPECT_GE(StepUntil([this] { return ScoreShown() == "1150"; }), 0);
    EXPECT_EQ(TextOf(*win, "Level/text_level"), "Level:4");
}

struct StarCase {
    const char* name;
    int score;
    int stars;
    std::array<bool, 3> lit;
};

class WinStarsTest : public UIPanelWinTest, public ::testing::WithParamInterface<StarCase> {};

// The count passes the final score by up to one step; a star lit on that passing value was
// never earned (1150 once lit the 1200 star).
TEST_P(WinStarsTest, OnlyTheEarnedStarsLight) {
    const StarCase& c = GetParam();
    ASSERT_TRUE(win);
    ASSERT_EQ(win->_stars.size(), 3u);
    Won(c.score, c.stars);
    Panels().ShownPanel(PrefabPath::UIPANEL_WIN);
    EXPECT_EQ(Lit(), (std::array<bool, 3>{false, false, false}));
    // Past the count and the star display both.
    engine.RunFor(4);
    EXPECT_EQ(ScoreShown(), std::to_string(c.score));
    EXPECT_EQ(Lit(), c.lit);
}

INSTANTIATE_TEST_SUITE_P(
    Scores, WinStarsTest,
    ::testing::Values(StarCase{"just_below_two_stars", 1150, 1, {true, false, false}},
                      StarCase{"just_below_three_stars", 1990, 2, {true, true, false}},
                      StarCase{"on_two_stars", 1200, 2, {true, true, false}},
                      StarCase{"three_stars", 2100, 3, {true, true, true}},
                      StarCase{"below_one_star", 450, 0, {false, false, false}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(UIPanelWinTest, TheStarDisplayLightsOneStarASecondWithItsSound) {
    ASSERT_TRUE(win);
    SoundManager& sound = MakeSoundPlayer();
    // A score under every threshold: only the star display lights anything.
    Won(100, 2);
    Panels().ShownPanel(PrefabPath::UIPANEL_WIN);
    engine.RunFor(0.9f);
    EXPECT_EQ(Lit(), (std::array<bool, 3>{false, false, false}));
    engine.RunFor(0.2f);
    EXPECT_EQ(Lit(), (std::array<bool, 3>{true, false, false}));
    EXPECT_EQ(HeardOnUI(sound), "ReachedGoal");
    engine.RunFor(1);
    EXPECT_EQ(Lit(), (std::array<bool, 3>{true, true, false}));
    engine.RunFor(2);
    EXPECT_EQ(Lit(), (std::array<bool, 3>{true, true, false}));
}

TEST_F(UIPanelWinTest, ShowingAgainStartsTheDisplayAfresh) {
    ASSERT_TRUE(win);
    Won(2100, 3);
    Panels().ShownPanel(PrefabPath::UIPANEL_WIN);
    engine.RunFor(4);
    ASSERT_EQ(Lit(), (std::array<bool, 3>{true, true, true}));
    Won(300, 0);
    Panels().ShownPanel(PrefabPath::UIPANEL_WIN);
    EXPECT_EQ(Lit(), (std::array<bool, 3>{false, false, false}));
    engine.RunFor(4);
    EXPECT_EQ(ScoreShown(), "300");
    EXPECT_EQ(Lit(), (std::array<bool, 3>{false, false, false}));
}

}  // namespace
}  // namespace game
