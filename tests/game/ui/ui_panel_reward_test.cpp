/*
 * Checks that the reward notice takes its title, text and icon from the entry with the item's
 * number, and keeps the previous notice whole when it cannot find all three. Items arrive as text
 * through ShownPanel or as a number straight through SetIconSprite. The tests of refused items
 * therefore show a good item first and then look for its entry again.
 */
#include "game/ui/ui_panel_reward.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "tests/game/ui/dialog_fixture.h"

namespace game {
namespace {

class UIPanelRewardTest : public testing::DialogTest {
protected:
    UIPanelRewardTest() {
        // Null when the panel is absent or of another class; the tests assert it before using it.
        reward = dynamic_cast<UIPanelReward*>(Add(PrefabPath::UIPANEL_REWARD).get());
    }
    std::string Title() const { return TextOf(*reward, "text_title"); }
    std::string Info() const { return TextOf(*reward, "text_Info"); }
    // Image and sprite are both checked before the name is read, so a missing icon fails the
    // comparison and does not crash the test.
    std::string Icon() const {
        auto* image = Child(*reward, "icon").GetComponent<engine::Image>();
        return image && image->sprite ? image->sprite->name : "";
    }
    UIPanelReward* reward = nullptr;
};

struct RewardCase {
    const char* item;
    const char* title;
    const char* info;
    const char* icon;
};

class RewardItemTest : public UIPanelRewardTest,
                       public ::testing::WithParamInterface<RewardCase> {};

TEST_P(RewardItemTest, ShowsTheItemsEntry) {
    const RewardCase& c = GetParam();
    ASSERT_TRUE(reward);
    Panels().ShownPanel(PrefabPath::UIPANEL_REWARD, c.item);
    EXPECT_TRUE(Shown(PrefabPath::UIPANEL_REWARD));
    EXPECT_EQ(Title(), c.title);
    EXPECT_EQ(Info(), c.info);
    EXPECT_EQ(Icon(), c.icon);
}

INSTANTIATE_TEST_SUITE_P(
    Items, RewardItemTest,
    ::testing::Values(RewardCase{"0", "Gems!", "Your gems have been added.", "gem"},
                      RewardCase{"1", "Lives!", "Your lives are full again.", "heart"}));

// The item is an int because it goes straight to SetIconSprite, past the reading of text. The two
// sizes are upper limits for the arrays.
struct RefusedCase {
    const char* name;
    int item;
    size_t titles;  // entries kept in strings_titel
    size_t infos;   // entries kept in strings_info
};

class RewardRefusedTest : public UIPanelRewardTest,
                          public ::testing::WithParamInterface<RefusedCase> {};

// Once only `sprites` was measured: a negative item or shorter texts read past their arrays.
TEST_P(RewardRefusedTest, AnEntryAnArrayLacksKeepsThePreviousNotice) {
    const RefusedCase& c = GetParam();
    ASSERT_TRUE(reward);
    Panels().ShownPanel(PrefabPath::UIPANEL_REWARD, "0");
    // The minimum lets resize only shorten an array. Growing it would add blank entries, and an
    // item that should be refused would then have one.
    reward->strings_titel.resize(std::min(reward->strings_titel.size(), c.titles));
    reward->strings_info.resize(std::min(reward->strings_info.size(), c.infos));
    reward->SetIconSprite(c.item);
    EXPECT_EQ(Count(engine::LogLevel::Error, "超出长度"), 1);
    // All three parts are compared, although only one array may lack the entry: a refusal must not
    // leave a new icon beside an old title.
    EXPECT_EQ(Title(), "Gems!");
    EXPECT_EQ(Info(), "Your gems have been added.");
    EXPECT_EQ(Icon(), "gem");
}

// With two entries the valid items are 0 and 1, so 2 and -1 fall outside. Item 1 with an array cut
// to one entry is just past its end, while the other arrays still hold it.
INSTANTIATE_TEST_SUITE_P(Refused, RewardRefusedTest,
                         ::testing::Values(RefusedCase{"beyond_every_array", 2, 2, 2},
                                           RefusedCase{"negative", -1, 2, 2},
                                           RefusedCase{"titles_shorter", 1, 1, 2},
                                           RefusedCase{"infos_shorter", 1, 2, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(UIPanelRewardTest, AnItemThatIsNoNumberKeepsThePreviousNotice) {
    ASSERT_TRUE(reward);
    // Starts from item 1 and not 0, so that "x" taken for zero would be noticed: the title would
    // turn to "Gems!".
    Panels().ShownPanel(PrefabPath::UIPANEL_REWARD, "1");
    Panels().ShownPanel(PrefabPath::UIPANEL_REWARD, "x");
    EXPECT_EQ(Count(engine::LogLevel::Error, "no reward item 'x'"), 1);
    // The unreadable item does not stop the show itself; the panel is up with its old contents.
    EXPECT_TRUE(Shown(PrefabPath::UIPANEL_REWARD));
    EXPECT_EQ(Title(), "Lives!");
    EXPECT_EQ(Icon(), "heart");
}

TEST_F(UIPanelRewardTest, CloseHidesTheNotice) {
    ASSERT_TRUE(reward);
    Panels().ShownPanel(PrefabPath::UIPANEL_REWARD, "0");
    Press(*reward, "btn_close");
    EXPECT_FALSE(Shown(PrefabPath::UIPANEL_REWARD));
}

}  // namespace
}  // namespace game
