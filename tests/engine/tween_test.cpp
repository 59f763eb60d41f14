#include <gtest/gtest.h>

#include "engine_fixture.h"

namespace engine::testing {
namespace {

class TweenTest : public EngineTest {
protected:
    TweenTest() : object(CreateGameObject("mover")) {}
    GameObject* object;
};

constexpr Ease kAllEases[] = {
    Ease::Linear,   Ease::InQuad,     Ease::OutQuad,   Ease::InOutQuad, Ease::InCubic,
    Ease::OutCubic, Ease::InOutCubic, Ease::InSine,    Ease::OutSine,   Ease::InOutSine,
    Ease::InBack,   Ease::OutBack,    Ease::InOutBack, Ease::OutBounce, Ease::OutElastic,
};

TEST_F(TweenTest, CompletionComesOnceAtTheEndWithTheExactTarget) {
    // Far apart: a plain lerp at 1 would round off the small target.
    const Vector3 start{100.3f, -250.7f, 0.0f}, target{0.1f, 5.9f, 0.4f};
    for (Ease ease : kAllEases) {
        object->transform().setPosition(start);
        int calls = 0;
        Vector3 atCompletion;
        Tween::MoveTo(*object, target, 0.5f, ease, [&] {
            ++calls;
            atCompletion = object->transform().position();
        });
        Frames(4, 0.1f);
        EXPECT_EQ(calls, 0) << "ease " << static_cast<int>(ease);
        Frame(0.1f);
        EXPECT_EQ(calls, 1) << "ease " << static_cast<int>(ease);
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
        EXPECT_NEAR(Evaluate(ease, -0.5f), 0, 1e-6) << "clamped below";
        EXPECT_NEAR(Evaluate(ease, 2), 1, 1e-6) << "clamped above";
    }
    EXPECT_FLOAT_EQ(Evaluate(Ease::Linear, 0.5f), 0.5f);
    EXPECT_FLOAT_EQ(Evaluate(Ease::InQuad, 0.5f), 0.25f);
    EXPECT_FLOAT_EQ(Evaluate(Ease::OutQuad, 0.5f), 0.75f);
    EXPECT_FLOAT_EQ(Evaluate(Ease::InOutQuad, 0.5f), 0.5f);
    EXPECT_LT(Evaluate(Ease::InBack, 0.2f), 0) << "backs off first";
    EXPECT_GT(Evaluate(Ease::OutBack, 0.8f), 1) << "overshoots";
}

TEST_F(TweenTest, EaseAndLoopNamesReadFromContent) {
    const char* names[] = {"Linear",   "InQuad",     "OutQuad",   "InOutQuad", "InCubic",
                           "OutCubic", "InOutCubic", "InSine",    "OutSine",   "InOutSine",
                           "InBack",   "OutBack",    "InOutBack", "OutBounce", "OutElastic"};
    for (size_t i = 0; i < std::size(names); ++i) {
        Ease e = Ease::OutElastic;
        EXPECT_TRUE(FromName(names[i], e)) << names[i];
        EXPECT_EQ(e, kAllEases[i]) << names[i];
    }
    Ease e = Ease::InQuad;
    EXPECT_FALSE(FromName("Wobbly", e));
    EXPECT_EQ(e, Ease::InQuad);
    LoopType loop = LoopType::Restart;
    EXPECT_TRUE(FromName("PingPong", loop));
    EXPECT_EQ(loop, LoopType::PingPong);
    EXPECT_FALSE(FromName("Sideways", loop));
}

TEST_F(TweenTest, ADelayHoldsTheStartAndTheTweenStartsFromWhereTheObjectIsThen) {
    int calls = 0;
    Tween::MoveLocalTo(*object, {1, 0, 0}, 0.5f, Ease::Linear, [&] { ++calls; }).SetDelay(0.2f);
    Frame(0.1f);
    object->transform().setLocalPosition({-1, 0, 0});  // moved during the delay
    Frame(0.1f);
    EXPECT_NEAR(object->transform().localPosition().x, -1, 1e-5);
    Frames(3, 0.1f);  // 0.3 s into the motion
    EXPECT_NEAR(object->transform().localPosition().x, -1 + 2 * 0.6f, 1e-4);
    EXPECT_EQ(calls, 0);
    Frames(2, 0.1f);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(object->transform().localPosition(), (Vector3{1, 0, 0}));
}

TEST_F(TweenTest, PingPongGoesThereAndBackThenCompletesAtTheStart) {
    object->transform().setLocalPosition({0, 0, 0});
    int calls = 0;
    Tween::MoveLocalTo(*object, {1, 0, 0}, 1.0f).SetLoops(2, LoopType::PingPong).OnComplete([&] {
        ++calls;
    });
    struct Sample {
        int frames;  // of 0.25 s, cumulative
        float x;
    };
    const Sample samples[] = {{2, 0.5f}, {4, 1.0f}, {6, 0.5f}, {7, 0.25f}};
    int done = 0;
    for (const Sample& s : samples) {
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
    EXPECT_NEAR(object->transform().localScale().x, 1.5f, 1e-5);
    Frames(6, 0.25f);
    EXPECT_EQ(calls, 0);
    Frame(0.25f);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(object->transform().localScale(), (Vector3{3, 3, 1}));
}

TEST_F(TweenTest, EndlessLoopsNeverComplete) {
    int calls = 0;
    Tween spin = Tween::RotateTo(*object, 90, 0.5f).SetLoops(-1).OnComplete([&] { ++calls; });
    Frames(100, 0.1f);
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(spin.active());
    spin.Kill();
    Frame();
    EXPECT_FALSE(spin.active());
    EXPECT_EQ(calls, 0) << "a killed tween does not complete";
}

class Arrival : public Behaviour {
public:
    void Arrived() { ++arrivals; }
    int arrivals = 0;
};

TEST_F(TweenTest, OnCompleteMessageIsSentToTheObject) {
    ComponentTypes::Add<Arrival>("Arrival").Base<Behaviour>().Message("Arrived", &Arrival::Arrived);
    auto* arrival = object->AddComponent<Arrival>();
    Tween::RotateTo(*object, 45, 0.2f).OnCompleteMessage("Arrived");
    Frames(3, 0.1f);
    EXPECT_EQ(arrival->arrivals, 1);
    EXPECT_FLOAT_EQ(object->transform().localEulerZ(), 45);
}

TEST_F(TweenTest, ATweenOnADestroyedObjectIsDroppedSilently) {
    int calls = 0;
    Tween tween = Tween::MoveTo(*object, {5, 5, 0}, 0.5f, Ease::Linear, [&] {
                      ++calls;
                  }).OnCompleteMessage("Arrived");
    Frame(0.1f);
    Destroy(object);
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
    Tween::MoveTo(*object, {4, 6, 0}, 0.3f);
    Frames(4, 0.1f);
    Vector3 p = object->transform().position();
    EXPECT_NEAR(p.x, 4, 1e-4);
    EXPECT_NEAR(p.y, 6, 1e-4);
}

TEST_F(TweenTest, ACompletionMayStartTheNextTween) {
    int calls = 0;
    Tween::MoveLocalTo(*object, {1, 0, 0}, 0.2f, Ease::Linear, [&] {
        Tween::MoveLocalTo(*object, {1, 1, 0}, 0.2f, Ease::Linear, [&] { ++calls; });
    });
    Frames(5, 0.1f);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(object->transform().localPosition(), (Vector3{1, 1, 0}));
}

}  // namespace
}  // namespace engine::testing
