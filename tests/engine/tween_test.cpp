/*
 * Runs tweens on a GameObject by stepping frames of a chosen length, reading the pose and a
 * completion counter between steps. A static Tween call starts the motion and returns a handle, on
 * which the delay, loops, ease and completion are chained before the next frame runs. Absolute
 * moves, loops and delays are tested one by one, while the relative, reverse and follow kinds run
 * from tables of cases through a shared loop. Callbacks capture local counters by reference, so a
 * tween must complete or be dropped before those locals go out of scope.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine_fixture.h"

namespace engine::testing {
namespace {

class TweenTest : public EngineTest {
protected:
    TweenTest() : object(CreateGameObject("mover")) {}
    GameObject* object;
};

// The order matters: the name test pairs its own list with this one by index. A new ease goes at
// the same place in both, and the two lists must stay equally long.
constexpr Ease kAllEases[] = {
    Ease::Linear,   Ease::InQuad,     Ease::OutQuad,   Ease::InOutQuad, Ease::InCubic,
    Ease::OutCubic, Ease::InOutCubic, Ease::InSine,    Ease::OutSine,   Ease::InOutSine,
    Ease::InBack,   Ease::OutBack,    Ease::InOutBack, Ease::OutBounce, Ease::OutElastic,
};

TEST_F(TweenTest, CompletionComesOnceAtTheEndWithTheExactTarget) {
    // Far apart: a plain lerp at 1 would round off the small target.
    const Vector3 start{100.3f, -250.7f, 0.0f}, target{0.1f, 5.9f, 0.4f};
    for (Ease ease : kAllEases) {
        // One object serves all eases, so each round begins by undoing the move of the round
        // before.
        object->transform().setPosition(start);
        int calls = 0;
        Vector3 atCompletion;
        Tween::MoveTo(*object, target, 0.5f, ease, [&] {
            ++calls;
            atCompletion = object->transform().position();
        });
        // Four frames make 0.4 s of the 0.5 s, so the fifth is the one that completes.
        Frames(4, 0.1f);
        EXPECT_EQ(calls, 0) << "ease " << static_cast<int>(ease);
        Frame(0.1f);
        EXPECT_EQ(calls, 1) << "ease " << static_cast<int>(ease);
        // The position was copied inside the callback, so this shows that the final pose is
        // written before the completion runs.
        EXPECT_EQ(atCompletion, target) << "ease " << static_cast<int>(ease);
        Frames(3, 0.1f);
        EXPECT_EQ(calls, 1) << "ease " << static_cast<int>(ease);
        EXPECT_EQ(object->transform().position(), target);
        EXPECT_EQ(Tween::CountOn(*object), 0);
    }
}

TEST_F(TweenTest, EaseCurvesBeginAtZeroAndEndAtOne) {
    for (Ease ease : kAllEases) {
        EXPECT_NEAR(Evaluate(ease, 0), 0, 1e-6) << static_cast<int>(ease);
        EXPECT_NEAR(Evaluate(ease, 1), 1, 1e-6) << static_cast<int>(ease);
        // The input is clamped to 0..1, so a frame that runs past the end still evaluates as the
        // end.
        EXPECT_NEAR(Evaluate(ease, -0.5f), 0, 1e-6) << "clamped below";
        EXPECT_NEAR(Evaluate(ease, 2), 1, 1e-6) << "clamped above";
    }
    EXPECT_FLOAT_EQ(Evaluate(Ease::Linear, 0.5f), 0.5f);
    // Squaring 0.5 gives 0.25; the Out form mirrors it as 1 - 0.25 = 0.75, and the InOut form
    // joins its halves at 0.5.
    EXPECT_FLOAT_EQ(Evaluate(Ease::InQuad, 0.5f), 0.25f);
    EXPECT_FLOAT_EQ(Evaluate(Ease::OutQuad, 0.5f), 0.75f);
    EXPECT_FLOAT_EQ(Evaluate(Ease::InOutQuad, 0.5f), 0.5f);
    // Only the input is clamped. The Back curves leave 0..1 between their ends, so code that uses
    // the result must accept values outside that range.
    EXPECT_LT(Evaluate(Ease::InBack, 0.2f), 0) << "backs off first";
    EXPECT_GT(Evaluate(Ease::OutBack, 0.8f), 1) << "overshoots";
}

TEST_F(TweenTest, EaseAndLoopNamesReadFromContent) {
    const char* names[] = {"Linear",   "InQuad",     "OutQuad",   "InOutQuad", "InCubic",
                           "OutCubic", "InOutCubic", "InSine",    "OutSine",   "InOutSine",
                           "InBack",   "OutBack",    "InOutBack", "OutBounce", "OutElastic"};
    for (size_t i = 0; i < std::size(names); ++i) {
        // Seeded with the last ease, so a lookup that reports success without writing its result
        // fails for every name before the last.
        Ease e = Ease::OutElastic;
        EXPECT_TRUE(FromName(names[i], e)) << names[i];
        EXPECT_EQ(e, kAllEases[i]) << names[i];
    }
    Ease e = Ease::InQuad;
    EXPECT_FALSE(FromName("Wobbly", e));
    // A failed lookup leaves the caller's value as it was.
    EXPECT_EQ(e, Ease::InQuad);
    LoopType loop = LoopType::Restart;
    EXPECT_TRUE(FromName("PingPong", loop));
    EXPECT_EQ(loop, LoopType::PingPong);
    EXPECT_FALSE(FromName("Sideways", loop));
}

TEST_F(TweenTest, ADelayHoldsTheStartAndTheTweenStartsFromWhereTheObjectIsThen) {
    int calls = 0;
    // The delay is set on the returned handle, after the tween exists but before a frame has run.
    Tween::MoveLocalTo(*object, {1, 0, 0}, 0.5f, Ease::Linear, [&] { ++calls; }).SetDelay(0.2f);
    Frame(0.1f);
    object->transform().setLocalPosition({-1, 0, 0});  // moved during the delay
    Frame(0.1f);
    EXPECT_NEAR(object->transform().localPosition().x, -1, 1e-5);
    Frames(3, 0.1f);  // 0.3 s into the motion
    // 0.3 s of 0.5 s is 0.6 of the way from -1 to 1, which gives 0.2. A start taken at x = 0 would
    // give 0.6 instead.
    EXPECT_NEAR(object->transform().localPosition().x, -1 + 2 * 0.6f, 1e-4);
    EXPECT_EQ(calls, 0);
    Frames(2, 0.1f);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(object->transform().localPosition(), (Vector3{1, 0, 0}));
}

TEST_F(TweenTest, PingPongGoesThereAndBackThenCompletesAtTheStart) {
    object->transform().setLocalPosition({0, 0, 0});
    int calls = 0;
    // Each direction counts as one loop of 1 s, so two loops take 2 s in all. No ease is given,
    // and the samples below hold only if the default is linear.
    Tween::MoveLocalTo(*object, {1, 0, 0}, 1.0f).SetLoops(2, LoopType::PingPong).OnComplete([&] {
        ++calls;
    });
    struct Sample {
        int frames;  // of 0.25 s, cumulative
        float x;
    };
    // Seven frames are 1.75 s, which is 0.75 into the way back: 1 - 0.75 = 0.25. The sample at
    // four frames also shows that the turn itself is no completion.
    const Sample samples[] = {{2, 0.5f}, {4, 1.0f}, {6, 0.5f}, {7, 0.25f}};
    int done = 0;
    for (const Sample& s : samples) {
        // The sample counts are cumulative, so only the difference from the last sample is
        // stepped.
        Frames(s.frames - done, 0.25f);
        done = s.frames;
        EXPECT_NEAR(object->transform().localPosition().x, s.x, 1e-5) << "after " << done;
        EXPECT_EQ(calls, 0);
    }
    Frame(0.25f);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(object->transform().localPosition(), (Vector3{0, 0, 0}));
}

TEST_F(TweenTest, RestartLoopsBeginEachRoundAtTheStart) {
    int calls = 0;
    Tween::ScaleTo(*object, {3, 3, 1}, 1.0f, Ease::Linear, [&] { ++calls; }).SetLoops(3);
    Frames(5, 0.25f);  // 1.25 s: a quarter into round two
    // A quarter of the way from 1 to 3 is 1.5. Had the second round run backwards, this would read
    // 2.5.
    EXPECT_NEAR(object->transform().localScale().x, 1.5f, 1e-5);
    // Eleven frames are 2.75 s, still inside round three; the twelfth ends it at 3 s.
    Frames(6, 0.25f);
    EXPECT_EQ(calls, 0);
    Frame(0.25f);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(object->transform().localScale(), (Vector3{3, 3, 1}));
}

TEST_F(TweenTest, EndlessLoopsNeverComplete) {
    int calls = 0;
    Tween spin = Tween::RotateTo(*object, 90, 0.5f).SetLoops(-1).OnComplete([&] { ++calls; });
    // Ten seconds make twenty rounds of 0.5 s, and none of them may report completion.
    Frames(100, 0.1f);
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(spin.active());
    spin.Kill();
    // A frame runs after the kill, so a completion that was merely postponed would show up here.
    Frame();
    EXPECT_FALSE(spin.active());
    EXPECT_EQ(calls, 0) << "a killed tween does not complete";
}

// The relative and reverse kinds, from one starting pose: at (1, 2), turned 90 degrees, scale 2.
struct KindCase {
    const char* name;
    // Starts the tween on the given object and hands it back, so the loop can chain its own
    // completion counter.
    std::function<Tween(GameObject&)> start;
    Vector3 (*read)(const Transform&);
    // The first pose is read before a frame has run, the second after 0.5 s and the last after 1
    // s.
    Vector3 atOnce, halfway, end;
};

Vector3 WorldPosition(const Transform& t) {
    return t.position();
}
// Puts the angle in z, so that rotations go through the same vector comparison as positions and
// scales.
Vector3 Angle(const Transform& t) {
    return {0, 0, t.localEulerZ()};
}
Vector3 Scale(const Transform& t) {
    return t.localScale();
}

// Each row's tween lasts 1 s. Add kinds add their amount and From kinds run from the given value
// back to the pose. RotateAdd counts degrees, but RotateBy counts full turns: 0.5 is 180 degrees,
// from 90 to 270.
const KindCase kKinds[] = {
    {"MoveAdd",
     [](GameObject& o) {
         // Works along the world axes, so the 90 degree turn has no effect: (1, 2) goes to (2, 2).
         return Tween::MoveAdd(o, {1, 0, 0}, 1);
     },
     WorldPosition,
     {1, 2, 0},
     {1.5f, 2, 0},
     {2, 2, 0}},
    {"MoveBy along its own turned x",
     [](GameObject& o) {
         // The object's own x points along world y after the turn. Its scale of 2 does not stretch
         // the step: y goes from 2 to 3, not to 4.
         return Tween::MoveBy(o, {1, 0, 0}, 1);
     },
     WorldPosition,
     {1, 2, 0},
     {1, 2.5f, 0},
     {1, 3, 0}},
    {"MoveFrom",
     [](GameObject& o) {
         // The object jumps to (5, 2) at once and travels back to where it was, passing x = 3
         // halfway.
         return Tween::MoveFrom(o, {5, 2, 0}, 1);
     },
     WorldPosition,
     {5, 2, 0},
     {3, 2, 0},
     {1, 2, 0}},
    {"RotateAdd",
     [](GameObject& o) { return Tween::RotateAdd(o, 30, 1); },
     Angle,
     {0, 0, 90},
     {0, 0, 105},
     {0, 0, 120}},
    {"RotateBy half a turn",
     [](GameObject& o) { return Tween::RotateBy(o, 0.5f, 1); },
     Angle,
     {0, 0, 90},
     {0, 0, 180},
     {0, 0, 270}},
    {"RotateFrom",
     [](GameObject& o) { return Tween::RotateFrom(o, 0, 1); },
     Angle,
     {0, 0, 0},
     {0, 0, 45},
     {0, 0, 90}},
    {"ScaleAdd",
     [](GameObject& o) {
         return Tween::ScaleAdd(o, {1, 1, 0}, 1);
     },
     Scale,
     {2, 2, 1},
     {2.5f, 2.5f, 1},
     {3, 3, 1}},
    {"ScaleBy",
     [](GameObject& o) {
         // Multiplies each component: 2 * 0.5 = 1 in x and 2 * 2 = 4 in y.
         return Tween::ScaleBy(o, {0.5f, 2, 1}, 1);
     },
     Scale,
     {2, 2, 1},
     {1.5f, 3, 1},
     {1, 4, 1}},
    {"ScaleFrom",
     [](GameObject& o) {
         return Tween::ScaleFrom(o, {0, 0, 1}, 1);
     },
     Scale,
     {0, 0, 1},
     {1, 1, 1},
     {2, 2, 1}},
};

// Compares by component and puts the row and moment in the message, since one loop checks all the
// rows.
void ExpectNear(Vector3 actual, Vector3 expected, const char* what, const char* when) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4) << what << " " << when;
    EXPECT_NEAR(actual.y, expected.y, 1e-4) << what << " " << when;
    EXPECT_NEAR(actual.z, expected.z, 1e-4) << what << " " << when;
}

TEST_F(TweenTest, RelativeAndReverseKindsReachTheirEndFromTheStartingPose) {
    for (const KindCase& c : kKinds) {
        // A failed EXPECT does not stop the loop, so a tween left over from one row is removed
        // before the next sets its pose.
        Tween::Kill(*object);
        object->transform().setPosition({1, 2, 0});
        object->transform().setLocalEulerZ(90);
        object->transform().setLocalScale({2, 2, 1});
        int calls = 0;
        c.start(*object).OnComplete([&] { ++calls; });
        // No frame has run yet, so a From kind must already have applied its starting value inside
        // the start call.
        ExpectNear(c.read(object->transform()), c.atOnce, c.name, "at once");
        Frames(5, 0.1f);
        ExpectNear(c.read(object->transform()), c.halfway, c.name, "halfway");
        EXPECT_EQ(calls, 0) << c.name;
        Frames(5, 0.1f);
        EXPECT_EQ(calls, 1) << c.name;
        ExpectNear(c.read(object->transform()), c.end, c.name, "at the end");
        Frames(2, 0.1f);
        EXPECT_EQ(calls, 1) << c.name;
        EXPECT_EQ(Tween::CountOn(*object), 0) << c.name;
    }
}

TEST_F(TweenTest, ARelativeEndIsTakenWhereTheObjectIsWhenTheDelayEnds) {
    object->transform().setPosition({0, 0, 0});
    Tween::MoveAdd(*object, {0, 1, 0}, 0.2f).SetDelay(0.2f);
    Frame(0.1f);
    object->transform().setPosition({3, 0, 0});  // moved during the delay
    // Both the delay and the motion end within these frames. The offset is added to the pushed
    // position: (3, 0) + (0, 1) = (3, 1).
    Frames(6, 0.1f);
    ExpectNear(object->transform().position(), {3, 1, 0}, "MoveAdd", "after the delay");
}

struct FollowCase {
    const char* name;
    std::function<Tween(GameObject&)> start;
    Vector3 (*read)(const Transform&);
    // Serves as the end pose and as the base for the gap the loop works out.
    Vector3 target;
};

TEST_F(TweenTest, UpdateKindsCloseAShareOfTheGapEachFrameAndEndExactlyThere) {
    const FollowCase cases[] = {
        {"MoveUpdate",
         [](GameObject& o) {
             return Tween::MoveUpdate(o, {11, 0, 0}, 0.5f);
         },
         WorldPosition,
         {11, 0, 0}},
        {"RotateUpdate",
         [](GameObject& o) { return Tween::RotateUpdate(o, 11, 0.5f); },
         Angle,
         {0, 0, 11}},
        {"ScaleUpdate",
         [](GameObject& o) {
             return Tween::ScaleUpdate(o, {11, 11, 1}, 0.5f);
         },
         Scale,
         {11, 11, 1}},
    };
    for (const FollowCase& c : cases) {
        // All three kinds start at 1 and aim for 11, so the gap is 10 in each.
        object->transform().setPosition({1, 0, 0});
        object->transform().setLocalEulerZ(1);
        object->transform().setLocalScale({1, 1, 1});
        const Vector3 start = c.read(object->transform());
        int calls = 0;
        c.start(*object).OnComplete([&] { ++calls; }).SetEase(Ease::InBack);  // ease ignored
        Frame(0.1f);
        // A fifth of the gap in a tenth of a second of a half-second follow.
        ExpectNear(c.read(object->transform()), start + (c.target - start) * 0.2f, c.name,
                   "after one frame");
        Frame(0.1f);
        // The second frame closes a fifth of the remaining 0.8, so 0.2 + 0.16 = 0.36 of the gap is
        // covered and a start of 1 reads 4.6.
        ExpectNear(c.read(object->transform()), start + (c.target - start) * 0.36f, c.name,
                   "after two frames: slower");
        EXPECT_EQ(calls, 0) << c.name;
        // Closing a share each time never quite closes the gap on paper, so the exact comparison
        // below needs the follow to settle on its target and finish.
        Frames(100, 0.1f);
        EXPECT_EQ(calls, 1) << c.name;
        EXPECT_EQ(c.read(object->transform()), c.target) << c.name;
    }
}

TEST_F(TweenTest, AFollowKeepsChasingWhenSomethingElseMovesTheObject) {
    object->transform().setPosition({0, 0, 0});
    Tween follow = Tween::MoveUpdate(*object, {1, 0, 0}, 0.1f);
    Frame(0.1f);  // the whole gap in one frame of the follow's own length
    EXPECT_EQ(object->transform().position(), (Vector3{1, 0, 0}));
    EXPECT_FALSE(follow.active()) << "arrived, so done";

    object->transform().setPosition({0, 0, 0});
    Tween::MoveUpdate(*object, {4, 0, 0}, 0.5f);
    Frame(0.25f);
    // The share is taken of the gap as it is now. x has arrived, while y is 4 away and half of
    // that is closed in 0.25 s of 0.5 s, leaving 2.
    object->transform().setPosition({4, 4, 0});  // pushed aside halfway
    Frame(0.25f);
    ExpectNear(object->transform().position(), {4, 2, 0}, "MoveUpdate", "after the push");
}

class Arrival : public Behaviour {
public:
    void Arrived() { ++arrivals; }
    int arrivals = 0;
};

TEST_F(TweenTest, OnCompleteMessageIsSentToTheObject) {
    // Ties the text "Arrived" to the method, because the tween knows the message only by its name.
    ComponentTypes::Add<Arrival>("Arrival").Base<Behaviour>().Message("Arrived", &Arrival::Arrived);
    auto* arrival = object->AddComponent<Arrival>();
    Tween::RotateTo(*object, 45, 0.2f).OnCompleteMessage("Arrived");
    // Two frames cover the 0.2 s; the third would reveal a second message.
    Frames(3, 0.1f);
    EXPECT_EQ(arrival->arrivals, 1);
    EXPECT_FLOAT_EQ(object->transform().localEulerZ(), 45);
}

TEST_F(TweenTest, ATweenOnADestroyedObjectIsDroppedSilently) {
    int calls = 0;
    // Both kinds of completion are attached, a callback and a message, and neither may act once
    // the object is gone.
    Tween tween = Tween::MoveTo(*object, {5, 5, 0}, 0.5f, Ease::Linear, [&] {
                      ++calls;
                  }).OnCompleteMessage("Arrived");
    Frame(0.1f);
    Destroy(object);
    // The handle reports inactive right after the Destroy call, before another frame runs.
    EXPECT_FALSE(tween.active());
    Frames(10, 0.1f);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(engine.tweens().count(), 0u);
    EXPECT_TRUE(logs.lines().empty());
}

TEST_F(TweenTest, KillingTheObjectsTweensSkipsTheirCompletion) {
    int calls = 0;
    Tween::MoveTo(*object, {5, 0, 0}, 0.5f, Ease::Linear, [&] { ++calls; });
    Tween::ScaleTo(*object, {2, 2, 2}, 0.5f, Ease::Linear, [&] { ++calls; });
    EXPECT_EQ(Tween::CountOn(*object), 2);
    Frame(0.1f);
    // Takes the object rather than a handle, so it stops the move and the scale together.
    Tween::Kill(*object);
    EXPECT_EQ(Tween::CountOn(*object), 0);
    Frames(10, 0.1f);
    EXPECT_EQ(calls, 0);
}

TEST_F(TweenTest, MoveToReachesAWorldTargetUnderATransformedParent) {
    GameObject* parent = CreateGameObject("parent");
    parent->transform().setPosition({10, 0, 0});
    parent->transform().setLocalEulerZ(90);
    parent->transform().setLocalScale({2, 2, 1});
    object->transform().SetParent(&parent->transform(), false);
    // Under this parent the world target is local (3, 3): doubled to (6, 6), turned to (-6, 6),
    // then shifted by 10 to (4, 6).
    Tween::MoveTo(*object, {4, 6, 0}, 0.3f);
    Frames(4, 0.1f);
    Vector3 p = object->transform().position();
    EXPECT_NEAR(p.x, 4, 1e-4);
    EXPECT_NEAR(p.y, 6, 1e-4);
}

TEST_F(TweenTest, ACompletionMayStartTheNextTween) {
    int calls = 0;
    // The new tween is added while the completion of the old one is still running, so the tween
    // system must cope with additions at that moment.
    Tween::MoveLocalTo(*object, {1, 0, 0}, 0.2f, Ease::Linear, [&] {
        Tween::MoveLocalTo(*object, {1, 1, 0}, 0.2f, Ease::Linear, [&] { ++calls; });
    });
    Frames(5, 0.1f);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(object->transform().localPosition(), (Vector3{1, 1, 0}));
}

}  // namespace
}  // namespace engine::testing
