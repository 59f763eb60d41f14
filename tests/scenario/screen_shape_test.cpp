// The game scene at the screen shapes players bring (a 9:16 phone, a tall phone, a 3:4 tablet,
// a 16:9 window) and after the window changes shape: the camera size, the board, the HUD and
// the background all stay on screen. Each shape leaves a picture (see SaveDialogShot).

#include <string>
#include <vector>

#include "engine/render/render_system.h"
#include "game/flow/game_scene.h"
#include "game/foundation/prefab_path.h"
#include "game/ui/background_ctr.h"
#include "game/ui/camera_size_ctr.h"
#include "game/ui/ui_panel_manager.h"
#include "scenario/scenario_fixture.h"
#include "tests/support/dialog_shot.h"

namespace game::scenario {
namespace {

constexpr int kLevel = 1;
// The walls' drawn lines, where a ball's edge turns.
constexpr float kWallLine = 3.8f;

struct Shape {
    const char* name;
    int width, height;
    float cameraSize;
};
// The scene's own 7.1 is what screens shorter than 9:16 keep.
const Shape kShapes[] = {
    {"9x16", 540, 960, 6.9f},
    {"9x19.5", 540, 1170, 8.6f},
    {"3x4", 768, 1024, 7.1f},
    {"16x9", 1280, 720, 7.1f},
};

class ScreenShape : public ScenarioFixture {
protected:
    void TearDown() override { scene.ExiteScene(); }

    /// The level's board and the scene's panels, on a screen of that shape.
    void EnterAt(int width, int height) {
        Render().SetBackend(engine::MakeOffscreenBackend(width, height));
        Open(kLevel);
        scene.EnterScene();
        engine.Step(kFrame);
        hud = UIPanelManager::Instance()->GetBaseUI(PrefabPath::UIPANEL_GAME);
        ASSERT_TRUE(hud);
    }
    /// The window takes a new shape, and a frame passes.
    void Resize(int width, int height) {
        Render().SetBackend(engine::MakeOffscreenBackend(width, height));
        engine.Step(kFrame);
    }
    engine::RenderSystem& Render() { return *engine.GetSystem<engine::RenderSystem>(); }

    static float CameraSize() { return engine::Camera::main()->orthographicSize; }
    static bool OnScreen(engine::Vector2 screen) {
        return screen.x >= 0 && screen.x <= engine::Screen::width() && screen.y >= 0 &&
               screen.y <= engine::Screen::height();
    }
    static std::string Where(engine::Vector2 p) {
        return "(" + std::to_string(p.x) + ", " + std::to_string(p.y) + ")";
    }

    /// Every board ball, the walls' lines and the launcher are inside the view.
    void ExpectTheBoardOnScreen() {
        int balls = 0;
        for (engine::GameObject* object : engine::FindGameObjectsWithTag("Ball")) {
            const engine::Vector3 p = object->transform().position();
            EXPECT_TRUE(OnScreen(Screen({p.x, p.y})))
                << object->name() << " at " << Where({p.x, p.y});
            ++balls;
        }
        EXPECT_GT(balls, 0);
        for (float x : {-kWallLine, kWallLine})
            EXPECT_TRUE(OnScreen(Screen({x, 0}))) << "the wall at " << x;
        for (const char* part : {"Shooter/catapult", "Shooter/firstShoot", "Shooter/thrower"}) {
            const engine::Vector3 p = engine::FindByName(part)->transform().position();
            EXPECT_TRUE(OnScreen(Screen({p.x, p.y}))) << part;
        }
    }
    /// Every shown element of the HUD lies within the screen.
    void ExpectTheHudOnScreen() { ExpectOnScreen(*hud); }
    /// Every shown element of a panel lies within the screen.
    static void ExpectOnScreen(BaseUI& panel) {
        const float w = static_cast<float>(engine::Screen::width());
        const float h = static_cast<float>(engine::Screen::height());
        int elements = 0;
        for (auto* graphic : panel.gameObject().GetComponentsInChildren<engine::Graphic>()) {
            if (!graphic->isActiveAndEnabled()) continue;
            auto* rect = graphic->GetComponent<engine::RectTransform>();
            if (!rect) continue;
            const engine::Rect r = rect->screenRect();
            const float slack = 1;
            EXPECT_TRUE(r.x >= -slack && r.y >= -slack && r.x + r.width <= w + slack &&
                        r.y + r.height <= h + slack)
                << graphic->gameObject().name() << " at " << Where({r.x, r.y}) << " size "
                << Where({r.width, r.height});
            ++elements;
        }
        EXPECT_GT(elements, 0);
    }
    /// The background covers the whole view: no bare edge of the camera's colour.
    void ExpectTheBackgroundCovers() {
        engine::GameObject* background = engine::FindByName("Background");
        ASSERT_TRUE(background);
        const engine::Vector2 size = background->GetComponent<engine::SpriteRenderer>()->size();
        const engine::Vector3 at = background->transform().position();
        const float halfHeight = CameraSize();
        const float halfWidth =
            halfHeight * engine::Screen::width() / static_cast<float>(engine::Screen::height());
        EXPECT_LE(at.x - size.x / 2, -halfWidth + 1e-3f);
        EXPECT_GE(at.x + size.x / 2, halfWidth - 1e-3f);
        EXPECT_LE(at.y - size.y / 2, -halfHeight + 1e-3f);
        EXPECT_GE(at.y + size.y / 2, halfHeight - 1e-3f);
        // The corners show the picture, not the camera's colour.
        const engine::Color bare = engine::Camera::main()->backgroundColor;
        for (auto [x, y] : {std::pair{0, 0}, std::pair{engine::Screen::width() - 1, 0},
                            std::pair{0, engine::Screen::height() - 1},
                            std::pair{engine::Screen::width() - 1, engine::Screen::height() - 1}}) {
            auto pixel = Render().ReadPixel(x, y);
            ASSERT_TRUE(pixel);
            EXPECT_FALSE(std::abs(pixel->r - bare.r) < 0.01f &&
                         std::abs(pixel->g - bare.g) < 0.01f && std::abs(pixel->b - bare.b) < 0.01f)
                << "bare corner at " << x << ", " << y << ": " << pixel->r << " " << pixel->g << " "
                << pixel->b;
        }
    }

    GameScene scene;
    engine::Ref<BaseUI> hud;
};

class EveryShape : public ScreenShape, public ::testing::WithParamInterface<Shape> {};

TEST_P(EveryShape, ShowsTheBoardTheHudAndTheBackgroundWhole) {
    const Shape& shape = GetParam();
    EnterAt(shape.width, shape.height);
    EXPECT_EQ(CameraSize(), shape.cameraSize);
    ExpectTheBoardOnScreen();
    ExpectTheHudOnScreen();
    ExpectTheBackgroundCovers();
    EXPECT_TRUE(testing_support::SaveDialogShot(engine, std::string("game_") + shape.name,
                                                shape.width, shape.height));

    // A dialog over the level, once its opening animation is over.
    UIPanelManager::Instance()->ShownPanel(PrefabPath::UIPANEL_PAUSE);
    for (int i = 0; i < 90; ++i) engine.Step(kFrame);
    engine::Ref<BaseUI> pause = UIPanelManager::Instance()->GetBaseUI(PrefabPath::UIPANEL_PAUSE);
    ASSERT_TRUE(pause && pause->gameObject().activeInHierarchy());
    ExpectOnScreen(*pause);
    EXPECT_TRUE(testing_support::SaveDialogShot(engine, std::string("game_pause_") + shape.name,
                                                shape.width, shape.height));
}

INSTANTIATE_TEST_SUITE_P(Screens, EveryShape, ::testing::ValuesIn(kShapes),
                         [](const ::testing::TestParamInfo<Shape>& info) {
                             std::string name = info.param.name;
                             for (char& c : name)
                                 if (c == '.') c = '_';
                             return name;
                         });

TEST_F(ScreenShape, AResizedWindowChoosesTheCameraAgainFromTheScenesSize) {
    EnterAt(540, 960);
    ASSERT_EQ(CameraSize(), 6.9f);
    for (const Shape& shape : {kShapes[2], kShapes[1], kShapes[3], kShapes[0]}) {
        SCOPED_TRACE(shape.name);
        Resize(shape.width, shape.height);
        EXPECT_EQ(CameraSize(), shape.cameraSize);
        ExpectTheBoardOnScreen();
        ExpectTheHudOnScreen();
        ExpectTheBackgroundCovers();
    }
}

TEST_F(ScreenShape, TheLevelsBlockPicksTheBackground) {
    struct Case {
        int level;
        const char* picture;
    };
    EnterAt(540, 960);
    engine::GameObject* background = engine::FindByName("Background");
    ASSERT_TRUE(background);
    auto* sprite = background->GetComponent<engine::SpriteRenderer>();
    // The content has one block of levels: the later pictures show when the stored level
    // reaches their block and the background is enabled again.
    for (const Case& c : {Case{1, "meadow"}, Case{21, "sky"}, Case{41, "shore"}, Case{61, "shore"},
                          Case{-40, "meadow"}}) {
        SCOPED_TRACE(c.level);
        DataManager::Instance()->setCurrentLevel(c.level);
        background->SetActive(false);
        background->SetActive(true);
        ASSERT_TRUE(sprite->sprite);
        EXPECT_NE(sprite->sprite->file.string().find(c.picture), std::string::npos)
            << sprite->sprite->file;
        if (c.level > 0 && c.level <= 41) {
            EXPECT_TRUE(testing_support::SaveDialogShot(
                engine, std::string("game_background_") + std::to_string(c.level)));
        }
    }
}

}  // namespace
}  // namespace game::scenario
