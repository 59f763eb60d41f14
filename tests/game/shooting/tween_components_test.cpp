// The decorations' tween components: every kind named in content starts the engine tween of
// that kind, a finished tween can start the next, and a sequence plays its tweens in turn.

#include <string>

#include "game/shooting/decor_fixture.h"
#include "game/shooting/tween_animation.h"
#include "game/shooting/tween_sequence.h"

namespace game::testing {
namespace {

using engine::Vector3;

// Where, how turned and how large an object is.
struct Pose {
    // World position, while the angle, in degrees about z, and the scale are local. For an object
    // without a parent the two are the same.
    Vector3 position;
    float angle = 0;
    Vector3 scale{1, 1, 1};
};

// Every test object starts here.
const Pose kStart{{1, 2, 0}, 90, {2, 2, 1}};

class TweenComponentsTest : public DecorFixture {
protected:
    // Both arguments are JSON arrays given as text and pasted in unchanged. The object may come
    // back empty after a failed expectation, so callers assert on it.
    engine::Ref<engine::GameObject> Build(const std::string& components,
                                          const std::string& children = "[]") {
        const std::string json = R"({"name": "decor", "transform": {"position": [1, 2, 0],
            "rotation": 90, "scale": [2, 2, 1]}, "components": )" +
                                 components + R"(, "children": )" + children + "}";
        // Malformed text makes the parse throw, which fails the test before any object is made.
        engine::Ref<engine::GameObject> object =
            engine::Instantiate(engine::Template{"test/decor", nlohmann::json::parse(json)});
        EXPECT_TRUE(object);
        return object;
    }
    static Pose PoseOf(const engine::GameObject& object) {
        const engine::Transform& t = object.transform();
        return {t.position(), t.localEulerZ(), t.localScale()};
    }
    static void ExpectPose(const Pose& actual, const Pose& expected, const std::string& what) {
        EXPECT_NEAR(actual.position.x, expected.position.x, 1e-3) << what;
        EXPECT_NEAR(actual.position.y, expected.position.y, 1e-3) << what;
        EXPECT_NEAR(actual.position.z, expected.position.z, 1e-3) << what;
        EXPECT_NEAR(actual.angle, expected.angle, 1e-3) << what;
        EXPECT_NEAR(actual.scale.x, expected.scale.x, 1e-3) << what;
        EXPECT_NEAR(actual.scale.y, expected.scale.y, 1e-3) << what;
        EXPECT_NEAR(actual.scale.z, expected.scale.z, 1e-3) << what;
    }
};

// This and the two helpers below change one part of the start pose and keep the others, so a
// comparison also catches a tween that disturbs what it should leave alone.
Pose Moved(Vector3 p) {
    Pose pose = kStart;
    pose.position = p;
    return pose;
}
Pose Turned(float angle) {
    Pose pose = kStart;
    pose.angle = angle;
    return pose;
}
Pose Scaled(Vector3 s) {
    Pose pose = kStart;
    pose.scale = s;
    return pose;
}

TEST_F(TweenComponentsTest, EachKindNamedInContentEndsWhereThatKindGoes) {
    // Amounts of 0.5 each: a point, a scale, degrees about z (whole turns for RorateBy).
    struct Case {
        const char* animation;
        Pose end;
    };
    // Traced from the start pose: MoveAdd adds in world axes, x 1 + 0.5 = 1.5. For MoveBy, (0.5,
    // 0.5) turned by 90 degrees is (-0.5, 0.5), so x ends at 0.5 and y at 2.5. RorateBy counts
    // whole turns, 90 + 0.5 * 360 = 270, where RotateAdd counts degrees. ScaleAdd gives 2 + 0.5
    // and ScaleBy 2 * 0.5. The From kinds end at the pose the object already had.
    const Case cases[] = {
        {"MoveAdd", Moved({1.5f, 2.5f, 0.5f})},
        {"MoveBy", Moved({0.5f, 2.5f, 0.5f})},  // along its own axes, turned 90 degrees
        {"MoveFrom", Moved({1, 2, 0})},
        {"MoveTo", Moved({0.5f, 0.5f, 0.5f})},
        {"MoveUpdate", Moved({0.5f, 0.5f, 0.5f})},
        {"RotateAdd", Turned(90.5f)},
        {"RorateBy", Turned(270)},
        {"RoatateFrom", Turned(90)},
        {"RotateTo", Turned(0.5f)},
        {"RotateUpdate", Turned(0.5f)},
        {"ScaleAdd", Scaled({2.5f, 2.5f, 1.5f})},
        {"ScaleBy", Scaled({1, 1, 0.5f})},
        {"ScaleFrom", Scaled({2, 2, 1})},
        {"ScaleTo", Scaled({0.5f, 0.5f, 0.5f})},
        {"ScaleUpdate", Scaled({0.5f, 0.5f, 0.5f})},
    };
    for (const Case& c : cases) {
        // The name goes into the content as it stands in the table, so the spelling there has to
        // be the one the component accepts.
        engine::Ref<engine::GameObject> object =
            Build(std::string(R"([{"type": "TweenAnimation", "animation": ")") + c.animation +
                  R"(", "x": 0.5, "y": 0.5, "z": 0.5, "time": 0.1, "ease": "OutQuad"}])");
        ASSERT_TRUE(object) << c.animation;
        auto* tween = object->GetComponent<TweenAnimation>();
        ASSERT_TRUE(tween) << c.animation;
        // Nothing has run yet: the tween is expected to be under way as soon as the object is
        // made.
        EXPECT_TRUE(tween->playing()) << c.animation;
        // Far longer than the 0.1 s of the tween, so the pose compared below is the final one and
        // the easing does not matter.
        Seconds(2);
        EXPECT_FALSE(tween->playing()) << c.animation;
        ExpectPose(PoseOf(*object), c.end, c.animation);
        engine::Destroy(*object);
    }
    EXPECT_EQ(Count(engine::LogLevel::Error, ""), 0);
}

TEST_F(TweenComponentsTest, DelayLoopsAndTheNextTween) {
    engine::Ref<engine::GameObject> object = Build(
        R"([{"type": "TweenAnimation", "animation": "MoveAdd", "x": 1, "time": 0.5,
             "delay": 0.5, "next": "lid"}])",
        R"([{"name": "lid", "components": [{"type": "TweenAnimation", "animation": "RotateTo",
             "z": 45, "time": 0.25, "playOnEnable": false}]}])");
    ASSERT_TRUE(object);
    // The lid does not play on enable, so a turn seen on it can only have come from the "next" of
    // the parent's tween.
    engine::GameObject* lid = &object->transform().Find("lid")->gameObject();
    Seconds(0.5f);
    EXPECT_NEAR(object->transform().position().x, 1, 1e-4) << "waits out its delay";
    // Half of the 0.5 s move, which is half of its one unit: x = 1.5.
    Seconds(0.25f);
    EXPECT_NEAR(object->transform().position().x, 1.5f, 0.02f);
    EXPECT_EQ(lid->transform().localEulerZ(), 0) << "the next one waits for the end";
    // Needs 0.25 s for the rest of the move and 0.25 s for the lid's turn; the remaining 0.1 s is
    // slack for frames.
    Seconds(0.6f);
    EXPECT_NEAR(object->transform().position().x, 2, 1e-4);
    EXPECT_EQ(lid->transform().localEulerZ(), 45);

    engine::Ref<engine::GameObject> bouncing = Build(
        R"([{"type": "TweenAnimation", "animation": "ScaleTo", "x": 4, "y": 4, "z": 1,
             "time": 0.25, "loopType": "pingPong"}])");
    ASSERT_TRUE(bouncing);
    // One leg takes 0.25 s, from 2 up to 4, and the next leg comes back to 2.
    Seconds(0.25f);
    EXPECT_NEAR(bouncing->transform().localScale().x, 4, 1e-3);
    Seconds(0.25f);
    EXPECT_NEAR(bouncing->transform().localScale().x, 2, 1e-3) << "and back";
    // Ten more round trips, with no loop count given in the content.
    Seconds(5);
    EXPECT_TRUE(bouncing->GetComponent<TweenAnimation>()->playing()) << "for ever";
}

TEST_F(TweenComponentsTest, DisablingStopsTheTweenAndEnablingStartsItAgain) {
    engine::Ref<engine::GameObject> object =
        Build(R"([{"type": "TweenAnimation", "animation": "MoveBy", "y": 1, "time": 0.5}])");
    ASSERT_TRUE(object);
    Seconds(0.25f);
    object->SetActive(false);
    // Read after the object is disabled, so a step made during disabling would not be mistaken for
    // later movement.
    const Vector3 stopped = object->transform().position();
    Seconds(0.5f);
    EXPECT_EQ(object->transform().position(), stopped);
    // The new run starts from where the object stopped, not from its first place, and covers the
    // full distance: x goes 1, 0.5, then -0.5.
    object->SetActive(true);
    Seconds(1);
    // Turned 90 degrees, its own y is the world's -x: half a unit, then a whole one more.
    EXPECT_NEAR(object->transform().position().x, stopped.x - 1, 1e-3);
}

TEST_F(TweenComponentsTest, ASequencePlaysItsTweensInTurnAndCanStartOver) {
    // Three steps of 0.25 s, each changing a different part of the pose, so the pose alone shows
    // how far the chain has come.
    const std::string steps = R"([
        {"animation": "MoveAdd", "x": 1, "time": 0.25},
        {"animation": "ScaleTo", "x": 3, "y": 3, "z": 1, "time": 0.25},
        {"animation": "RotateAdd", "z": 90, "time": 0.25}])";
    engine::Ref<engine::GameObject> once =
        Build(R"([{"type": "TweenSequence", "sequence": )" + steps + "}]");
    engine::Ref<engine::GameObject> again =
        Build(R"([{"type": "TweenSequence", "loop": true, "sequence": )" + steps + "}]");
    ASSERT_TRUE(once && again);
    auto* sequence = once->GetComponent<TweenSequence>();
    ASSERT_EQ(sequence->sequence.size(), 3u);

    Seconds(0.15f);
    EXPECT_EQ(sequence->current(), 0u);
    EXPECT_EQ(once->transform().localScale().x, 2) << "the scale waits its turn";
    // At 0.4 s the second step, from 0.25 to 0.5 s, is under way: the move is complete and the
    // turn has not begun.
    Seconds(0.25f);
    EXPECT_EQ(sequence->current(), 1u);
    EXPECT_NEAR(once->transform().position().x, 2, 1e-4);
    EXPECT_EQ(once->transform().localEulerZ(), 90) << "the turn waits its turn";
    Seconds(0.5f);
    ExpectPose(PoseOf(*once), {{2, 2, 0}, 180, {3, 3, 1}}, "the whole chain");
    // A finished sequence rests one past its last index, which equals its size.
    EXPECT_EQ(sequence->current(), 3u);

    Seconds(0.5f);
    EXPECT_NEAR(once->transform().position().x, 2, 1e-4) << "once is once";
    // The loop's second round begins at about 0.75 s and its move is over at about 1 s. MoveAdd
    // starts from the present place, so by 1.4 s x has gone from 2 to 3.
    EXPECT_GT(again->transform().position().x, 2.5f) << "a looping chain moves again";
}

}  // namespace
}  // namespace game::testing
