// The parachuting cub: where and when it lands, how it looks on the ground, what it sounds like.

#include <cmath>
#include <string>

#include "game/shooting/decor_fixture.h"
#include "game/shooting/target_cub.h"

namespace game::testing {
namespace {

constexpr const char* kTemplate = "Prefabs/Other/TargetCub";
constexpr engine::Vector3 kStart{2, 7.6f, 0};

class TargetCubTest : public DecorFixture {
protected:
    // Spawns a cub and points `component` at its TargetCub. The checks here do not stop the test,
    // since a function that returns a value cannot use ASSERT, so callers assert on the result
    // themselves. When the spawn fails, `component` keeps its earlier value.
    engine::Ref<engine::GameObject> Drop() {
        engine::Ref<engine::GameObject> cub = Spawn(kTemplate, kStart);
        EXPECT_TRUE(cub);
        if (cub) component = cub->GetComponent<TargetCub>();
        EXPECT_TRUE(component);
        return cub;
    }
    // Gives null after a failed expectation when the path is not found, so the result has to be
    // checked before use.
    engine::GameObject* Part(engine::GameObject& cub, const char* path) {
        engine::Transform* t = cub.transform().Find(path);
        EXPECT_TRUE(t) << path;
        return t ? &t->gameObject() : nullptr;
    }
    engine::Ref<TargetCub> component;
};

TEST_F(TargetCubTest, EverySeedLandsInsideTheAreaAfterTheDescentUprightAndOnItsShadow) {
    for (uint32_t seed = 1; seed <= 12; ++seed) {
        SCOPED_TRACE(seed);
        // The seed is set before the drop, so a failing landing place can be had again from the
        // seed in the trace.
        engine::Random::InitState(seed);
        engine::Ref<engine::GameObject> cub = Drop();
        ASSERT_TRUE(cub && component);
        engine::GameObject* shadow = Part(*cub, "figure/shadow");
        engine::GameObject* parachute = Part(*cub, "figure/parachute");
        ASSERT_TRUE(shadow && parachute);
        const engine::Vector3 target = component->targetPos;
        EXPECT_GE(target.x, 0.9f);
        EXPECT_LE(target.x, 3.08f);
        EXPECT_GE(target.y, -3.5f);
        EXPECT_LE(target.y, -2.7f);

        Seconds(1.05f);  // half way down, in a straight line
        const engine::Vector3 half = cub->transform().position();
        // With a target of (3, -3) the middle is x = 2 + 1 * 0.5 = 2.5 and y = 7.6 - 10.6 * 0.5 =
        // 2.3. The allowance in y is wider because one frame covers more of the longer way.
        EXPECT_NEAR(half.x, kStart.x + (target.x - kStart.x) * 0.5f, 0.06f);
        EXPECT_NEAR(half.y, kStart.y + (target.y - kStart.y) * 0.5f, 0.12f);
        EXPECT_TRUE(parachute->activeSelf());
        EXPECT_FALSE(shadow->activeSelf());
        EXPECT_NE(cub->transform().eulerZ(), 0) << "sways on the way down";

        // This makes 2.15 s in all, just past a descent of about 2.1 s. The position must now
        // equal the target exactly, not merely be near it.
        Seconds(1.1f);
        EXPECT_EQ(cub->transform().position(), target);
        EXPECT_TRUE(shadow->activeSelf());
        EXPECT_FALSE(parachute->activeSelf());
        EXPECT_EQ(cub->transform().eulerZ(), 0);
        auto* anim = cub->GetComponent<engine::Animator>();
        ASSERT_TRUE(anim);
        EXPECT_TRUE(anim->IsInState("idle"));
        Seconds(0.5f);
        EXPECT_EQ(cub->transform().position(), target) << "stays landed";
        EXPECT_EQ(cub->transform().eulerZ(), 0) << "and upright";
        // Removed before the next seed, so that cubs do not pile up in the scene.
        engine::Destroy(*cub);
    }
    EXPECT_EQ(Count(engine::LogLevel::Error, ""), 0);
    EXPECT_EQ(Count(engine::LogLevel::Warning, ""), 0);
}

TEST_F(TargetCubTest, ItsPartsDrawInTheOrderOfTheLandingPlace) {
    engine::Random::InitState(7);
    engine::Ref<engine::GameObject> cub = Drop();
    ASSERT_TRUE(cub && component);
    const engine::Vector3 p = component->targetPos;
    // A place lower on the screen gives a higher order, as y is negative and its size is added.
    // Landing at (2, -3) gives 20 + 30 + 2 = 52; the cast drops any fraction, so 41.84 becomes 41.
    const int expected = static_cast<int>(p.x * 10 + std::fabs(p.y * 10) + 2);
    const auto parts = cub->transform().Find("figure")->children();
    ASSERT_EQ(parts.size(), 3u);
    for (engine::Transform* part : parts) {
        auto* sprite = part->GetComponent<engine::SpriteRenderer>();
        ASSERT_TRUE(sprite) << part->name();
        EXPECT_EQ(sprite->sortingOrder, expected) << part->name();
    }
    // The shadow is listed first, so that at one order it lies under the cub.
    EXPECT_EQ(parts.front()->name(), "shadow");
}

TEST_F(TargetCubTest, ItPopsAndBabblesOnArrivalAndChattersOnLanding) {
    // The listener has to exist before the drop, because the first two sounds are expected with no
    // time run in between.
    engine::GameObject* player = engine::CreateGameObject("Sound");
    auto* sounds = player->AddComponent<HeardSounds>();
    engine::Ref<engine::GameObject> cub = Drop();
    ASSERT_TRUE(cub);
    ASSERT_EQ(sounds->player.size(), 1u);
    EXPECT_EQ(sounds->player[0], "sound/pops");
    ASSERT_EQ(sounds->other.size(), 1u);
    const std::string baby = sounds->other[0];
    EXPECT_TRUE(baby == "sound/baby1" || baby == "sound/baby2" || baby == "sound/baby3" ||
                baby == "sound/baby4")
        << baby;
    // Long enough for the landing. A count of exactly two then also shows that nothing else was
    // heard on the way down.
    Seconds(2.2f);
    ASSERT_EQ(sounds->other.size(), 2u);
    const std::string landing = sounds->other[1];
    EXPECT_TRUE(landing == "sound/char1" || landing == "sound/char2" || landing == "sound/char3")
        << landing;
}

}  // namespace
}  // namespace game::testing
