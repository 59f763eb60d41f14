// What the bot's board model says a landing does: the colour group it clears, the balls it
// leaves hanging, and the target pieces among them.

#include <memory>
#include <string>
#include <vector>

#include "game/bot/bot_board.h"
#include "game/levels/game_editor_base.h"
#include "game/levels/map_manager.h"
#include "game/levels/target_manager.h"
#include "tests/game/game_fixture.h"

namespace game {
namespace {

constexpr float kCell = 0.67f;

// A bear hanging from the top row, a bear under it, then two cats: a column down from row 0.
// Two free cells beside it: one touching the lower bear, one touching both cats.
class BotBoardTest : public testing::GameFixture {
protected:
    void SetUp() override {
        auto* editor = engine::CreateGameObject("Editor")->AddComponent<GameEditorBase>();
        editor->itemKinds = {ItemKind{}, ItemKind{nullptr, ItemColor::BEAR, ItemTypes::Simple},
                             ItemKind{nullptr, ItemColor::CAT, ItemTypes::Simple}};
        // Two bears to clear.
        auto target = std::make_shared<TargetManager>(TargetType::ANIMAL);
        std::string error;
        ASSERT_TRUE(target->setTarget("1,2", error)) << error;
        MapManager::Instance()->targetManager = target;

        board.target = TargetType::ANIMAL;
        const ItemKind* column[] = {Bear(), Bear(), Cat(), Cat()};
        for (int row = 0; row < 4; ++row) {
            BotBoard::Ball ball;
            ball.kind = column[row];
            ball.row = row;
            ball.centre = {0, -kCell * static_cast<float>(row)};
            ball.shapes.push_back(BotShape::Circle(ball.centre, 0.3f));
            if (row > 0) ball.near.push_back(row - 1);
            if (row < 3) ball.near.push_back(row + 1);
            ball.cell = static_cast<int>(board.cells.size());
            board.cells.push_back({ball.centre, {}, row, 0, true, row});
            board.balls.push_back(ball);
        }
        besideBear = AddCell({kCell, -kCell}, 1, 1);
        besideCats = AddCell({kCell, -2.5f * kCell}, 2, 1);
    }
    int AddCell(engine::Vector2 centre, int row, int col) {
        board.cells.push_back({centre, {}, row, col, true, -1});
        return static_cast<int>(board.cells.size()) - 1;
    }
    static const ItemKind* Bear() { return &GameEditorBase::Instance()->itemKinds[1]; }
    static const ItemKind* Cat() { return &GameEditorBase::Instance()->itemKinds[2]; }

    BotBoard board;
    int besideBear = -1;
    int besideCats = -1;
};

TEST_F(BotBoardTest, ALandingClearsItsGroupOfThreeDropsWhatHangsAndCountsTheTarget) {
    struct Case {
        const char* what;
        int cell;
        const ItemKind* kind;
        int rainbowHit;
        BotBoard::Outcome expected;
    };
    const Case cases[] = {
        // Both bears and the new one go; the cats below hang from nothing. Three bears, but the
        // target asks for two.
        {"a bear beside the lower bear", besideBear, Bear(), -1, {3, 2, 2, 0, 0}},
        {"a cat beside the lower bear", besideBear, Cat(), -1, {0, 0, 0, 0, 0}},
        {"a cat beside the cats", besideCats, Cat(), -1, {3, 0, 0, 0, 0}},
        {"a bear beside the cats", besideCats, Bear(), -1, {0, 0, 0, 0, 0}},
        // A rainbow joins the colour of the ball it stopped on, whatever its own.
        {"a rainbow cat on the lower bear", besideBear, Cat(), 1, {3, 2, 2, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const BotBoard::Outcome o = board.Land(c.cell, *c.kind, c.rainbowHit);
        EXPECT_EQ(o.cleared, c.expected.cleared);
        EXPECT_EQ(o.dropped, c.expected.dropped);
        EXPECT_EQ(o.progress, c.expected.progress);
        EXPECT_EQ(o.sameNear, c.expected.sameNear);
        EXPECT_EQ(o.special, c.expected.special);
    }
}

TEST_F(BotBoardTest, APairIsNoGroupButCountsAsItsColourNearby) {
    board.balls[3].kind = Bear();
    const BotBoard::Outcome o = board.Land(besideCats, *Cat());
    EXPECT_EQ(o.cleared, 0);
    EXPECT_EQ(o.dropped, 0);
    EXPECT_EQ(o.sameNear, 1);
}

}  // namespace
}  // namespace game
