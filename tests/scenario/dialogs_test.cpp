// The end-of-level dialogs, the gem shop and the reward notice on the real game scene of level 1
// in the default 540 x 960 window: each loads without an error line, names a real button for
// Return, fits the screen with buttons a thumb can press and labels large enough to read, and
// draws. With ZOOPOP_DIALOG_SHOTS naming a folder, the picture of each is kept there.

#include <string>

#include "game/flow/game_scene.h"
#include "game/foundation/prefab_path.h"
#include "game/ui/ui_panel_manager.h"
#include "scenario/scenario_fixture.h"
#include "tests/support/dialog_shot.h"

namespace game::scenario {
namespace {

constexpr int kWidth = 540;
constexpr int kHeight = 960;
// Below these a button is hard to hit and a label hard to read on the smallest window.
constexpr float kMinButtonPixels = 48;
constexpr float kMinTextPixels = 18;

struct Dialog {
    const char* name;
    const char* path;
    const char* item;           // shown with this item when set
    float settle;               // seconds until the opening animations are over
    const char* defaultButton;  // what Return presses, "" for nothing
};

constexpr Dialog kDialogs[] = {
    {"win_banner", PrefabPath::UIPANEL_WIN_BANNER, nullptr, 1.2f, ""},
    {"failed_banner", PrefabPath::UIPANEL_FAILED_BANNER, nullptr, 1.2f, "btn_buy"},
    {"failed", PrefabPath::UIPANEL_FAILED, nullptr, 1.2f, "btn_map"},
    // The win dialog once its three stars have lit.
    {"win", PrefabPath::UIPANEL_WIN, nullptr, 3.5f, "btn_next"},
    {"congratulation", PrefabPath::UIPANEL_CONGRATULATION, nullptr, 1.2f, "btn_map"},
    {"gem_shop", PrefabPath::UIPANEL_GEMSHOP, nullptr, 1.2f, "btn_close"},
    {"reward", PrefabPath::UIPANEL_REWARD, "0", 1.2f, "btn_close"},
};

class DialogsOnTheGameScene : public ScenarioFixture {
protected:
    void SetUp() override {
        engine::Screen::SetSize(kWidth, kHeight);
        Open(1);
        GameScene().AddUIPanelInScene();
        Panels().HideAllPanel();
    }
    static UIPanelManager& Panels() { return *UIPanelManager::Instance(); }
};

TEST_F(DialogsOnTheGameScene, EveryDialogLoadsWithoutAnErrorLine) {
    for (const Dialog& d : kDialogs) {
        EXPECT_TRUE(Panels().GetBaseUI(d.path)) << d.path;
        EXPECT_EQ(Count(engine::LogLevel::Error, d.path), 0) << d.path;
    }
    EXPECT_EQ(Count(engine::LogLevel::Info, "没有找到对应的子物体"), 0);
}

class DialogLayout : public DialogsOnTheGameScene, public ::testing::WithParamInterface<Dialog> {};

TEST_P(DialogLayout, FitsTheSmallestWindowAndDraws) {
    const Dialog& d = GetParam();
    DataManager::Instance()->setScore(12340);
    DataManager::Instance()->levelStars = 3;
    engine::Ref<BaseUI> panel =
        d.item ? Panels().ShownPanel(d.path, d.item) : Panels().ShownPanel(d.path);
    ASSERT_TRUE(panel);
    engine.RunFor(d.settle);
    const float scale = panel->GetComponent<engine::RectTransform>()->screenRect().height / 1920;
    ASSERT_GT(scale, 0);

    EXPECT_EQ(panel->defaultButton, d.defaultButton);
    if (!panel->defaultButton.empty()) {
        engine::Transform* pressed = panel->transform().Find(panel->defaultButton);
        EXPECT_TRUE(pressed && pressed->gameObject().GetComponent<engine::Button>())
            << panel->defaultButton;
    }

    int buttons = 0;
    for (engine::Button* button : panel->gameObject().GetComponentsInChildren<engine::Button>()) {
        const engine::Rect r = button->GetComponent<engine::RectTransform>()->screenRect();
        const std::string name = button->gameObject().name();
        EXPECT_GE(r.x, 0) << name;
        EXPECT_GE(r.y, 0) << name;
        EXPECT_LE(r.x + r.width, kWidth) << name;
        EXPECT_LE(r.y + r.height, kHeight) << name;
        EXPECT_GE(r.height, kMinButtonPixels) << name;
        ++buttons;
    }
    // Only the win banner, which moves on by itself, has no button.
    EXPECT_EQ(buttons > 0, d.path != std::string(PrefabPath::UIPANEL_WIN_BANNER));
    for (engine::Text* text : panel->gameObject().GetComponentsInChildren<engine::Text>()) {
        if (text->text.empty()) continue;
        EXPECT_GE(static_cast<float>(text->fontSize) * scale, kMinTextPixels) << text->text;
    }

    EXPECT_TRUE(testing_support::SaveDialogShot(engine, d.name, kWidth, kHeight, kFrame));
}

INSTANTIATE_TEST_SUITE_P(Dialogs, DialogLayout, ::testing::ValuesIn(kDialogs),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace game::scenario
