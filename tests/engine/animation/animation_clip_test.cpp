/*
 * Checks how animation curves are evaluated and how an animator writes their values onto a small
 * tree of objects. One test evaluates curves directly; the others play a named state, step the
 * animator with `Update` or whole frames, and read back position, scale, angle, active flag or
 * tint. The states come from the "pose" controller, whose curves find child objects by their path
 * of names.
 */
#include <gtest/gtest.h>

#include "engine/animation/animation_fixture.h"
#include "engine/render/sprite_renderer.h"

namespace engine::testing {
namespace {

// Plain keys blend linearly: 0.75 is halfway from 2 to 4, so 3, and 1.75 is halfway from 20 to 0,
// so 10.
TEST(AnimationCurveTest, EvaluatesBetweenAndBeyondItsKeys) {
    AnimationCurve curve;
    curve.keys = {{0.5f, 2}, {1.0f, 4, KeyMode::Constant}, {1.5f, 10}, {1.5f, 20}, {2.0f, 0}};
    struct Case {
        float time, expected;
    };
    const Case cases[] = {
        {0.0f, 2},  {0.5f, 2},   {0.75f, 3},  // before the first key, on it, halfway to the next
        {1.0f, 4},  {1.49f, 4},               // a constant key holds until the next
        {1.5f, 20}, {1.75f, 10},              // two keys at one time: a jump to the later
        {2.0f, 0},  {9.0f, 0},                // the last key holds after it
    };
    for (const Case& c : cases) EXPECT_FLOAT_EQ(curve.Evaluate(c.time), c.expected) << c.time;
    // A lone key gives its value both before and after its time.
    AnimationCurve single;
    single.keys = {{0.3f, 7}};
    EXPECT_EQ(single.Evaluate(0), 7);
    EXPECT_EQ(single.Evaluate(1), 7);
}

class PoseTest : public AnimationTest {
protected:
    // The animator must exist before the body runs, because the children are parented to its
    // transform. Their names matter as well, since curves look them up by path.
    PoseTest() : animator(MakeAnimator("pose", "body")) {
        arm = CreateGameObject("arm", &animator->transform());
        hand = CreateGameObject("hand", &arm->transform());
        lamp = CreateGameObject("lamp", &animator->transform());
        // The probe writes the lamp's enable and disable calls to the journal that the blink test
        // counts.
        lampProbe = lamp->AddComponent<Probe>("lamp");
    }
    Animator* animator;
    GameObject* arm;
    GameObject* hand;
    GameObject* lamp;
    Probe* lampProbe;
};

// The cases share one playback, so their frames add up: 0, 15, 30, 60 and 90 since the start.
TEST_F(PoseTest, KeyFramesMoveScaleAndTurnTheObjectAndItsChild) {
    // A z that differs from the default shows that a position axis without a curve is left alone.
    animator->transform().setLocalPosition({0, 0, 3});
    struct Case {
        int frames;  // at 60 fps since the last case
        Vector3 position, scale;
        float angle;
        float handX, handScaleY;
    };
    const Case cases[] = {
        {0, {0, 2, 3}, {1, 1, 1}, 0, 0, 1},
        {15, {2.5f, 1, 3}, {2, 1, 1}, 22.5f, 1, 1},  // 0.25 s; the hand's key holds
        {15, {5, 0, 3}, {3, 1, 1}, 45, 2, 2},        // 0.5 s; scale reached its last key
        {30, {10, -2, 3}, {3, 1, 1}, 90, 4, 4},      // 1 s: the end
        {30, {10, -2, 3}, {3, 1, 1}, 90, 4, 4},      // finished: the last pose holds
    };
    animator->Play("move");
    // The first case runs no frames, so this zero step is what applies the pose at time 0.
    animator->Update(0);
    for (const Case& c : cases) {
        Frames(c.frames);
        SCOPED_TRACE(::testing::Message() << "after " << c.frames << " more frames");
        Vector3 p = animator->transform().localPosition(), s = animator->transform().localScale();
        EXPECT_NEAR(p.x, c.position.x, 1e-3);
        EXPECT_NEAR(p.y, c.position.y, 1e-3);
        EXPECT_EQ(p.z, c.position.z) << "z has no curve";
        EXPECT_NEAR(s.x, c.scale.x, 1e-3);
        EXPECT_EQ(s.y, 1);
        EXPECT_NEAR(animator->transform().localEulerZ(), c.angle, 1e-3);
        EXPECT_NEAR(hand->transform().localPosition().x, c.handX, 1e-3);
        EXPECT_NEAR(hand->transform().localScale().y, c.handScaleY, 1e-3);
        EXPECT_EQ(arm->transform().localPosition(), Vector3{}) << "only the named path moves";
    }
}

// Each case jumps straight to its start time, and the zero step applies the flag there.
TEST_F(PoseTest, ActiveCurveStepsTheChildOnAndOff) {
    struct Case {
        float time;
        bool active;
    };
    const Case cases[] = {
        {0.0f, true},   {0.2f, true}, {0.25f, false},
        {0.45f, false}, {0.5f, true}, {0.8f, true},  // 0.5 is not rounded: any non-zero value is on
        {1.0f, false},  {0.0f, true},
    };
    for (const Case& c : cases) {
        animator->Play("blink", 0, c.time);
        animator->Update(0);
        EXPECT_EQ(lamp->activeSelf(), c.active) << c.time;
    }
    // The flag goes on, off, on, off, on over the eight cases. Cases that repeat the current value
    // cause no further calls.
    EXPECT_EQ(CountInJournal("lamp.OnDisable"), 2);
    EXPECT_EQ(CountInJournal("lamp.OnEnable"), 3) << "one at creation, two from the curve";
}

// The clip turns the object off on frame 30. The animator then stops with its object, and
// switching it on again rewinds it to the default state.
TEST_F(PoseTest, ActiveCurveCanHideTheAnimatorsOwnObject) {
    animator->Play("hide");
    Frames(29);
    EXPECT_TRUE(animator->gameObject().activeSelf());
    Frame();
    EXPECT_FALSE(animator->gameObject().activeSelf());
    Frames(5);
    animator->gameObject().SetActive(true);
    EXPECT_EQ(animator->currentStateName(), "move") << "it starts again from the default state";
}

// Only the alpha channel is written: each tint on the arm keeps its own red, green and blue while
// its alpha drops to 0.75.
TEST_F(PoseTest, AlphaCurveTintsEveryTintOnItsObjectAndKeepsTheColour) {
    Tint* sprite = arm->AddComponent<SpriteRenderer>();
    sprite->setTint({0.5f, 0.5f, 0.5f, 1});
    Tint* other = arm->AddComponent<FakeTint>();
    other->setTint({0.2f, 0.4f, 0.6f, 1});
    FakeTint* elsewhere = hand->AddComponent<FakeTint>();
    animator->Play("fade");
    Frames(15);
    EXPECT_EQ(sprite->tint(), (Color{0.5f, 0.5f, 0.5f, 0.75f}));
    EXPECT_EQ(other->tint(), (Color{0.2f, 0.4f, 0.6f, 0.75f}));
    EXPECT_EQ(elsewhere->color.a, 1) << "a child's tint is its own";
}

TEST_F(PoseTest, MissingChildPathIsSkippedAndLoggedOnce) {
    animator->Play("ghost");
    Frames(5);
    EXPECT_EQ(animator->transform().localPosition().y, 3) << "the other curves still play";
    EXPECT_EQ(animator->transform().localPosition().x, 0);
    EXPECT_EQ(logs.Count("animates 'nobody/here', which does not exist"), 1);
}

// The clip runs for half a second with its target gone, and the new object is picked up on the
// next frame. At 31 frames the hand is 1/60 s past x = 2 on its way to 4 at 1 s: 2 + 2 * (1/60) /
// 0.5 = 2.0667.
TEST_F(PoseTest, ChildMadeLaterIsFoundByItsPath) {
    Destroy(hand);
    animator->Play("move");
    Frames(30);
    GameObject* late = CreateGameObject("hand", &arm->transform());
    Frame();
    EXPECT_NEAR(late->transform().localPosition().x, 2.0667f, 1e-3);
}

}  // namespace
}  // namespace engine::testing
