// The dotted aim line on the real game scene: straight, cut at a ball, reflected off a side wall,
// three lines with the triple power, and the pooled dots.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "game/shooting/boost_manager.h"
#include "game/shooting/draw_manager.h"
#include "game/shooting/point.h"
#include "game/shooting/power_manager.h"
#include "scenario/scenario_fixture.h"

namespace game::scenario {
namespace {

constexpr int kDeer = 4;
constexpr int kLevel = 1;
constexpr float kNear = 1e-3f;

using engine::Vector2;

class AimLine : public ScenarioFixture {
protected:
    void SetUp() override {
        Open(kLevel);
        Draw().Init(kStart);
    }
    static DrawManager& Draw() { return *DrawManager::Instance(); }
    static Vector2 Pos(const engine::Ref<engine::GameObject>& dot) {
        const auto p = dot->transform().position();
        return {p.x, p.y};
    }
    // A free cell at the right edge under the board: row 6 is unshifted, and level 1 fills
    // rows 0-4 only.
    static SquareData* FreeRightCell() { return Cell(6, 10); }
    static float DistanceToSegment(Vector2 p, Vector2 a, Vector2 b) {
        const Vector2 ab = b - a;
        const float len2 = ab.sqrMagnitude();
        const float t = len2 > 0 ? std::clamp(Vector2::Dot(p - a, ab) / len2, 0.0f, 1.0f) : 0;
        return Vector2::Distance(p, a + ab * t);
    }

    static constexpr Vector2 kStart{0, kLaunchY};
};

TEST_F(AimLine, StraightLineLaysDotsOneAndAHalfPerUnitTowardsTheFinger) {
    Draw().DrawLine({0, 0});
    EXPECT_TRUE(Draw().Move());
    EXPECT_NEAR(Draw().shootDir()[0].x, 0, kNear);
    EXPECT_NEAR(Draw().shootDir()[0].y, 1, kNear);
    auto* parent = engine::FindByName("LineManager");
    ASSERT_TRUE(parent);
    for (size_t k = 0; k < DrawManager::kNormalDots; ++k) {
        const auto& dot = Draw().point_1[0][k];
        ASSERT_TRUE(dot) << k;
        EXPECT_TRUE(dot->activeSelf());
        EXPECT_EQ(dot->name(), "point_" + std::to_string(k));
        EXPECT_EQ(dot->transform().parent(), &parent->transform());
        EXPECT_NEAR(Pos(dot).x, 0, kNear);
        EXPECT_NEAR(Pos(dot).y, kLaunchY + static_cast<float>(k) / 1.5f, kNear) << k;
    }
    EXPECT_FALSE(controller->touchTheBorder[0]);
    EXPECT_FALSE(controller->ballOnLine[0]);
    // The last dot has no next dot and stays hidden; the others flow upwards.
    engine.Step(kFrame);
    EXPECT_FALSE(Draw().point_1[0][7]->GetComponent<engine::SpriteRenderer>()->enabled());
    EXPECT_TRUE(Draw().point_1[0][0]->GetComponent<engine::SpriteRenderer>()->enabled());
    EXPECT_GT(Pos(Draw().point_1[0][0]).y, kLaunchY);
}

TEST_F(AimLine, LineMeetingABallCollapsesOntoTheContactPoint) {
    SquareData* cell = FreeRightCell();
    ASSERT_TRUE(cell);
    engine::Ref<BallBase> ball = Place(kDeer, cell->row, cell->col);
    ASSERT_TRUE(ball);
    const Vector2 c{cell->transform().position().x, cell->transform().position().y};
    // Three units under the ball, straight up.
    Draw().Init(c - Vector2{0, 3});
    const auto path = Draw().CalculateCoordinates(0, {0, 1}, 1);
    ASSERT_EQ(path.size(), DrawManager::kNormalDots);
    EXPECT_EQ(controller->ballOnLine[0].get(), ball.get());
    const Vector2 contact = path.back();
    EXPECT_LT(contact.y, c.y);
    size_t firstCollapsed = path.size();
    for (size_t k = 0; k < path.size(); ++k)
        if (Vector2::Distance(path[k], c - Vector2{0, 3}) >= 3 - (c.y - contact.y) - kNear) {
            firstCollapsed = k;
            break;
        }
    ASSERT_LT(firstCollapsed, path.size() - 1);
    for (size_t k = firstCollapsed; k < path.size(); ++k) EXPECT_EQ(path[k], contact) << k;
    // Collapsed dots hide once shown.
    Draw().DrawLine(c);
    engine.Step(kFrame);
    EXPECT_FALSE(
        Draw().point_1[0][firstCollapsed]->GetComponent<engine::SpriteRenderer>()->enabled());
}

// Where a fired ball's centre turns at the named wall: 0.8 inside the wall's x.
float TurningLine(const char* wall) {
    const float x = engine::FindByName(wall)->transform().position().x;
    return x < 0 ? x + 0.8f : x - 0.8f;
}

struct WallCase {
    Vector2 dir;
    const char* wall;
};

TEST_F(AimLine, LineTowardsASideWallReflectsOnce) {
    for (const WallCase& c :
         {WallCase{{0.8f, 0.6f}, "BorderRight"}, WallCase{{-0.8f, 0.6f}, "BorderLeft"}}) {
        SCOPED_TRACE(c.wall);
        const float wallX = TurningLine(c.wall);
        controller->touchTheBorder[0] = false;
        const Vector2 start{wallX > 0 ? wallX - 1.8f : wallX + 1.8f, kLaunchY};
        Draw().Init(start);
        const auto path = Draw().CalculateCoordinates(0, c.dir, 1);
        EXPECT_TRUE(controller->touchTheBorder[0]);
        // The cast after the bounce reaches far beyond the dots, up to the board.
        EXPECT_TRUE(controller->ballOnLine[0]);
        // 1.8 units across: the wall is met after 2.25 units, between dots 3 and 4.
        const Vector2 contact{wallX, kLaunchY + 2.25f * 0.6f};
        for (size_t k = 0; k < 4; ++k) {
            const Vector2 straight = start + c.dir * (static_cast<float>(k) / 1.5f);
            EXPECT_NEAR(path[k].x, straight.x, kNear);
            EXPECT_NEAR(path[k].y, straight.y, kNear);
        }
        const Vector2 mirrored{-c.dir.x, c.dir.y};
        for (size_t s = 0; 4 + s < path.size(); ++s) {
            const Vector2 bent = contact + mirrored * (static_cast<float>(s) / 1.5f);
            EXPECT_NEAR(path[4 + s].x, bent.x, 1e-2f) << s;
            EXPECT_NEAR(path[4 + s].y, bent.y, 1e-2f) << s;
        }
    }
}

TEST_F(AimLine, ReflectedPartStopsAtABall) {
    SquareData* cell = FreeRightCell();
    ASSERT_TRUE(cell);
    engine::Ref<BallBase> ball = Place(kDeer, cell->row, cell->col);
    ASSERT_TRUE(ball);
    const Vector2 c{cell->transform().position().x, cell->transform().position().y};
    // Bounce off the right wall two units under the ball, 1.2 units after the start.
    const Vector2 wall{TurningLine("BorderRight"), c.y - 2};
    const Vector2 r = (c - wall).normalized();
    const Vector2 d{-r.x, r.y};
    const Vector2 start = wall - d * 1.2f;
    Draw().Init(start);
    const auto path = Draw().CalculateCoordinates(0, d, 1);
    EXPECT_TRUE(controller->touchTheBorder[0]);
    EXPECT_EQ(controller->ballOnLine[0].get(), ball.get());
    const Vector2 contact = path.back();
    EXPECT_LT(Vector2::Distance(contact, c), Vector2::Distance(wall, c));
    // Dots 2.. start at the wall and run along r until they collapse onto the ball.
    EXPECT_NEAR(path[2].x, wall.x, 1e-2f);
    size_t collapsed = 0;
    for (size_t k = 2; k < path.size(); ++k) {
        if (path[k] == contact) {
            if (!collapsed) collapsed = k;
            continue;
        }
        EXPECT_FALSE(collapsed) << "a dot after the contact moved on, " << k;
        EXPECT_LT(DistanceToSegment(path[k], wall, c), 1e-2f) << k;
    }
    EXPECT_GT(collapsed, 2u);
}

TEST_F(AimLine, OnlyTheTopBorderIsIgnored) {
    struct Case {
        const char* name;
        bool keepsTheBounce;
    };
    auto* top = engine::FindByName("TopBorder");
    ASSERT_TRUE(top);
    const auto p = top->transform().position();
    for (const Case& c : {Case{"TopBorder", true}, Case{"SomethingElse", false}}) {
        SCOPED_TRACE(c.name);
        top->setName(c.name);
        controller->touchTheBorder[0] = true;
        // From inside the top border, straight up: nothing else is met.
        Draw().Init({0, p.y});
        const auto path = Draw().CalculateCoordinates(0, {0, 1}, 1);
        EXPECT_EQ(controller->touchTheBorder[0], c.keepsTheBounce);
        EXPECT_NEAR(path.back().y, p.y + 7 / 1.5f, kNear);
    }
    top->setName("TopBorder");
}

TEST_F(AimLine, TriplePowerDrawsThreeLinesSpreadByDistance) {
    PowerManager::Instance()->powerups = Powerups::TRIPLE;
    struct Case {
        float distance;
        float shift;
    };
    for (const Case& c :
         {Case{0.5f, 0.9f}, Case{1, 0.9f}, Case{2, 0.6f}, Case{3, 0.3f}, Case{5, 0.3f}}) {
        SCOPED_TRACE(c.distance);
        Draw().DrawLine(kStart + Vector2{0, c.distance});
        const auto& dir = Draw().shootDir();
        EXPECT_NEAR(dir[0].x, 0, kNear);
        EXPECT_NEAR(dir[1].x, c.shift, kNear);
        EXPECT_NEAR(dir[2].x, -c.shift, kNear);
        for (int n = 0; n < 3; ++n) {
            EXPECT_NEAR(dir[static_cast<size_t>(n)].y, 1, kNear);
            for (const auto& dot : Draw().point_1[static_cast<size_t>(n)])
                EXPECT_TRUE(dot && dot->activeSelf()) << n;
        }
    }
}

TEST_F(AimLine, DotsComeFromThePoolOnceAndHideLineReturnsThemAll) {
    auto countDots = [] { return engine::FindObjectsOfType<Point>().size(); };
    Draw().DrawLine({0, 0});
    const auto first = Draw().point_1[0];
    EXPECT_EQ(countDots(), DrawManager::kNormalDots);
    Draw().DrawLine({1, 0});
    Draw().DrawLine({-1, 0});
    EXPECT_EQ(Draw().point_1[0], first);
    EXPECT_EQ(countDots(), DrawManager::kNormalDots);

    Draw().HideLine();
    for (const auto& dot : first) EXPECT_FALSE(dot->activeSelf());
    Draw().DrawLine({0, 0});
    EXPECT_EQ(Draw().point_1[0], first);
    for (const auto& dot : first) EXPECT_TRUE(dot->activeSelf());

    // The boosted set takes dots of its own; the normal ones stay where they were.
    const Vector2 before = Pos(first[3]);
    BoostManager::Instance()->excuteBoost(BoostType::AimBoost);
    Draw().DrawLine({1, 0});
    EXPECT_EQ(Pos(first[3]), before);
    for (const auto& dot : Draw().point_2[0]) EXPECT_TRUE(dot && dot->activeSelf());
}

TEST_F(AimLine, DotsAreTakenAnewAfterTheSceneChanges) {
    Draw().DrawLine({0, 0});
    ASSERT_TRUE(Draw().point_1[0][0]);
    ASSERT_TRUE(engine::SceneManager::LoadScene("GameScene"));
    engine.Step(kFrame);
    EXPECT_FALSE(Draw().point_1[0][0]);
    Draw().Init(kStart);
    Draw().DrawLine({0, 0});
    ASSERT_TRUE(Draw().point_1[0][0]);
    EXPECT_TRUE(Draw().point_1[0][0]->activeSelf());
    EXPECT_EQ(engine::FindObjectsOfType<Point>().size(), DrawManager::kNormalDots);
}

TEST_F(AimLine, FiredBallMeetsTheWallOnThePredictedLine) {
    // Far enough to the side for the line to reach the wall.
    Draw().DrawLine(kStart + Vector2{0.9f, 0.436f});
    ASSERT_TRUE(controller->touchTheBorder[0]);
    std::vector<Vector2> line;
    for (const auto& dot : Draw().point_1[0]) line.push_back(Pos(dot));
    const Vector2 dir = Draw().shootDir()[0];
    engine::Ref<BallBase> ball = Fire(kDeer, kStart.x, dir * kShotSpeed, kStart.y);
    ASSERT_TRUE(ball);
    auto* body = ball->GetComponent<engine::Rigidbody2D>();
    ASSERT_TRUE(body);
    // Positions frame by frame until two frames after the bounce; the contact is where the
    // path before the bounce and the path after it meet.
    std::vector<Vector2> before, after;
    for (int frame = 0; frame < 120 && ball && after.size() < 2; ++frame) {
        engine.Step(kFrame);
        if (!ball) break;
        const Vector2 p{ball->transform().position().x, ball->transform().position().y};
        (body->velocity.x < 0 ? after : before).push_back(p);
    }
    ASSERT_TRUE(ball);
    ASSERT_GE(before.size(), 2u);
    ASSERT_EQ(after.size(), 2u);
    const Vector2 p0 = before[before.size() - 2], u = before.back() - p0;
    const Vector2 q0 = after[0], w = after[1] - q0;
    const float cross = u.x * w.y - u.y * w.x;
    ASSERT_GT(std::fabs(cross), 1e-6f);
    const float t = ((q0.x - p0.x) * w.y - (q0.y - p0.y) * w.x) / cross;
    const Vector2 contact = p0 + u * t;
    float nearest = std::numeric_limits<float>::max();
    for (size_t k = 0; k + 1 < line.size(); ++k)
        nearest = std::min(nearest, DistanceToSegment(contact, line[k], line[k + 1]));
    EXPECT_LT(nearest, 0.1f) << contact.x << "," << contact.y;
    // And it is where the line bends, not a point of the straight part short of it.
    EXPECT_NEAR(contact.x, TurningLine("BorderRight"), 0.05f);
}

}  // namespace
}  // namespace game::scenario
