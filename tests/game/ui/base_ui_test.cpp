/*
 * Checks how panels show, hide, answer presses and play animations, driving them through the
 * shared panel manager. A test pools panels by path, fetches them back as BaseUI and then calls
 * them or taps their buttons. Drawing order is read from sibling indices, while the order of
 * actions and refreshes is read from the shared trace. That trace also records refreshes made
 * during set-up, so tests clear it just before the step they examine. The animation tests run the
 * engine clock and note when the callback arrives.
 */
#include "game/ui/base_ui.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/game/ui/panel_fixture.h"

namespace game::testing {
namespace {

using engine::LogLevel;
using Lines = std::vector<std::string>;

TEST_F(PanelTest, ShowRaisesToTheTopAndHideSendsToTheBottom) {
    for (const char* path : {kTest, kOther, kWarning})
        Panels().addUIPanelInCuretnSceneAndInit(path);
    engine::Ref<BaseUI> test = Panels().GetBaseUI(kTest);
    test->Hide();
    EXPECT_FALSE(test->gameObject().activeSelf());
    EXPECT_EQ(test->transform().GetSiblingIndex(), 0);

    // Cleared here so that the single line expected below can only come from Show.
    Trace().clear();
    test->Show();
    EXPECT_TRUE(test->gameObject().activeSelf());
    // Last of the three siblings, which is the one drawn on top.
    EXPECT_EQ(test->transform().GetSiblingIndex(), 2);
    EXPECT_EQ(Trace(), Lines{"UIPanelTest(Clone) UpDate"}) << "Show ends with a refresh";

    test->Hide();
    EXPECT_FALSE(test->gameObject().activeSelf());
    EXPECT_EQ(test->transform().GetSiblingIndex(), 0);
}

TEST_F(PanelTest, ThePanelShownLastTakesThePress) {
    // Both panels have "btn_ok" at the same place; only the one on top may answer.
    Lines pressed;
    for (const char* path : {kTest, kOther}) {
        Panels().addUIPanelInCuretnSceneAndInit(path);
        engine::Ref<BaseUI> panel = Panels().GetBaseUI(path);
        // Copied into the listener by value, as this variable is gone by the time the button is
        // tapped.
        std::string name = panel->name();
        panel->addListenerForButton("btn_ok", "sound/button",
                                    [&pressed, name] { pressed.push_back(name); });
    }
    engine::Ref<BaseUI> test = Panels().GetBaseUI(kTest);
    engine::Ref<BaseUI> other = Panels().GetBaseUI(kOther);
    test->Show();
    Tap(Child(*test, "btn_ok"));
    other->Show();
    Tap(Child(*other, "btn_ok"));
    // Hiding the upper panel uncovers the first one, which must answer again without another Show.
    other->Hide();
    Tap(Child(*test, "btn_ok"));
    EXPECT_EQ(pressed, (Lines{"UIPanelTest(Clone)", "UIPanelOther(Clone)", "UIPanelTest(Clone)"}));
}

TEST_F(PanelTest, AStoredCallbackRunsOnceAtTheNextHide) {
    Panels().addUIPanelInCuretnSceneAndInit(kTest);
    engine::Ref<BaseUI> panel = Panels().GetBaseUI(kTest);
    int runs = 0;

    // The callback given to Hide runs within that same call; no frame has to pass.
    panel->Hide([&runs] { ++runs; });
    EXPECT_EQ(runs, 1);
    panel->Hide();
    Panels().HideAllPanel();
    EXPECT_EQ(runs, 1) << "later hides run nothing";

    // Show(callback) only stores: the panel is not shown, the next hide runs it.
    panel->Show([&runs] { ++runs; });
    EXPECT_FALSE(panel->gameObject().activeSelf());
    EXPECT_EQ(runs, 1);
    // The panel is already hidden here, yet hiding all of them still reaches it and runs the
    // stored callback.
    Panels().HideAllPanel();
    EXPECT_EQ(runs, 2);
    panel->Hide();
    EXPECT_EQ(runs, 2);
}

TEST_F(PanelTest, AHideFromInsideTheCallbackRunsNoCallback) {
    Panels().addUIPanelInCuretnSceneAndInit(kTest);
    engine::Ref<BaseUI> panel = Panels().GetBaseUI(kTest);
    int runs = 0;
    // The callback has to be taken out of the panel before it is run. Were it still stored, the
    // inner Hide would run it again, and so on without end.
    panel->Hide([&runs, panel] {
        ++runs;
        panel->Hide();
    });
    EXPECT_EQ(runs, 1);
    // A callback that stores a new one: that one waits for the hide after.
    panel->Hide([&runs, panel] {
        ++runs;
        // The panel must not drop its stored callback after running one, or this new one would be
        // lost. The count goes from 1 to 2 now and to 12 at the next hide.
        panel->Show([&runs] { runs += 10; });
    });
    EXPECT_EQ(runs, 2);
    panel->Hide();
    EXPECT_EQ(runs, 12);
}

TEST_F(PanelTest, AddListenerForButtonStacksThePathsAndSkipsAMissingChild) {
    Panels().addUIPanelInCuretnSceneAndInit(kTest);
    engine::Ref<BaseUI> panel = Panels().GetBaseUI(kTest);
    panel->addListenerForButton("btn_ok", "sound/button", [] {});
    panel->addListenerForButton("btn_nope", "sound/button", [] {});
    panel->addListenerForButton("btn_close", "sound/button", [] {});

    // A missing child is reported at info level and is not an error; its path must stay off the
    // stack.
    EXPECT_EQ(Count(LogLevel::Info, "该物体上没有找到对应的子物体：btn_nope"), 1);
    ASSERT_EQ(panel->btnNames.size(), 2u);
    EXPECT_EQ(panel->btnNames.top(), "btn_close");
    EXPECT_EQ(Child(*panel, "btn_ok").GetComponent<engine::Button>()->onClick.size(), 1u);
    EXPECT_EQ(Child(*panel, "btn_close").GetComponent<engine::Button>()->onClick.size(), 1u);

    // Clear has to undo both halves of adding a listener: the path on the stack and the action on
    // the button.
    panel->Clear();
    EXPECT_TRUE(panel->btnNames.empty());
    EXPECT_TRUE(Child(*panel, "btn_ok").GetComponent<engine::Button>()->onClick.empty());
    EXPECT_TRUE(Child(*panel, "btn_close").GetComponent<engine::Button>()->onClick.empty());
}

TEST_F(PanelTest, APressRunsTheActionThenTheButtonSoundThenRefreshesEveryPooledPanel) {
    SoundManager& player = MakeSoundPlayer();
    // The pooling order differs on purpose from the drawing order, which after the calls below is
    // warning, other, test. The trace expected at the end follows the pool, so it shows which
    // order the refresh takes.
    for (const char* path : {kOther, kTest, kWarning})
        Panels().addUIPanelInCuretnSceneAndInit(path);
    engine::Ref<BaseUI> test = Panels().GetBaseUI(kTest);
    Panels().HideUIPanel(std::string(kWarning));  // hidden panels are refreshed too
    test->Show();
    engine.RunFor(0.6f);  // nothing heard yet
    ASSERT_EQ(HeardOnUI(player), "");

    // The probe's text is added to each refresh line, which shows whether the button sound had
    // already begun when that panel was refreshed.
    RefreshProbe() = [&player] { return "heard:" + HeardOnUI(player); };
    test->addListenerForButton("btn_ok", "sound/button", [&player] {
        // Nothing is heard yet at this point, which places the sound after the action.
        Trace().push_back("action heard:" + HeardOnUI(player));
    });
    Trace().clear();
    Tap(Child(*test, "btn_ok"));

    EXPECT_EQ(Trace(), (Lines{"action heard:", "UIPanelOther(Clone) UpDate heard:button",
                              "UIPanelTest(Clone) UpDate heard:button",
                              "UIPanelWarning(Clone) UpDate heard:button"}));
}

TEST_F(PanelTest, APressWithoutASoundPlayerStillRunsTheActionAndTheRefresh) {
    Panels().addUIPanelInCuretnSceneAndInit(kTest);
    engine::Ref<BaseUI> test = Panels().GetBaseUI(kTest);
    // No sound player is made in this test, so the sound path leads nowhere; the steps before and
    // after the sound must still happen.
    test->addListenerForButton("btn_ok", "sound/button", [] { Trace().push_back("action"); });
    Trace().clear();
    Tap(Child(*test, "btn_ok"));
    EXPECT_EQ(Trace(), (Lines{"action", "UIPanelTest(Clone) UpDate"}));
}

TEST_F(PanelTest, APressThatClearsThePoolEndsCleanly) {
    // A scene change started from a button forgets the panels during the press.
    Panels().addUIPanelInCuretnSceneAndInit(kTest);
    engine::Ref<BaseUI> test = Panels().GetBaseUI(kTest);
    int presses = 0;
    test->addListenerForButton("btn_ok", "sound/button", [&presses] {
        ++presses;
        // The pool is emptied while the press is still being handled, so what follows the action
        // has to cope with panels that are no longer pooled.
        Panels().ClearUIPool();
    });
    Trace().clear();
    Tap(Child(*test, "btn_ok"));
    // The panel object still exists and can be tapped, but the count staying at 1 shows that its
    // action was dropped along with the pool.
    Tap(Child(*test, "btn_ok"));
    EXPECT_EQ(presses, 1);
    EXPECT_TRUE(Trace().empty()) << "no panel left to refresh";
}

class AnimationTest : public PanelTest {
protected:
    /// Starts `state` on a fresh animated panel; `meanwhile` runs after 0.1 s.
    void Play(const std::string& state, std::function<void(engine::Animator&)> meanwhile = {}) {
        Panels().addUIPanelInCuretnSceneAndInit(kAnimated);
        panel = Panels().GetBaseUI(kAnimated);
        // Leaves only this helper, not the calling test; the test then fails on `runs` as well.
        ASSERT_TRUE(panel);
        // Taken before the call, so that `at` measures the whole wait from the request to the
        // callback.
        start = engine::Time::time();
        panel->playAnimation(state, [this] {
            ++runs;
            at = engine::Time::time() - start;
        });
        if (meanwhile) {
            engine.RunFor(0.1f);
            meanwhile(*panel->GetComponent<engine::Animator>());
        }
        // Well past the one second of the state, so a callback that ran twice would show in
        // `runs`.
        engine.RunFor(2.0f);
    }

    engine::Ref<BaseUI> panel;
    float start = 0;
    // Stays negative when the callback never ran, which no real delay could give.
    float at = -1;
    int runs = 0;
};

TEST_F(AnimationTest, TheCallbackWaitsUntilTheStateHasPlayedThrough) {
    Play("open");  // a one-shot state of one second
    EXPECT_EQ(runs, 1);
    EXPECT_NEAR(at, 1.0f, 0.05f);
}

TEST_F(AnimationTest, TheCallbackRunsAfterTheShortWaitWhenTheStateChangedMeanwhile) {
    Play("open", [](engine::Animator& animator) { animator.Play("idle"); });
    EXPECT_EQ(runs, 1);
    // The state was left at 0.1 s, but this is noticed only when the short wait of about 0.3 s is
    // over. The callback then runs at once and does not wait out the full second.
    EXPECT_NEAR(at, 0.3f, 0.05f);
}

TEST_F(AnimationTest, PlayingAgainRestartsTheState) {
    Panels().addUIPanelInCuretnSceneAndInit(kAnimated);
    panel = Panels().GetBaseUI(kAnimated);
    auto* animator = panel->GetComponent<engine::Animator>();
    // An empty callback is allowed: the state plays and nothing is called at its end.
    panel->playAnimation("open", {});
    engine.RunFor(0.5f);
    ASSERT_GT(animator->normalizedTime(), 0.4f);
    panel->playAnimation("open", [this] { ++runs; });
    EXPECT_EQ(panel->transform().localPosition().x, 7) << "posed in \"temp\" at once";
    EXPECT_EQ(animator->currentStateName(), "open");
    EXPECT_LT(animator->normalizedTime(), 0.05f);
    // Only 0.9 s since the restart, though 1.4 s since the first call. A callback timed from the
    // first call would have run by now.
    engine.RunFor(0.9f);
    EXPECT_EQ(runs, 0);
    engine.RunFor(0.2f);
    EXPECT_EQ(runs, 1);
}

TEST_F(AnimationTest, APanelWithoutAnAnimatorIgnoresPlayAnimation) {
    Panels().addUIPanelInCuretnSceneAndInit(kPlain);
    engine::Ref<BaseUI> plain = Panels().GetBaseUI(kPlain);
    plain->playAnimation("open", [this] { ++runs; });
    engine.RunFor(2.0f);
    // Without an animator the callback is dropped rather than run at once, so a caller cannot
    // count on it for such panels.
    EXPECT_EQ(runs, 0);
    EXPECT_FALSE(plain->IsCoroutineRunning("animatorEnumerator"));
}

}  // namespace
}  // namespace game::testing
