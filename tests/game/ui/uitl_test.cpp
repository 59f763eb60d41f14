/*
 * Checks the per-panel child cache: the first m_UiUitil() call adds a Uitl component, and
 * Get(path) returns a handle to a child with whichever widgets it carries. The handles also wire
 * and unwire button listeners, which the tests exercise by tapping the button. The panels come
 * from the kTest prefab, added anew in each test.
 */
#include "game/ui/uitl.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/game/ui/panel_fixture.h"

namespace game::testing {
namespace {

using engine::LogLevel;

TEST_F(PanelTest, TheFirstUseOfTheChildCacheAddsItOnce) {
    Panels().addUIPanelInCuretnSceneAndInit(kTest);
    engine::Ref<BaseUI> panel = Panels().GetBaseUI(kTest);
    // Looked up before m_UiUitil() is called, since that call itself adds the component.
    EXPECT_EQ(panel->GetComponent<Uitl>(), nullptr);
    Uitl& cache = panel->m_UiUitil();
    EXPECT_EQ(&panel->m_UiUitil(), &cache);
    EXPECT_EQ(panel->gameObject().GetComponents<Uitl>().size(), 1u);
}

TEST_F(PanelTest, AHandleReadsTheWidgetsOfItsChild) {
    Panels().addUIPanelInCuretnSceneAndInit(kTest);
    Uitl& cache = Panels().GetBaseUI(kTest)->m_UiUitil();
    struct Case {
        std::string path;
        bool text, image, button, slider;
    };
    // The rows cover a text, a button that also has an image, a slider, and a plain parent for
    // which a handle still exists but every widget is empty.
    const Case cases[] = {
        {"top/text_title", true, false, false, false},
        {"btn_ok", false, true, true, false},
        {"progressbar", false, false, false, true},
        {"top", false, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        auto data = cache.Get(c.path);
        ASSERT_TRUE(data);
        EXPECT_EQ(data->trans().get(), cache.transform().Find(c.path));
        EXPECT_EQ(data->obj().get(), &data->trans()->gameObject());
        EXPECT_EQ(static_cast<bool>(data->text()), c.text);
        EXPECT_EQ(static_cast<bool>(data->image()), c.image);
        EXPECT_EQ(static_cast<bool>(data->btn()), c.button);
        EXPECT_EQ(static_cast<bool>(data->slider()), c.slider);
        EXPECT_FALSE(data->scrollRect());
    }
}

TEST_F(PanelTest, GetCachesAHandleAndLogsAMissingChildEveryTime) {
    Panels().addUIPanelInCuretnSceneAndInit(kTest);
    Uitl& cache = Panels().GetBaseUI(kTest)->m_UiUitil();
    auto first = cache.Get("top/text_title");
    EXPECT_EQ(cache.Get("top/text_title"), first) << "the same handle from the cache";

    EXPECT_FALSE(cache.Get("top/text_nope"));
    EXPECT_FALSE(cache.Get("top/text_nope"));
    // A miss is not remembered, so both lookups search again and each logs its own line.
    EXPECT_EQ(Count(LogLevel::Info, "该物体上没有找到对应的子物体：top/text_nope"), 2);
    EXPECT_EQ(Count(LogLevel::Error, "子物体"), 0) << "informational, not an error";
    // The single entry is the handle for top/text_title.
    EXPECT_EQ(cache.uidataMap.size(), 1u) << "nothing cached for it";
}

TEST_F(PanelTest, WiringAChildWithoutAButtonIsLoggedAndSkipped) {
    Panels().addUIPanelInCuretnSceneAndInit(kTest);
    auto data = Panels().GetBaseUI(kTest)->m_UiUitil().Get("top/text_title");
    data->AddListenrforBtn([] {});
    data->RemoveListenerForBtn();
    // Adding and removing on a child without a Button together leave just one error.
    EXPECT_EQ(Count(LogLevel::Error, "UIUitilData: no Button on 'text_title'"), 1);
}

TEST_F(PanelTest, RemoveListenerForBtnUnwiresEveryListenerOfTheButton) {
    Panels().addUIPanelInCuretnSceneAndInit(kTest);
    engine::Ref<BaseUI> panel = Panels().GetBaseUI(kTest);
    auto data = panel->m_UiUitil().Get("btn_ok");
    int presses = 0;
    data->AddListenrforBtn([&presses] { ++presses; });
    data->AddListenrforBtn(nullptr);  // no action: only the refresh
    // Drops what was traced while the panel was set up, so only the tap's entries are compared
    // below.
    Trace().clear();
    Tap(Child(*panel, "btn_ok"));
    EXPECT_EQ(presses, 1);
    // One tap gives two refreshes, one for each added listener, including the one with a null
    // action; presses rises only once because only the first has an action.
    EXPECT_EQ(Trace(),
              (std::vector<std::string>{"UIPanelTest(Clone) UpDate", "UIPanelTest(Clone) UpDate"}));
    data->RemoveListenerForBtn();
    Tap(Child(*panel, "btn_ok"));
    EXPECT_EQ(presses, 1);
}

}  // namespace
}  // namespace game::testing
