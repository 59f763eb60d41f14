// The title menu on the shipped start scene: Play leads on to the level map (the title screen
// again while the content has no map), by a touch or by Return; the cog opens the settings.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/api.h"
#include "game/flow/game_manager.h"
#include "game/foundation/prefab_path.h"
#include "game/ui/ui_panel_manager.h"
#include "game/ui/ui_panel_menu.h"
#include "tests/game/flow/flow_fixture.h"
#include "tests/support/dialog_shot.h"
#include "tests/support/tap_element.h"

namespace game {
namespace {

// A finger is about 7 mm: at 540 x 960 on a phone that is some 60 pixels.
constexpr float kSmallestTouch = 56;
// Below this a label is hard to read on the smallest window.
constexpr float kSmallestText = 18;

class TitleMenuTest : public testing::FlowTest {
protected:
    TitleMenuTest() : FlowTest("", PrefabPath::SCENE_MENU) {}

    static bool MapInContent() {
        return !engine::Resources::FindFile(typeid(engine::SceneAsset), "Scenes/MapScene").empty();
    }
    /// Where "MapScene" leads with this content.
    static const char* MapDestination() {
        return MapInContent() ? PrefabPath::SCENE_MAP : PrefabPath::SCENE_MENU;
    }
    static engine::Ref<BaseUI> Menu() { return Panels().GetBaseUI(PrefabPath::UIPANEL_MENU); }
    void Touch(const char* button) {
        engine::Ref<BaseUI> menu = Menu();
        ASSERT_TRUE(menu);
        engine::Transform* at = menu->transform().Find(button);
        ASSERT_NE(at, nullptr) << button;
        testing_support::TapElement(engine, at->gameObject());
    }
    void PressKey(engine::KeyCode key) {
        engine::Input::InjectKey(key, true);
        engine.Step(1.0f / 60);
        engine::Input::InjectKey(key, false);
        engine.Step(1.0f / 60);
    }
    /// After a change began: it ends where the map leads, with the title's old panel gone.
    void ExpectArrival(const engine::Ref<BaseUI>& before) {
        ASSERT_GT(StepUntil([] { return !Covered(); }, 8), 0);
        EXPECT_EQ(engine::SceneManager::activeSceneName(), MapDestination());
        EXPECT_FALSE(before) << "the title's panel went with its scene";
    }
};

TEST_F(TitleMenuTest, ATouchOnPlayLeadsToTheMapOnce) {
    ASSERT_TRUE(loaded);
    engine::Ref<BaseUI> menu = Menu();
    ASSERT_TRUE(menu && menu->gameObject().activeSelf()) << "the title shows its menu";
    ASSERT_TRUE(dynamic_cast<UIPanelMenu*>(menu.get()));
    engine.Step(1.0f / 60);
    Touch("Play");
    ASSERT_TRUE(Covered()) << "the touch began a scene change";
    // A second touch while the cover closes asks for nothing more.
    engine::GameObject& play = menu->transform().Find("Play")->gameObject();
    testing_support::TapElement(engine, play);
    ExpectArrival(menu);
    for (int i = 0; i < 300; ++i) engine.Step(1.0f / 60);  // 5 s
    EXPECT_FALSE(Covered()) << "no second change followed";
    if (!MapInContent()) {
        EXPECT_EQ(Count(engine::LogLevel::Info, "leads to the title screen"), 1);
    }
    EXPECT_EQ(Count(engine::LogLevel::Error, ""), 0);
}

TEST_F(TitleMenuTest, ReturnPlays) {
    ASSERT_TRUE(loaded);
    engine::Ref<BaseUI> menu = Menu();
    ASSERT_TRUE(menu);
    EXPECT_EQ(menu->defaultButton, "Play");
    engine.Step(1.0f / 60);
    PressKey(engine::KeyCode::Return);
    ASSERT_TRUE(Covered());
    ExpectArrival(menu);
}

TEST_F(TitleMenuTest, TheCogOpensTheSettingsAboveTheMenu) {
    ASSERT_TRUE(loaded);
    ASSERT_FALSE(Panels().GetBaseUI(PrefabPath::UIPANEL_SETTING)) << "loaded on first use only";
    engine.Step(1.0f / 60);
    Touch("btn_set");
    ASSERT_TRUE(Shown(PrefabPath::UIPANEL_SETTING));
    EXPECT_FALSE(Covered()) << "the title stays";
    // Return now answers the settings, not the menu below them.
    PressKey(engine::KeyCode::Return);
    EXPECT_FALSE(Shown(PrefabPath::UIPANEL_SETTING));
    EXPECT_FALSE(Covered());
    EXPECT_TRUE(Menu() && Menu()->gameObject().activeSelf());
}

// With ZOOPOP_DIALOG_SHOTS naming a folder, the picture is kept there as title_menu.png.
TEST_F(TitleMenuTest, IsFingerSizedAndReadableAtTheSmallestWindow) {
    ASSERT_TRUE(loaded);
    engine::Screen::SetSize(540, 960);
    engine.RunFor(1);
    engine::Ref<BaseUI> menu = Menu();
    ASSERT_TRUE(menu);
    for (const char* button : {"Play", "btn_set"}) {
        SCOPED_TRACE(button);
        const engine::Rect r = menu->transform()
                                   .Find(button)
                                   ->gameObject()
                                   .GetComponent<engine::RectTransform>()
                                   ->screenRect();
        EXPECT_GE(r.x, 0);
        EXPECT_GE(r.y, 0);
        EXPECT_LE(r.x + r.width, 540);
        EXPECT_LE(r.y + r.height, 960);
        EXPECT_GE(std::min(r.width, r.height), kSmallestTouch);
    }
    const float scale = menu->GetComponent<engine::RectTransform>()->screenRect().height / 1920;
    ASSERT_GT(scale, 0);
    for (engine::Text* text : menu->gameObject().GetComponentsInChildren<engine::Text>())
        EXPECT_GE(static_cast<float>(text->fontSize) * scale, kSmallestText) << text->text;
    EXPECT_TRUE(testing_support::SaveDialogShot(engine, "title_menu"));
}

}  // namespace
}  // namespace game
