/*
 * Drives the panel manager behind Panels(): it loads a template under the canvas, pools the panel
 * by its path, and shows, hides, updates and clears what is pooled. Each test calls the manager
 * and then compares what the fixture gathered: Trace() keeps the panels' own Init, UpDate and Show
 * calls in order, Count() tells how often a log line came, and canvas holds the instances as
 * children. Trace and logs build up over a test, so a test that cares only for later calls clears
 * them first. NoCanvasTest repeats the loading calls in a scene without a canvas.
 */
#include "game/ui/ui_panel_manager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/game/ui/panel_fixture.h"

namespace game::testing {
namespace {

using engine::LogLevel;
using Lines = std::vector<std::string>;

// The path is the pool's key: the second add finds it taken, so there is one child and one Init
// line.
TEST_F(PanelTest, AddingAPathTwiceLoadsAndInitialisesOnce) {
    Panels().addUIPanelInCuretnSceneAndInit(kTest);
    Panels().addUIPanelInCuretnSceneAndInit(kTest);

    EXPECT_EQ(canvas->transform().childCount(), 1);
    engine::Ref<BaseUI> panel = Panels().GetBaseUI(kTest);
    ASSERT_TRUE(panel);
    EXPECT_EQ(&panel->transform().parent()->gameObject(), canvas);
    // Neither shown nor hidden: no refresh ran, and it stays as the template made it.
    EXPECT_EQ(Trace(), Lines{"UIPanelTest(Clone) Init"});
    EXPECT_TRUE(panel->gameObject().activeSelf());
}

TEST_F(PanelTest, ShownPanelOnAPooledPathShowsThatPanelWithoutLoading) {
    Panels().addUIPanelInCuretnSceneAndInit(kTest);
    engine::Ref<BaseUI> pooled = Panels().GetBaseUI(kTest);
    // Hidden first, so the active state checked at the end can only come from ShownPanel. The
    // trace is emptied too, or the Init of the add would count.
    pooled->Hide();
    Trace().clear();

    engine::Ref<BaseUI> shown = Panels().ShownPanel(kTest);
    // The same panel and still one child mean nothing was loaded. The single UpDate is the refresh
    // that showing brings; an Init in the trace would betray a second load.
    EXPECT_EQ(shown, pooled);
    EXPECT_EQ(canvas->transform().childCount(), 1);
    EXPECT_TRUE(shown->gameObject().activeSelf());
    EXPECT_EQ(Trace(), Lines{"UIPanelTest(Clone) UpDate"});
}

TEST_F(PanelTest, ShownPanelOnANewPathLoadsInitialisesShowsThenPools) {
    // Takes sibling place 0, so that place 1 for the next panel proves it was appended and is not
    // merely the only child.
    Panels().addUIPanelInCuretnSceneAndInit(kTest);
    Trace().clear();
    // Pooled only after it is shown: the refresh of its own Show sees it outside the pool.
    RefreshProbe() = [] { return Panels().GetBaseUI(kWarning) ? "pooled" : "not pooled"; };

    engine::Ref<BaseUI> warning = Panels().ShownPanel(kWarning);
    ASSERT_TRUE(warning);
    // The probe's answer is written behind each UpDate, so the trace tells what the pool held
    // during the refresh and not only after the call.
    EXPECT_EQ(Trace(),
              (Lines{"UIPanelWarning(Clone) Init", "UIPanelWarning(Clone) UpDate not pooled"}));
    // Once the call has returned the panel is pooled: a second ShownPanel gives back the same one
    // and the canvas stays at two children.
    EXPECT_EQ(Panels().GetBaseUI(kWarning), warning);
    EXPECT_EQ(warning->transform().GetSiblingIndex(), 1);
    EXPECT_EQ(Panels().ShownPanel(kWarning), warning);
    EXPECT_EQ(canvas->transform().childCount(), 2);
}

TEST_F(PanelTest, ShownPanelWithAnItemShowsFirstThenShowsTheItem) {
    engine::Ref<BaseUI> panel = Panels().ShownPanel(kTest, "gems");
    ASSERT_TRUE(panel);
    // The plain show runs to its end first, with Init and one UpDate. The item then brings another
    // UpDate before "gems" is handled, so a panel shown with an item is refreshed twice.
    EXPECT_EQ(Trace(), (Lines{"UIPanelTest(Clone) Init", "UIPanelTest(Clone) UpDate",
                              "UIPanelTest(Clone) UpDate", "UIPanelTest(Clone) Show gems"}));
}

TEST_F(PanelTest, LoadUIPanelPutsAnInstanceAtTheCanvasOriginAndLeavesThePoolAlone) {
    // An earlier child makes place 1 the last one; on an empty canvas first and last would be the
    // same place.
    engine::CreateGameObject("earlier", &canvas->transform());
    engine::Ref<BaseUI> panel = Panels().LoadUIPanel(kTest);
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->transform().parent(), &canvas->transform());
    EXPECT_EQ(panel->transform().GetSiblingIndex(), 1) << "appended as the last child";
    engine::Vector3 p = panel->transform().localPosition();
    EXPECT_EQ(p.x, 0);
    EXPECT_EQ(p.y, 0);
    EXPECT_EQ(p.z, 0);
    // LoadUIPanel only makes the instance. Pooling and Init are left to the callers, which is why
    // the pool and the trace are both empty here.
    EXPECT_FALSE(Panels().GetBaseUI(kTest));
    EXPECT_TRUE(Trace().empty()) << "not initialised";
}

TEST_F(PanelTest, ATemplateWithoutBaseUIIsLoggedAndNothingIsPooled) {
    const std::string line = std::string(kNoScript) + "上没有添加 baseUI脚本";
    EXPECT_FALSE(Panels().LoadUIPanel(kNoScript));
    EXPECT_EQ(Count(LogLevel::Error, line), 1);

    Panels().addUIPanelInCuretnSceneAndInit(kNoScript);
    EXPECT_FALSE(Panels().ShownPanel(kNoScript));
    EXPECT_FALSE(Panels().ShownPanel(kNoScript, "item"));
    // One line from the LoadUIPanel above and one from each of the three calls since: 1 + 3 = 4. A
    // failed path is not remembered, so each call tries to load it again.
    EXPECT_EQ(Count(LogLevel::Error, line), 4);
    EXPECT_TRUE(Panels().uipanelPool.empty());
    EXPECT_FALSE(Panels().GetBaseUI(kNoScript));
}

// Ends with a good path on purpose: the failed loads must leave neither a pool entry nor a child,
// and the manager must still work afterwards.
TEST_F(PanelTest, AMissingTemplateYieldsNoneAndTheGameGoesOn) {
    EXPECT_FALSE(Panels().ShownPanel("Prefabs/UI/UIPanelNope"));
    Panels().addUIPanelInCuretnSceneAndInit("Prefabs/UI/UIPanelNope");
    EXPECT_TRUE(Panels().uipanelPool.empty());
    EXPECT_EQ(canvas->transform().childCount(), 0);
    // Two loads fail, but only a lower bound is asked for: the test fixes that the path is named
    // in an error, not how many lines tell it.
    EXPECT_GE(Count(LogLevel::Error, "Prefabs/UI/UIPanelNope"), 1);
    Panels().addUIPanelInCuretnSceneAndInit(kTest);
    EXPECT_TRUE(Panels().GetBaseUI(kTest));
}

TEST_F(PanelTest, GetBaseUINeverLoads) {
    EXPECT_FALSE(Panels().GetBaseUI(kTest));
    EXPECT_EQ(canvas->transform().childCount(), 0);
}

TEST_F(PanelTest, HidingWhatIsNotPooledIsLoggedAndChangesNothing) {
    // Loaded but unknown to the pool, and active. Hiding it through the manager has to leave it
    // active, although the caller holds a valid instance.
    engine::Ref<BaseUI> loose = Panels().LoadUIPanel(kTest);  // loaded, never pooled
    ASSERT_TRUE(loose);
    int callbacks = 0;
    auto count = [&callbacks] { ++callbacks; };
    struct Case {
        const char* what;
        std::function<void()> hide;
        std::string line;
    };
    // The logged line begins with whatever was handed in: the path, the instance's object name, or
    // "null" for an empty Ref.
    const Case cases[] = {
        {"path", [] { Panels().HideUIPanel(std::string("Prefabs/UI/UIPanelNope")); },
         "Prefabs/UI/UIPanelNope不存在对应的uipanel"},
        {"path and callback",
         [&] { Panels().HideUIPanel(std::string("Prefabs/UI/UIPanelNope"), count); },
         "Prefabs/UI/UIPanelNope不存在对应的uipanel"},
        {"instance", [&] { Panels().HideUIPanel(loose); }, "UIPanelTest(Clone)不存在对应的uipanel"},
        {"instance and callback", [&] { Panels().HideUIPanel(loose, count); },
         "UIPanelTest(Clone)不存在对应的uipanel"},
        {"no instance", [] { Panels().HideUIPanel(engine::Ref<BaseUI>()); },
         "null不存在对应的uipanel"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Cleared in each round, so the count of 1 belongs to this case alone. The callback must
        // stay unrun, since nothing was hidden.
        logs.Clear();
        c.hide();
        EXPECT_EQ(Count(LogLevel::Error, c.line), 1);
        EXPECT_TRUE(loose->gameObject().activeSelf());
        EXPECT_EQ(callbacks, 0);
    }
}

TEST_F(PanelTest, HideUIPanelHidesThePooledPanelByPathOrInstance) {
    Panels().addUIPanelInCuretnSceneAndInit(kTest);
    engine::Ref<BaseUI> panel = Panels().GetBaseUI(kTest);
    int callbacks = 0;
    struct Case {
        const char* what;
        std::function<void()> hide;
        int callbacks;
    };
    const Case cases[] = {
        {"path", [] { Panels().HideUIPanel(std::string(kTest)); }, 0},
        {"instance", [&] { Panels().HideUIPanel(panel); }, 0},
        {"path and callback",
         [&] { Panels().HideUIPanel(std::string(kTest), [&] { ++callbacks; }); }, 1},
        {"instance and callback", [&] { Panels().HideUIPanel(panel, [&] { ++callbacks; }); }, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The case before left the panel hidden. Without this Show the next one would pass even if
        // its hide did nothing.
        panel->Show();
        callbacks = 0;
        c.hide();
        EXPECT_FALSE(panel->gameObject().activeSelf());
        // Checked with no frame in between: the callback has run by the time HideUIPanel returns,
        // and once only.
        EXPECT_EQ(callbacks, c.callbacks);
    }
    EXPECT_EQ(Count(LogLevel::Error, "不存在对应的uipanel"), 0);
}

TEST_F(PanelTest, HideAllAndUpdateGoThroughThePoolInTheOrderItWasFilled) {
    // Filled in an order of its own, which both the update trace and the final sibling order below
    // are measured against.
    for (const char* path : {kOther, kTest, kWarning})
        Panels().addUIPanelInCuretnSceneAndInit(path);
    Trace().clear();
    Panels().UpdatePanel();
    EXPECT_EQ(Trace(), (Lines{"UIPanelOther(Clone) UpDate", "UIPanelTest(Clone) UpDate",
                              "UIPanelWarning(Clone) UpDate"}));

    Panels().HideAllPanel();
    // Each hide sends its panel to the bottom, so the last hidden ends first.
    std::vector<std::string> order;
    for (engine::Transform* t : canvas->transform().children()) {
        EXPECT_FALSE(t->gameObject().activeSelf()) << t->gameObject().name();
        order.push_back(t->gameObject().name());
    }
    // From Other, Test, Warning: hiding Other leaves it first, hiding Test gives Test, Other,
    // Warning, and hiding Warning gives Warning, Test, Other.
    EXPECT_EQ(order, (Lines{"UIPanelWarning(Clone)", "UIPanelTest(Clone)", "UIPanelOther(Clone)"}));
}

TEST_F(PanelTest, ClearingAnEmptyPoolOnlyLogs) {
    Panels().ClearUIPool();
    // An empty pool is not an error: the call logs at Info level and returns with the pool still
    // empty.
    EXPECT_EQ(Count(LogLevel::Info, "当前场景没有uipanel，无需清理"), 1);
    EXPECT_TRUE(Panels().uipanelPool.empty());
}

TEST_F(PanelTest, ClearingThePoolUnwiresEveryPanelAndForgetsThemButKeepsTheObjects) {
    int presses = 0;
    for (const char* path : {kOther, kTest}) {
        Panels().addUIPanelInCuretnSceneAndInit(path);
        Panels().GetBaseUI(path)->addListenerForButton("btn_ok", "sound/button",
                                                       [&presses] { ++presses; });
    }
    engine::Ref<BaseUI> test = Panels().GetBaseUI(kTest);
    test->Show();
    Tap(Child(*test, "btn_ok"));
    // The same tap has to work before the clear, or its silence afterwards would prove nothing;
    // hence an ASSERT.
    ASSERT_EQ(presses, 1) << "the wired button answers";

    Panels().ClearUIPool();
    EXPECT_TRUE(Panels().uipanelPool.empty());
    EXPECT_TRUE(test) << "objects go with their scene, not here";
    EXPECT_TRUE(test->btnNames.empty());
    Trace().clear();
    Tap(Child(*test, "btn_ok"));
    EXPECT_EQ(presses, 1) << "a press after Clear runs nothing";
    EXPECT_TRUE(Trace().empty()) << "and refreshes nothing";
    // The notice about an empty pool must not appear when there was something to clear.
    EXPECT_EQ(Count(LogLevel::Info, "无需清理"), 0);
}

TEST_F(PanelTest, APanelDestroyedWithItsSceneLeavesThePool) {
    Panels().addUIPanelInCuretnSceneAndInit(kTest);
    engine::Destroy(Panels().GetBaseUI(kTest)->gameObject());
    // No frame runs after Destroy: the very next lookup already treats the panel as gone.
    EXPECT_FALSE(Panels().GetBaseUI(kTest));
    // Both walks over the pool have to cope with the destroyed panel. ClearUIPool then finds the
    // pool empty and logs so, once.
    Panels().UpdatePanel();
    Panels().HideAllPanel();
    Panels().ClearUIPool();
    EXPECT_EQ(Count(LogLevel::Info, "当前场景没有uipanel，无需清理"), 1);
    // A fresh instance can take its place.
    Panels().addUIPanelInCuretnSceneAndInit(kTest);
    EXPECT_TRUE(Panels().GetBaseUI(kTest));
}

// Passes false to the fixture's constructor, which leaves the scene without the canvas that panels
// are hung under.
class NoCanvasTest : public PanelTest {
protected:
    NoCanvasTest() : PanelTest(false) {}
};

TEST_F(NoCanvasTest, LoadingWithoutACanvasIsLoggedAndYieldsNone) {
    EXPECT_FALSE(Panels().LoadUIPanel(kTest));
    EXPECT_FALSE(Panels().ShownPanel(kTest));
    Panels().addUIPanelInCuretnSceneAndInit(kTest);
    // One line from each of the three calls, all worded by LoadUIPanel: showing and adding both
    // load through it, and neither pools or initialises anything after it fails.
    EXPECT_EQ(
        Count(LogLevel::Error, "LoadUIPanel: no \"Canvas\" in the scene for " + std::string(kTest)),
        3);
    EXPECT_TRUE(Panels().uipanelPool.empty());
    EXPECT_TRUE(Trace().empty());
}

}  // namespace
}  // namespace game::testing
