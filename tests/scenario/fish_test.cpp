// The fish a crate frees on a FISH level: it swells, dips and flies to where the game screen
// draws its target display ("target"), and is gone 0.6 s into its flight.

#include <functional>
#include <vector>

#include "game/foundation/prefab_path.h"
#include "game/shooting/fish_item.h"
#include "game/ui/ui_panel_manager.h"
#include "scenario/scenario_fixture.h"

namespace game::scenario {
namespace {

// A FISH level with crates on its board.
constexpr int kFishLevel = 5;
// The flight's times, from the moment the fish is its own size again.
constexpr float kDipTime = 0.2f;
constexpr float kArrival = 0.5f;
constexpr float kLifetime = 0.6f;
// Runs before the flight and is counted from the freeing, so a fish lasts about 0.5 + 0.6 = 1.1 s
// in all.
constexpr float kSwell = 0.5f;

using engine::Vector3;

class Fish : public ScenarioFixture {
protected:
    void SetUp() override {
        Open(kFishLevel);
        // The game screen, which holds the target display.
        UIPanelManager::Instance()->ShownPanel(PrefabPath::UIPANEL_GAME);
    }

    // Finds the crates by tag, component and item kind, and leaves out destroyed ones so that a
    // crate already hit is not picked a second time.
    static std::vector<BallBase*> Crates() {
        std::vector<BallBase*> crates;
        for (engine::GameObject* object : engine::FindGameObjectsWithTag("Ball"))
            if (auto* ball = object->GetComponent<BallBase>())
                if (ball->itemKind() && ball->itemKind()->itemType == ItemTypes::Cub &&
                    !ball->destroyed())
                    crates.push_back(ball);
        return crates;
    }
    static std::vector<fishItem*> Fishes() { return engine::FindObjectsOfType<fishItem>(); }
    // Steps until the flight has been going `seconds` (from `start`).
    void StepTo(float start, float seconds) {
        while (Now() - start < seconds - 1e-4f) engine.Step(kFrame);
    }
};

// One way to free a fish; `how` labels the failure messages, so they tell which pass of the loop
// broke.
struct Freeing {
    const char* how;
    std::function<void(BallBase&)> free;
};

TEST_F(Fish, AFreedCratesFishSwellsDipsReachesTheTargetAndIsGone) {
    const Freeing ways[] = {
        {"destroyed by a hit", [](BallBase& crate) { crate.destroyBall(false, true); }},
        {"cut loose", [](BallBase& crate) { crate.startFall(); }},
    };
    engine::GameObject* target = engine::FindByName("target");
    ASSERT_TRUE(target) << "the game screen's target display";
    // The target belongs to the screen's interface while the fish moves in the world, so the goal
    // is taken as a world position.
    const Vector3 goal = fishItem::WorldPositionOf(*target);
    for (const Freeing& way : ways) {
        // Read afresh on each pass, because the pass before has used up a crate.
        const std::vector<BallBase*> crates = Crates();
        ASSERT_FALSE(crates.empty()) << way.how;
        // Taken before the crate is freed: one cut loose starts to fall and no longer marks where
        // its fish began.
        const Vector3 from = crates.front()->transform().position();
        way.free(*crates.front());

        std::vector<fishItem*> fishes = Fishes();
        // Exactly one also shows that the fish of the previous pass is gone.
        ASSERT_EQ(fishes.size(), 1u) << way.how;
        // This reference turns false once the object is destroyed, which the last checks of the
        // pass rely on.
        engine::Ref<engine::GameObject> fish(fishes.front()->gameObject());
        EXPECT_EQ(fish->transform().localScale(), (Vector3{2, 2, 1})) << way.how;
        EXPECT_NEAR(fish->transform().position().x, from.x, 1e-4) << way.how;
        EXPECT_NEAR(fish->transform().position().y, from.y, 1e-4) << way.how;

        // Swollen for half a second, still where the crate was.
        const float freed = Now();
        ASSERT_TRUE(StepUntil([&] { return fish->transform().localScale().x == 1; }, 1)) << way.how;
        EXPECT_NEAR(Now() - freed, kSwell, 2 * kFrame) << way.how;
        // Flight time zero: StepTo measures each later mark from here, not from the mark before
        // it.
        const float start = Now();
        const Vector3 p = fish->transform().position();
        EXPECT_NEAR(p.x, from.x, 1e-4) << way.how;
        EXPECT_NEAR(p.y, from.y, 1e-4) << way.how;

        StepTo(start, kDipTime);
        EXPECT_NEAR(fish->transform().position().y, from.y - 1, 0.02f) << way.how << ": the dip";
        StepTo(start, kArrival);
        EXPECT_NEAR(fish->transform().position().x, goal.x, 1e-3) << way.how;
        EXPECT_NEAR(fish->transform().position().y, goal.y, 1e-3) << way.how;
        // Two frames early and one frame late bracket the lifetime without depending on the exact
        // frame of removal.
        StepTo(start, kLifetime - 2 * kFrame);
        EXPECT_TRUE(fish) << way.how << ": still there just before 0.6 s";
        StepTo(start, kLifetime + kFrame);
        EXPECT_FALSE(fish) << way.how << ": gone after 0.6 s";
        EXPECT_TRUE(Fishes().empty()) << way.how;
    }
    EXPECT_EQ(Count(engine::LogLevel::Error, ""), 0);
}

TEST_F(Fish, WithoutATargetTheFishStaysSaysSoOnceAndStillGoes) {
    engine::Destroy(engine::FindByName("target"));
    engine.Step(kFrame);
    std::vector<BallBase*> crates = Crates();
    // With two fish missing the target, the single log line expected at the end shows that the
    // message is not repeated for each fish.
    ASSERT_GE(crates.size(), 2u);
    const Vector3 from = crates[0]->transform().position();
    crates[0]->destroyBall(false, true);
    crates[1]->destroyBall(false, true);
    std::vector<engine::Ref<engine::GameObject>> fishes;
    for (fishItem* fish : Fishes()) fishes.emplace_back(fish->gameObject());
    ASSERT_EQ(fishes.size(), 2u);

    const float freed = Now();
    // At 0.5 + 0.5 = 1.0 s plus two frames a fish with a target would have arrived; this one must
    // still be at its crate.
    StepTo(freed, kSwell + kArrival + 2 * kFrame);
    ASSERT_TRUE(fishes[0]);
    EXPECT_NEAR(fishes[0]->transform().position().x, from.x, 1e-4);
    EXPECT_NEAR(fishes[0]->transform().position().y, from.y, 1e-4);
    // Counted from the freeing, not from the end of the swelling, hence 1.1 s, with three frames
    // of slack.
    StepTo(freed, kSwell + kLifetime + 3 * kFrame);
    EXPECT_FALSE(fishes[0]);
    EXPECT_FALSE(fishes[1]);
    EXPECT_EQ(Count(engine::LogLevel::Info, "no scene object named 'target'"), 1);
}

}  // namespace
}  // namespace game::scenario
