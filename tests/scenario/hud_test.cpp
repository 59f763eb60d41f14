// The game screen on the real game scene, entered as the game enters it: its target counter,
// its moves counter, a power button and a boost button, each touched as a player does.

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "game/flow/game_scene.h"
#include "game/foundation/prefab_path.h"
#include "game/foundation/sound_manager.h"
#include "game/shooting/boost_manager.h"
#include "game/shooting/fish_item.h"
#include "game/shooting/move_item.h"
#include "game/shooting/power_item.h"
#include "game/shooting/power_manager.h"
#include "game/ui/ui_panel_game.h"
#include "game/ui/ui_panel_manager.h"
#include "scenario/scenario_fixture.h"
#include "tests/support/tap_element.h"

namespace game::scenario {
namespace {

// Level 1: a TOP level without powers; level 3: a TOP level with the fire power only.
constexpr int kTopLevel = 1;
constexpr int kFireLevel = 3;
// Balls that fill the power meter.
constexpr int kBallsToFill = 29;

// Two ways in: Enter builds the board first and then enters the scene, while EnterBeforeTheBoard
// enters first and lets the board come later. Child and TextOf look under `hud`, which only Enter
// sets, so a test must call Enter before using them.
class Hud : public ScenarioFixture {
protected:
    // The tests arm powers and boosts through these shared Instance() objects, so both are cleared
    // here before the scene is left.
    void TearDown() override {
        PowerManager::Instance()->powerups = Powerups::NONE;
        BoostManager::Instance()->Init();
        scene.ExiteScene();
    }

    /// The level's board, then the scene's panels as the game adds them on entry.
    UIPanelGame& Enter(int level) {
        Open(level);
        scene.EnterScene();
        auto* panel = dynamic_cast<UIPanelGame*>(
            UIPanelManager::Instance()->GetBaseUI(PrefabPath::UIPANEL_GAME).get());
        EXPECT_TRUE(panel);
        hud = panel;
        // One frame runs before the caller reads the screen, so the panel has been stepped at
        // least once with the level in place.
        engine.Step(kFrame);
        return *panel;
    }
    // Paths are relative to the panel's root, with a slash between parents and children, as in
    // "top/moves/text_move".
    engine::GameObject& Child(const std::string& path) {
        engine::Transform* t = hud->transform().Find(path);
        EXPECT_TRUE(t) << path;
        return t->gameObject();
    }
    std::string TextOf(const std::string& path) {
        return Child(path).GetComponent<engine::Text>()->text;
    }
    /// The balls of the board below row 0, which no TOP target counts.
    static std::vector<engine::Ref<BallBase>> BallsBelowTheTop() {
        // Filled row by row from row 1 down, skipping empty cells and balls already destroyed. A
        // caller that destroys by index therefore clears the upper rows first.
        std::vector<engine::Ref<BallBase>> balls;
        for (int row = 1; row < 12; ++row)
            for (int col = 0; col < 11; ++col)
                if (BallBase* ball = BallAt(row, col); ball && !ball->destroyed())
                    balls.emplace_back(ball);
        return balls;
    }
    /// The clip the sound player's last channel (the "other" one) is heard playing.
    static std::string HeardOnOther() {
        // A missing sound player or channel gives its own words, so a failed comparison with a
        // clip name shows what was absent. The empty string means the channel is there but idle or
        // without a clip.
        auto sound = SoundManager::Instance();
        if (!sound) return "no sound player";
        auto channels = sound->gameObject().GetComponents<engine::AudioSource>();
        if (channels.size() < 4) return "no channels";
        engine::AudioSource* other = channels[3];
        return other->isPlaying() && other->clip() ? other->clip()->name : "";
    }

    /// The scene entered from `from` in the same frame as its load, before its board is
    /// built: the screen takes the level's stars and powers once the board stands.
    void EnterBeforeTheBoard(GameState from);

    // Entered and left by hand: each test's EnterScene is matched by the ExiteScene in TearDown.
    GameScene scene;
    engine::Ref<UIPanelGame> hud;
};

TEST_F(Hud, EnteredFromTheMapBeforeTheBoardIsBuiltTheScreenTakesTheLevelsStarsAndPowers) {
    EnterBeforeTheBoard(GameState::GameStart);
}

// Here the state still says the previous level was won when the scene is entered. The same checks
// as from the map must hold.
TEST_F(Hud, EnteredAgainFromAWonLevelTheScreenStillWaitsForTheNewBoard) {
    EnterBeforeTheBoard(GameState::GameWinMenu);
}

void Hud::EnterBeforeTheBoard(GameState from) {
    // What a level button does, then the scene's entry in the same frame as its load.
    DataManager::Instance()->Init();
    DataManager::Instance()->setCurrentLevel(kFireLevel);
    DataManager::Instance()->InitLevelData();
    // The state events and the sound controller sit on an object marked to survive the load;
    // otherwise LoadScene would remove them with the old scene.
    engine::GameObject* kept = engine::CreateGameObject("Kept");
    kept->AddComponent<GameEvent>();
    kept->AddComponent<SoundController>();
    engine::DontDestroyOnLoad(*kept);
    SetState(from);
    // Empty map data makes the star numbers read 0 until the new board is built, so nothing from
    // an earlier level can pass for this one's.
    MapManager::Instance()->mapData = std::make_shared<MapData>();
    ASSERT_TRUE(engine::SceneManager::LoadScene("GameScene"));
    scene.EnterScene();
    auto* panel = dynamic_cast<UIPanelGame*>(
        UIPanelManager::Instance()->GetBaseUI(PrefabPath::UIPANEL_GAME).get());
    ASSERT_TRUE(panel);
    // Guards the premise: if the level had already been read, the checks further down would say
    // nothing about the screen waiting for it.
    ASSERT_EQ(MapManager::Instance()->star_3_number(), 0) << "the level is not read yet";

    for (int i = 0; i < 120; ++i) engine.Step(kFrame);
    const MapManager& level = *MapManager::Instance();
    ASSERT_GT(level.star_1_number(), 0);
    EXPECT_EQ(panel->soundScore, level.star_1_number());
    for (const engine::Ref<engine::GameObject>& earned : panel->stars)
        EXPECT_FALSE(earned->activeSelf()) << "no star before any score";
    // The expected place comes from the panel's own StarMarkX, so this tests that the mark was set
    // from the loaded level's numbers and the bar's real width, not the formula itself.
    const float width =
        panel->transform().Find("top/progressbar")->GetComponent<engine::RectTransform>()->size().x;
    EXPECT_NEAR(panel->transform().Find("top/progressbar/star_1")->localPosition().x,
                UIPanelGame::StarMarkX(level.star_1_number(), level.star_3_number(), width), 1e-3);
    EXPECT_TRUE(panel->transform().Find("powers/power_fire")->gameObject().activeSelf());
    EXPECT_FALSE(panel->transform().Find("powers/power_leaf")->gameObject().activeSelf());
}

TEST_F(Hud, TheTargetCounterOnScreenFallsWhenATargetPieceIsDestroyed) {
    Enter(kTopLevel);
    ASSERT_TRUE(Child("top/target/slot_0").activeSelf());
    EXPECT_FALSE(Child("top/target/slot_1").activeSelf());
    EXPECT_EQ(TextOf("top/target/slot_0/target_text"), "11");

    BallBase* top = BallAt(0, 3);
    ASSERT_TRUE(top);
    top->destroyBall(false, true);
    // No frame is stepped after the ball is destroyed, so the text has to change within the
    // destroyBall call.
    EXPECT_EQ(TextOf("top/target/slot_0/target_text"), "10") << "redrawn at the count";

    BallAt(1, 3)->destroyBall(false, true);
    EXPECT_EQ(TextOf("top/target/slot_0/target_text"), "10") << "row 1 is no target";
}

TEST_F(Hud, TheMovesCounterTurnsRedAtFiveAndWhiteWhenPlayStops) {
    Enter(kTopLevel);
    engine::GameObject& counter = Child("top/moves/text_move");
    auto* text = counter.GetComponent<engine::Text>();
    auto* animator = counter.GetComponent<engine::Animator>();
    ASSERT_TRUE(counter.GetComponent<MoveItem>());
    EXPECT_EQ(text->text, "11");

    // 6 is the last count shown in white and 5 the first in red, so the two steps pin the
    // threshold from both sides.
    MapManager::Instance()->setLimitAmount(6);
    engine.Step(kFrame);
    EXPECT_EQ(text->text, "6");
    EXPECT_EQ(text->color, engine::Color::white());
    EXPECT_FALSE(text->outline);
    EXPECT_NE(HeardOnOther(), "alert");

    MapManager::Instance()->setLimitAmount(5);
    engine.Step(kFrame);
    EXPECT_EQ(text->text, "5");
    EXPECT_NE(text->color, engine::Color::white());
    EXPECT_GT(text->color.r, 0.8f);
    EXPECT_LT(text->color.g, 0.3f);
    EXPECT_TRUE(text->outline);
    EXPECT_TRUE(animator->IsInState(MoveItem::kAlertState));
    EXPECT_EQ(HeardOnOther(), "alert");

    // The count stays at 5 and only the state changes, so the return to white can come from
    // nothing but play having stopped.
    SetState(GameState::BlockedGame);
    engine.Step(kFrame);
    EXPECT_EQ(text->color, engine::Color::white());
    EXPECT_FALSE(text->outline);
    EXPECT_FALSE(animator->IsInState(MoveItem::kAlertState));
}

TEST_F(Hud, APowerButtonFillsAsBallsClearAndArmsTheNextBallWhenFull) {
    UIPanelGame& panel = Enter(kFireLevel);
    // The panel holds an item for each of the four powers even where the level offers one; the
    // others are only inactive.
    ASSERT_EQ(panel.powerItems.size(), 4u);
    engine::GameObject& fire = Child("powers/power_fire");
    EXPECT_TRUE(fire.activeSelf());
    for (const char* hidden : {"powers/power_triple", "powers/power_ice", "powers/power_leaf"})
        EXPECT_FALSE(Child(hidden).activeSelf()) << hidden << " is not offered here";
    auto* item = fire.GetComponent<PowerItem>();
    ASSERT_TRUE(item && item->fillRect && item->light);
    EXPECT_EQ(item->fillRect->fillAmount, 0);
    ASSERT_TRUE(Loaded());

    std::vector<engine::Ref<BallBase>> balls = BallsBelowTheTop();
    ASSERT_GE(balls.size(), static_cast<size_t>(kBallsToFill));
    // 28 balls bring the meter to 0.98, which is 0.035 a ball. The 29th would make 1.015, yet the
    // fill must read exactly 1, so it is capped. Taking balls below row 0 leaves the TOP target
    // untouched.
    for (int i = 0; i < kBallsToFill - 1; ++i) balls[i]->destroyBall(false, true);
    EXPECT_NEAR(item->fillRect->fillAmount, 0.98f, 1e-4);
    EXPECT_FALSE(item->light->activeSelf());

    // Not full yet: a tap does nothing.
    testing_support::TapElement(engine, fire);
    EXPECT_EQ(LoadedBall()->power(), Powerups::NONE);

    balls[kBallsToFill - 1]->destroyBall(false, true);
    EXPECT_EQ(item->fillRect->fillAmount, 1);
    EXPECT_TRUE(item->light->activeSelf());

    // The same tap that did nothing at 0.98 now spends the meter: the ball already loaded takes
    // the power, and both the number and the fill fall back to 0.
    testing_support::TapElement(engine, fire);
    ASSERT_TRUE(LoadedBall());
    EXPECT_EQ(LoadedBall()->power(), Powerups::FIRE) << "the ball in the catapult carries it";
    EXPECT_EQ(PowerManager::Instance()->PowerNumber(), 0);
    EXPECT_EQ(item->fillRect->fillAmount, 0);
    EXPECT_FALSE(item->light->activeSelf());
    EXPECT_TRUE(item->lightningEffect->activeSelf());
    EXPECT_TRUE(StepUntil([&] { return !item->lightningEffect->activeSelf(); }, 2))
        << "the flash ends by itself";
}

TEST_F(Hud, ABoostButtonWithChargesArmsTheBoostAndWithoutOpensTheShop) {
    Enter(kTopLevel);
    ASSERT_TRUE(Loaded());
    BoostManager& boosts = *BoostManager::Instance();
    engine::GameObject& aim = Child("bottom/btn_AimBoost");
    // A shop panel that exists but is inactive counts as not shown.
    auto shopShown = [] {
        auto shop = UIPanelManager::Instance()->GetBaseUI(PrefabPath::UIPANEL_BOOSTSHOP);
        return shop && shop->gameObject().activeSelf();
    };

    DataManager::Instance()->setAnimLamb(1);
    engine.Step(kFrame);
    // The button's number is redrawn by this call, so it is made by hand after the charges change.
    hud->UpDate();
    EXPECT_EQ(TextOf("bottom/btn_AimBoost/text_lamb"), "1");
    testing_support::TapElement(engine, aim);
    EXPECT_TRUE(boosts.AimBoost());
    EXPECT_FALSE(shopShown());

    // A ball that carries a power takes no boost.
    boosts.Init();
    // This level offers no powers, so the power is given through the manager; CAT is the colour
    // that yields FIRE.
    PowerManager::Instance()->applyPower(ItemColor::CAT);
    ASSERT_EQ(LoadedBall()->power(), Powerups::FIRE);
    testing_support::TapElement(engine, aim);
    EXPECT_FALSE(boosts.AimBoost());
    // The shop staying shut shows the tap was refused because of the power and not for want of
    // charges.
    EXPECT_FALSE(shopShown());
    // The power is taken off both the ball and the manager, so the last tap is decided by the
    // charges alone.
    LoadedBall()->setPowerUp(Powerups::NONE);
    PowerManager::Instance()->removePower();

    DataManager::Instance()->setAnimLamb(0);
    hud->UpDate();
    EXPECT_TRUE(Child("bottom/btn_AimBoost/img_add").activeSelf());
    EXPECT_FALSE(Child("bottom/btn_AimBoost/text_lamb").activeSelf());
    testing_support::TapElement(engine, aim);
    EXPECT_FALSE(boosts.AimBoost());
    EXPECT_TRUE(shopShown());
}

TEST_F(Hud, TheFishFlyToWhereTheTargetDisplayIsDrawnOnAnyScreen) {
    Enter(kTopLevel);
    engine::GameObject* target = engine::FindByName(fishItem::kTargetName);
    ASSERT_TRUE(target);
    // The lookup is by name over the whole scene; this makes sure the object found belongs to this
    // panel.
    ASSERT_TRUE(target->transform().IsChildOf(hud->transform()));
    const engine::Vector3 at = fishItem::WorldPositionOf(*target);
    // In the top bar on the right, above the board's top border.
    EXPECT_GT(at.y, 5.55f);
    EXPECT_LT(at.y, 7.1f);
    EXPECT_GT(at.x, 1);
    EXPECT_LT(at.x, 4);
    // The screen under it moves; the world point it stands for does not.
    const int width = engine::Screen::width(), height = engine::Screen::height();
    // Doubling both sides keeps the screen's shape, so the camera sees the same world and only the
    // pixels differ. The two points may then differ by no more than 0.01.
    engine::Screen::SetSize(width * 2, height * 2);
    engine.Step(kFrame);
    const engine::Vector3 twice = fishItem::WorldPositionOf(*target);
    EXPECT_NEAR(twice.x, at.x, 0.01f);
    EXPECT_NEAR(twice.y, at.y, 0.01f);
    // The screen size is global, so it is put back for whatever runs next.
    engine::Screen::SetSize(width, height);
}

}  // namespace
}  // namespace game::scenario
