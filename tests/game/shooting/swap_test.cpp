/*
 * Checks the swap of the catapult's ball with the waiting one, both through ChangeBoost and
 * through the arrow button that triggers it. A swap exchanges the balls in their slots, their
 * sorting orders and the controller's ball to fire at once, and the balls reach their new places
 * over the following frames. It is refused when either slot is empty or the current ball carries a
 * power, and then nothing moves and no sound plays. The button and the space bar work in
 * GamePlaying and do nothing in the other states tried here. Tests start from Playing, which
 * leaves both slots filled.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "engine/audio/audio_source.h"
#include "game/board/game_controller.h"
#include "game/foundation/sound_manager.h"
#include "game/shooting/arrow_controller.h"
#include "shooter_fixture.h"
#include "tests/support/temp_folder.h"

namespace game {
namespace {

using testing::ShooterFixture;

class SwapTest : public ShooterFixture {};

TEST_F(SwapTest, ExchangesTheBallsTheirOrdersAndPlacesAndTheBallToFire) {
    Playing();
    engine::Ref<BallBase> current = Current();
    engine::Ref<BallBase> next = Next();
    const int currentOrder = Order(current.get());
    const int nextOrder = Order(next.get());
    // If the orders were equal, the checks below could not show that they were exchanged.
    ASSERT_NE(currentOrder, nextOrder);
    shooter->ChangeBoost();
    EXPECT_EQ(Current(), next.get());
    EXPECT_EQ(Next(), current.get());
    EXPECT_EQ(controller->shootball(), next.get());
    EXPECT_EQ(Order(next.get()), currentOrder);
    EXPECT_EQ(Order(current.get()), nextOrder);
    // The travel time of the swap. Places are checked after it, the rest before any frame has run.
    Seconds(0.35f);
    ExpectAt(next.get(), kCatapultAt);
    ExpectAt(current.get(), kSecondAt);
    EXPECT_EQ(LauncherBalls(), 2);
}

/// The real sound player. Once the slots are filled the content root moves to a folder whose
/// "sound/shoot" is a tiny clip of the test content (the game's sounds are made at build time).
class SwapSoundTest : public ShooterFixture {
protected:
    void SetUp() override {
        namespace fs = std::filesystem;
        // Created before Playing, because the frames run there let the player start and make its
        // channels.
        engine::CreateGameObject("SoundManager")->AddComponent<SoundManager>();
        Playing();
        fs::create_directories(folder / "sound");
        fs::copy_file(ZOOPOP_TEST_CONTENT_DIR "/game/sound/probe.wav", folder / "sound/shoot.wav",
                      fs::copy_options::overwrite_existing);
        // Switched last, since building the board and the balls still needs the real content.
        engine::Resources::SetRoot(folder.path());
    }
    // The content root is shared by the whole process, so it is put back for the tests that
    // follow.
    void TearDown() override { engine::Resources::SetRoot(ZOOPOP_CONTENT_DIR); }
    /// The player's fourth channel, the one of the other sounds.
    engine::AudioSource* OtherChannel() const {
        auto channels = SoundManager::Instance()->gameObject().GetComponents<engine::AudioSource>();
        // A null result tells the caller that the player does not have its four channels, instead
        // of indexing past the end.
        return channels.size() == 4 ? channels[3] : nullptr;
    }

    testing_support::TempFolder folder;
};

TEST_F(SwapSoundTest, ASwapPlaysTheShotSoundOnTheOtherChannel) {
    ASSERT_TRUE(OtherChannel());
    // The channel is silent before the swap, so the sound heard afterwards comes from the swap
    // itself.
    EXPECT_FALSE(OtherChannel()->isPlaying());
    shooter->ChangeBoost();
    ASSERT_TRUE(OtherChannel()->clip());
    EXPECT_TRUE(OtherChannel()->clip() ==
                engine::Resources::Load<engine::AudioClip>("sound/shoot"));
    EXPECT_TRUE(OtherChannel()->isPlaying());
}

TEST_F(SwapSoundTest, ARefusedSwapIsSilent) {
    // A power on the current ball makes ChangeBoost refuse, and the sound belongs to a swap that
    // happens.
    Current()->setPowerUp(Powerups::FIRE);
    shooter->ChangeBoost();
    EXPECT_FALSE(OtherChannel()->isPlaying());
}

// One way to make a swap impossible. The slots are passed in as arguments because they are
// protected members of the fixture, which a lambda outside the class cannot reach.
struct RefusedCase {
    const char* name;
    std::function<void(ShooterFixture&, catapultShoot&, secondShoot&)> spoil;
};

class SwapRefusedTest : public ShooterFixture, public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(SwapRefusedTest, ChangesNothing) {
    Playing();
    GetParam().spoil(*this, *catapultSlot, *secondSlot);
    // Read after the spoiling, so these are the contents that the refused swap must leave alone.
    // Either may be null, and Order then gives -1.
    BallBase* current = Current();
    BallBase* next = Next();
    const int order = Order(current);
    shooter->ChangeBoost();
    // Waits as long as a real swap takes, so a ball that had wrongly begun to move would be seen
    // away from its place.
    Seconds(0.35f);
    EXPECT_EQ(Current(), current);
    EXPECT_EQ(Next(), next);
    EXPECT_EQ(Order(current), order);
    if (current) ExpectAt(current, kCatapultAt);
    if (next) ExpectAt(next, kSecondAt);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SwapRefusedTest,
    ::testing::Values(RefusedCase{"CurrentBallCarriesAPower",
                                  [](ShooterFixture&, catapultShoot& c, secondShoot&) {
                                      c.Busy()->setPowerUp(Powerups::WATER);
                                  }},
                      RefusedCase{"NextSlotEmpty",
                                  [](ShooterFixture&, catapultShoot&, secondShoot& s) {
                                      // Destroying the ball and clearing the slot together leave
                                      // the slot truly empty for the swap to find.
                                      engine::Destroy(s.Busy()->gameObject());
                                      s.setBusy(nullptr);
                                  }},
                      RefusedCase{"CatapultEmpty",
                                  [](ShooterFixture&, catapultShoot& c, secondShoot&) {
                                      engine::Destroy(c.Busy()->gameObject());
                                      c.setBusy(nullptr);
                                  }}),
    [](const auto& info) { return std::string(info.param.name); });

struct ButtonCase {
    GameState state;
    bool swaps;
};

class SwapButtonTest : public ShooterFixture, public ::testing::WithParamInterface<ButtonCase> {
protected:
    void SetUp() override {
        Playing();
        auto* button = engine::CreateGameObject("btn_arrow");
        btn = button->AddComponent<engine::Button>();
        arrow = button->AddComponent<arrowController>();
        // Set after the button and its controller exist, so they are in place when the state
        // changes.
        SetState(GetParam().state);
        Seconds(0.5f);  // entering play again refills first
        // Taken after the wait, because a refill on entering play can change which ball is in the
        // catapult.
        current = Current();
    }
    void ExpectSwapped(bool swapped) {
        if (swapped)
            EXPECT_NE(Current(), current.get());
        else
            EXPECT_EQ(Current(), current.get());
    }

    engine::Button* btn = nullptr;
    arrowController* arrow = nullptr;
    engine::Ref<BallBase> current;
};

TEST_P(SwapButtonTest, AClickSwapsOnlyInPlay) {
    // Raises the button's click event directly, so no pointer position or hit test is involved.
    btn->onClick.Invoke();
    ExpectSwapped(GetParam().swaps);
}

TEST_P(SwapButtonTest, TheSpaceBarSwapsOnlyInPlay) {
    // The key is held for one frame and released for the next. The press must swap once, as a
    // second swap would bring the original ball back and fail the check. Releasing it also leaves
    // no held key behind.
    engine::Input::InjectKey(engine::KeyCode::Space, true);
    engine.Step(kFrame);
    engine::Input::InjectKey(engine::KeyCode::Space, false);
    engine.Step(kFrame);
    ExpectSwapped(GetParam().swaps);
}

INSTANTIATE_TEST_SUITE_P(States, SwapButtonTest,
                         ::testing::Values(ButtonCase{GameState::GamePlaying, true},
                                           ButtonCase{GameState::BlockedGame, false},
                                           ButtonCase{GameState::GamePlayBanner, false},
                                           ButtonCase{GameState::GameWinProccess, false},
                                           ButtonCase{GameState::OutOfMoves, false}));

TEST_F(SwapTest, TheSwapButtonsHandlersGoWithItsController) {
    auto* button = engine::CreateGameObject("btn_arrow");
    auto* btn = button->AddComponent<engine::Button>();
    auto* arrow = button->AddComponent<arrowController>();
    // The controller has found its button by the time AddComponent returns, with no frame needed.
    EXPECT_TRUE(arrow->btn_arrow == btn);
    btn->onClick.AddListener([] {});
    // One listener is the controller's own and the other is the empty one added just above.
    EXPECT_EQ(btn->onClick.size(), 2u);
    engine::Destroy(*arrow);
    // Destroying the controller clears the whole click event at once, so the listener added by the
    // test goes too.
    EXPECT_TRUE(btn->onClick.empty());
}

TEST_F(SwapTest, AControllerWithoutAButtonSaysSo) {
    // The object has the expected name but no Button component, which is enough for the controller
    // to log its error as it is added.
    engine::CreateGameObject("btn_arrow")->AddComponent<arrowController>();
    EXPECT_EQ(Count(engine::LogLevel::Error, "arrowController: btn_arrow has no Button"), 1);
}

}  // namespace
}  // namespace game
