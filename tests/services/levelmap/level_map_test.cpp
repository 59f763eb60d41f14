/*
 * Drives a LevelMap through a simulated engine: the stored settings, injected touches and wheel
 * turns go in, and the camera's height, the buttons' state and the raised level numbers are read
 * back. The fixture makes the camera and the LevelReached listener first. A test then writes its
 * records, calls Build, and steps frames with the touch helpers. The order matters, because the
 * map reads the records and places the camera on its first frame, so a record stored later shows
 * only after Refresh. The level key format is tested apart, with no engine.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "services/levelmap/level_button.h"
#include "services/levelmap/level_key.h"
#include "services/levelmap/level_map.h"
#include "services/levelmap/level_reached.h"
#include "services/levelmap/level_stars_view.h"
#include "services/levelmap/register_level_map.h"
#include "tests/engine/ui/ui_fixture.h"

namespace services {
namespace {

using engine::testing::UiTest;

/// Keeps the star count its button last showed.
class SeenStars : public LevelStarsView {
public:
    // Starts at a count no record gives, so a button that never called ShowStars fails even where
    // 0 stars are expected.
    int shown = -1;
    void ShowStars(int stars) override { shown = stars; }
};

// The "lock" and "current" values match the names of child objects, so renaming a child means
// changing both. Current rests at height 1, which is the lowest point the bobbing test expects.
constexpr const char* kButton = R"({
  "name": "Level",
  "components": [ { "type": "LevelButton", "lock": "Lock", "current": "Current" } ],
  "children": [
    { "name": "Stars", "components": [ { "type": "SeenStars" } ] },
    { "name": "Lock" },
    { "name": "Current", "active": false, "transform": { "position": [0, 1, 0] } }
  ]
})";

/// A map of six levels under a camera 10 units high on a 1080 x 1920 screen, with the levels
/// 2.2 apart from y = -4 and the map going 4 below the first and 6 above the last: it spans
/// -8 .. 13 (the last level at 7), so the camera's centre stays within -3 .. 8.
class LevelMapTest : public UiTest {
protected:
    static constexpr float kFrame = 1.0f / 60;

    LevelMapTest() {
        RegisterLevelMap();
        // The button template names this type in its JSON, so it is registered before Build makes
        // a template. The LevelStarsView base is declared with it so that the view can be known by
        // its base type.
        engine::ComponentTypes::Add<SeenStars>("SeenStars").Base<LevelStarsView>();
        engine::GameObject* eye = engine::CreateGameObject("Camera");
        eye->setTag("MainCamera");
        eye->transform().setPosition({0, 0, -10});
        camera = eye->AddComponent<engine::Camera>();
        camera->orthographicSize = 5;
        // The callback captures this fixture, so the subscription must not outlive `reached`.
        heard = LevelReached::Subscribe([this](int n) { reached.push_back(n); });
    }

    /// Builds the map; it starts on its first frame.
    void Build(int count = 6) {
        // Every field is set before Frame, since that frame is when the map makes its buttons and
        // places the camera.
        map = engine::CreateGameObject("Map")->AddComponent<LevelMap>();
        map->levelButton = std::make_shared<engine::Template>(MakeTemplate(kButton, "test/button"));
        map->levelCount = count;
        map->bottomMargin = 4;
        map->topMargin = 6;
        Frame();
    }
    static void Store(const std::string& key, int value) {
        engine::Engine::current().settings().SetInt(key, value);
    }
    static void StoreStars(int level, int stars) {
        Store(LevelKey("Level.{0:000}.StarsCount", level), stars);
    }

    // The result depends on where the camera stands now. With the map at its bottom end, level 1
    // lies 1 unit under the centre, at pixel height 960 - 192 = 768; after a scroll the point must
    // be asked for again.
    engine::Vector2 ScreenOf(int level) const {
        engine::Vector3 p = camera->WorldToScreenPoint(map->button(level)->transform().position());
        return {p.x, p.y};
    }
    // One touch event goes with one frame, so the map sees the press, each move and the lift in
    // separate frames.
    void Press(engine::Vector2 at) {
        engine::Input::InjectTouch(1, engine::TouchPhase::Began, at);
        Frame();
    }
    void Move(engine::Vector2 at) {
        engine::Input::InjectTouch(1, engine::TouchPhase::Moved, at);
        Frame();
    }
    void Lift(engine::Vector2 at) {
        engine::Input::InjectTouch(1, engine::TouchPhase::Ended, at);
        Frame();
    }
    void TapAt(engine::Vector2 at) {
        Press(at);
        Lift(at);
        Frame();
    }
    /// Moves the finger by `by` pixels in `steps` frames from `from`, then lifts it there.
    void Fling(engine::Vector2 from, engine::Vector2 by, int steps) {
        // The cast keeps the fraction from being an integer division, which would hold the finger
        // still until the last step. Fewer steps for the same distance make a faster pull. No
        // frame follows the lift's own, so a test can read the speed just as the finger leaves.
        Press(from);
        for (int i = 1; i <= steps; ++i) Move(from + by * (static_cast<float>(i) / steps));
        Lift(from + by);
    }
    float CameraY() const { return camera->transform().position().y; }

    engine::Camera* camera = nullptr;
    LevelMap* map = nullptr;
    std::vector<int> reached;
    // Declared after `reached` and so destroyed before it: the callback is gone by the time the
    // vector it writes to is.
    engine::Subscription heard;
};

TEST(LevelKeyTest, TheNumberTakesThePlaceOfItsPlaceholder) {
    struct Case {
        const char* format;
        int level;
        const char* key;
    };
    // The zeros give a least width and cut nothing: 7 becomes 007, while 1234 keeps its four
    // digits. A format with no placeholder comes back as it is, and so does a placeholder with
    // another index, such as {1}.
    for (const Case& c : std::vector<Case>{
             {"Level.{0:000}.StarsCount", 7, "Level.007.StarsCount"},
             {"Level.{0:000}.StarsCount", 12, "Level.012.StarsCount"},
             {"Level.{0:000}.StarsCount", 1234, "Level.1234.StarsCount"},
             {"{0}score", 12, "12score"},
             {"Stars", 3, "Stars"},
             {"L{0:00}/{1}", 5, "L05/{1}"},
         })
        EXPECT_EQ(LevelKey(c.format, c.level), c.key) << c.format << " " << c.level;
}

TEST_F(LevelMapTest, OneButtonPerLevelAlongAWindingPathFromTheBottomUp) {
    Build();
    ASSERT_EQ(map->levelsCount(), 6);
    float lastY = -1e9f;
    bool swingsLeft = false, swingsRight = false;
    for (int n = 1; n <= 6; ++n) {
        LevelButton* b = map->button(n);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->number(), n);
        EXPECT_EQ(b->gameObject().name(), "Level" + std::to_string(n) + "(Clone)");
        engine::Vector3 at = b->transform().position();
        // Level 3, for example, stands at -4 + 2.2 * 2 = 0.4.
        EXPECT_NEAR(at.y, -4 + 2.2f * (n - 1), 1e-4f);
        EXPECT_GT(at.y, lastY);
        lastY = at.y;
        EXPECT_LE(std::fabs(at.x), map->pathAmplitude + 1e-4f);
        // One unit to either side counts as a swing, so a path that leans only one way fails.
        swingsLeft |= at.x < -1;
        swingsRight |= at.x > 1;
    }
    EXPECT_TRUE(swingsLeft && swingsRight) << "the path winds";
    // Levels count from 1, so 0 and one past the last both give null and not a neighbouring
    // button.
    EXPECT_EQ(map->button(0), nullptr);
    EXPECT_EQ(map->button(7), nullptr);
}

TEST_F(LevelMapTest, ThePathIsDrawnBetweenTheButtons) {
    auto dot = std::make_shared<engine::Sprite>();
    map = engine::CreateGameObject("Drawn")->AddComponent<LevelMap>();
    map->levelButton = std::make_shared<engine::Template>(MakeTemplate(kButton));
    map->levelCount = 4;
    map->pathDot = dot;
    map->dotsBetween = 3;
    Frame();
    engine::Transform* path = map->transform().Find("Path");
    ASSERT_NE(path, nullptr);
    // Four levels leave three gaps, with three dots in each.
    ASSERT_EQ(path->childCount(), 9);
    // Each dot lies between the two levels it joins.
    for (int i = 0; i < 9; ++i) {
        float y = path->GetChild(i)->position().y;
        // The dots are children in order from the bottom up, three to a gap: dot 4 gives 4 / 3 + 1
        // = 2 and so lies between levels 2 and 3.
        int below = i / 3 + 1;
        EXPECT_GT(y, map->LevelPosition(below).y);
        EXPECT_LT(y, map->LevelPosition(below + 1).y);
    }
}

TEST_F(LevelMapTest, ALevelOpensWhenTheOneBeforeItIsWon) {
    StoreStars(1, 3);
    StoreStars(3, 1);
    StoreStars(4, 0);
    Build();
    // Level 1 always; 2 after 1's win; 3 not, 2 has no stars; 4 after 3's win; 5 not (4 has 0).
    const bool locked[] = {false, false, true, false, true, true};
    for (int n = 1; n <= 6; ++n) {
        LevelButton* b = map->button(n);
        // The lock's picture is checked beside the state, since a button could hold the right
        // state and still show the wrong picture.
        EXPECT_EQ(b->locked(), locked[n - 1]) << "level " << n;
        EXPECT_EQ(b->lock->activeSelf(), locked[n - 1]) << "level " << n;
    }
}

TEST_F(LevelMapTest, EachButtonShowsItsStoredStars) {
    StoreStars(1, 3);
    StoreStars(2, 1);
    StoreStars(3, 2);
    Build();
    const int stars[] = {3, 1, 2, 0, 0, 0};
    for (int n = 1; n <= 6; ++n) {
        EXPECT_EQ(map->StarsOf(n), stars[n - 1]);
        EXPECT_EQ(map->button(n)->gameObject().GetComponentInChildren<SeenStars>()->shown,
                  stars[n - 1]);
    }
    // Won again later: shown once the map reads the record again.
    StoreStars(4, 2);
    // Storing the stars alone changes no button. Refresh both shows the new count and opens level
    // 5, whose lock depends on level 4's record.
    map->Refresh();
    EXPECT_EQ(map->button(4)->gameObject().GetComponentInChildren<SeenStars>()->shown, 2);
    EXPECT_FALSE(map->button(5)->locked());
}

TEST_F(LevelMapTest, TheCurrentLevelIsMarkedAndTheMapStartsOnIt) {
    struct Case {
        int stored;
        int current;
        float cameraY;  // the level's height, kept within -3 .. 8
    };
    // A stored number outside 1 .. 6 is brought to the nearer end: 99 gives level 6, -2 and 0 give
    // level 1. Level 1 stands at -4, below the lowest centre, so the camera stops at -3, while
    // level 3 at 0.4 is centred exactly.
    for (const Case& c : std::vector<Case>{
             {3, 3, 0.4f}, {6, 6, 7}, {1, 1, -3}, {99, 6, 7}, {-2, 1, -3}, {0, 1, -3}}) {
        Store("OpenLevel", c.stored);
        // Puts the camera back, so the height read below comes from this case's map and not from
        // the one before.
        camera->transform().setPosition({0, 0, -10});
        Build();
        EXPECT_EQ(map->currentLevel(), c.current) << "stored " << c.stored;
        for (int n = 1; n <= 6; ++n) {
            EXPECT_EQ(map->button(n)->isCurrent(), n == c.current) << n;
            EXPECT_EQ(map->button(n)->current->activeSelf(), n == c.current) << n;
        }
        EXPECT_NEAR(CameraY(), c.cameraY, 1e-3f) << "stored " << c.stored;
        // The old map goes, with a frame to pass, before the next case builds its own; both would
        // otherwise work on the same camera. Until that Build, `map` must not be used.
        engine::Destroy(map->gameObject());
        Frame();
    }
}

TEST_F(LevelMapTest, TheCurrentMarkerBobs) {
    Build();
    engine::Transform& marker = map->button(1)->current->transform();
    float lowest = 1e9f, highest = -1e9f;
    // The extremes are gathered over 60 frames because the phase of the bob in any one frame is
    // not fixed by the test.
    for (int i = 0; i < 60; ++i) {
        Frame();
        lowest = std::min(lowest, marker.localPosition().y);
        highest = std::max(highest, marker.localPosition().y);
    }
    EXPECT_NEAR(lowest, 1, 0.02f);
    EXPECT_GT(highest, 1.1f);
}

TEST_F(LevelMapTest, ATapOnAnOpenLevelRaisesItsNumber) {
    StoreStars(1, 2);
    Build();
    // Level 2 is open because level 1 has stars; it needs none of its own.
    TapAt(ScreenOf(2));
    EXPECT_EQ(reached, std::vector<int>{2});
    TapAt(ScreenOf(1));
    EXPECT_EQ(reached, (std::vector<int>{2, 1}));
    // Beside every button: nothing.
    TapAt({60, 960});
    EXPECT_EQ(reached.size(), 2u);
}

TEST_F(LevelMapTest, ATapOnALockedLevelShakesItAndRaisesNothing) {
    Build();
    ASSERT_TRUE(map->button(2)->locked());
    // Taken before the tap, since the shake moves the button's local position and must end exactly
    // here.
    engine::Vector3 home = map->button(2)->transform().localPosition();
    TapAt(ScreenOf(2));
    EXPECT_TRUE(reached.empty());
    EXPECT_TRUE(map->button(2)->shaking());
    Frames(3);
    EXPECT_NE(map->button(2)->transform().localPosition().x, home.x);
    Frames(30);
    EXPECT_FALSE(map->button(2)->shaking());
    EXPECT_NEAR(map->button(2)->transform().localPosition().x, home.x, 1e-5f) << "back in place";
}

TEST_F(LevelMapTest, ADragThatBeginsOnAButtonScrollsAndRaisesNothing) {
    StoreStars(1, 1);
    Build();
    float before = CameraY();
    // Kept from before the drag: the button moves on the screen as the map scrolls, but the
    // finger's path must be measured from one fixed point.
    engine::Vector2 on = ScreenOf(2);
    // Pulled down 300 pixels: the map follows the finger, the view goes up.
    Press(on);
    for (int i = 1; i <= 10; ++i) Move(on + engine::Vector2{0, -30.0f * i});
    // The whole pull counts, including the first pixels that told it from a tap. The view is 10
    // units over 1920 pixels, so 300 pixels make 1.5625 units, well short of the top end.
    EXPECT_NEAR(CameraY() - before, 300 * camera->unitsPerPixel(), 1e-3f);
    Lift(on + engine::Vector2{0, -300});
    EXPECT_TRUE(reached.empty());
}

TEST_F(LevelMapTest, AWobbleWithinTheThresholdIsStillATap) {
    StoreStars(1, 1);
    Build();
    engine::Vector2 on = ScreenOf(2);
    float before = CameraY();
    Press(on);
    Move(on + engine::Vector2{6, -6});
    Lift(on + engine::Vector2{6, -6});
    EXPECT_EQ(reached, std::vector<int>{2});
    // Compared exactly, because even a scroll of a few pixels during a tap would be wrong.
    EXPECT_EQ(CameraY(), before) << "a tap does not scroll";
}

TEST_F(LevelMapTest, APressOverTheInterfaceIsNotTheMaps) {
    Build();
    // A bar of the interface over the lower half of the screen, where level 1 is.
    engine::Canvas* canvas = MakeCanvas();
    MakeElement("bar", *canvas, {0, 0}, {1, 0.5f}, {0.5f, 0.5f}, {0, 0}, {0, 0})
        ->gameObject()
        .AddComponent<engine::Image>();
    Frame();
    float before = CameraY();
    TapAt(ScreenOf(1));
    EXPECT_TRUE(reached.empty());
    // The map stands at its bottom end, and a downward pull moves the view up, where there is
    // room. A camera that stays put therefore shows that the drag was ignored, not that the end
    // held it. The wheel is turned upwards below for the same reason.
    Fling(ScreenOf(1), {0, -400}, 4);
    EXPECT_EQ(CameraY(), before) << "a drag begun over the bar does not scroll the map";
    engine::Input::InjectMouse(ScreenOf(1), false);
    engine::Input::InjectScroll({0, 2});
    Frame();
    EXPECT_EQ(CameraY(), before) << "nor does the wheel turned over it";
    engine::Input::InjectMouse({540, 1800}, false);
    engine::Input::InjectScroll({0, 2});
    Frame();
    EXPECT_GT(CameraY(), before) << "above the bar, the wheel is the map's";
}

TEST_F(LevelMapTest, TheWheelScrollsWithinTheEnds) {
    Build();
    ASSERT_NEAR(CameraY(), -3, 1e-4f);
    engine::Input::InjectScroll({0, 2});
    Frame();
    EXPECT_NEAR(CameraY(), -3 + 2 * map->wheelStep, 1e-4f);
    engine::Input::InjectScroll({0, -1});
    Frame();
    EXPECT_NEAR(CameraY(), -3 + map->wheelStep, 1e-4f);
    // Far more than the map's height, so the camera must stop at the end itself and not just short
    // of it.
    engine::Input::InjectScroll({0, 100});
    Frame();
    EXPECT_NEAR(CameraY(), 8, 1e-4f) << "the top end";
    engine::Input::InjectScroll({0, -100});
    Frame();
    EXPECT_NEAR(CameraY(), -3, 1e-4f) << "the bottom end";
}

TEST_F(LevelMapTest, AReleasedDragGlidesOnSlowsDownAndStops) {
    Build();
    Fling({540, 1500}, {0, -300}, 3);
    // Read right after the lift's frame, so any further climb comes from the glide and not from
    // the finger.
    float released = CameraY();
    float speed = map->velocity();
    EXPECT_GT(speed, 1) << "moving up as the finger moved down";
    Frames(10);
    EXPECT_GT(CameraY(), released) << "it glides on";
    EXPECT_LT(map->velocity(), speed) << "and slows down";
    Frames(600);
    // Exactly zero, not merely small: a glide that only faded would keep moving the camera by tiny
    // amounts and fail the last check too.
    EXPECT_EQ(map->velocity(), 0);
    float stopped = CameraY();
    Frames(10);
    EXPECT_EQ(CameraY(), stopped);
}

TEST_F(LevelMapTest, NoDragOrGlidePassesTheEnds) {
    Build();
    // Flung hard towards the top, again and again.
    for (int i = 0; i < 4; ++i) {
        // Each fling pulls 1500 pixels, or 7.8 units, and the camera's range is 11 units, so the
        // second already runs into the top and the later ones push against it.
        Fling({540, 1800}, {0, -1500}, 2);
        EXPECT_LE(CameraY(), 8 + 1e-4f);
    }
    Frames(240);
    EXPECT_NEAR(CameraY(), 8, 1e-4f);
    EXPECT_EQ(map->velocity(), 0) << "the end stops the glide";
    for (int i = 0; i < 4; ++i) {
        Fling({540, 100}, {0, 1500}, 2);
        EXPECT_GE(CameraY(), -3 - 1e-4f);
    }
    Frames(240);
    EXPECT_NEAR(CameraY(), -3, 1e-4f);
}

TEST_F(LevelMapTest, AMapLowerThanTheViewStaysInItsMiddle) {
    // Set before Build, because the map places the camera on its first frame. The view is now 40
    // units high and the map 12.2, so the usual limits would cross (12 at the bottom, -15.8 at the
    // top) and the middle is used instead.
    camera->orthographicSize = 20;
    Build(2);
    // -8 .. 4.2: its middle is -1.9.
    EXPECT_NEAR(CameraY(), -1.9f, 1e-4f);
    engine::Input::InjectScroll({0, 3});
    Frame();
    EXPECT_NEAR(CameraY(), -1.9f, 1e-4f);
}

TEST_F(LevelMapTest, AnEndedSubscriptionHearsNothing) {
    StoreStars(1, 1);
    Build();
    heard.Reset();
    // Level 1 is always open, so this tap would raise its number if anyone still listened.
    TapAt(ScreenOf(1));
    EXPECT_TRUE(reached.empty());
}

TEST_F(LevelMapTest, WithoutATemplateTheMapIsEmptyAndSaysWhy) {
    // Made before the frame in which the map starts, so that it catches the line written there.
    engine::LogCapture logs;
    map = engine::CreateGameObject("Map")->AddComponent<LevelMap>();
    map->levelCount = 3;
    Frame();
    EXPECT_EQ(map->levelsCount(), 0);
    ASSERT_EQ(logs.lines().size(), 1u);
    EXPECT_EQ(logs.lines()[0].text, "LevelMap: no level button template; the map shows no levels");
}

}  // namespace
}  // namespace services
