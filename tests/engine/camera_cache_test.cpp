/*
 * Checks that Camera::main() gives the right camera straight after a change that could alter the
 * answer: enabling, activation, tags, destruction or a new engine. The fixture makes two cameras
 * tagged MainCamera, and the earlier one is expected to win. Tests ask for the main camera before
 * changing things, so an answer kept from that call would show if it went stale.
 */
#include <functional>

#include "engine/render/camera.h"
#include "tests/engine/engine_fixture.h"

namespace engine::testing {
namespace {

class CameraCacheTest : public EngineTest {
protected:
    CameraCacheTest() {
        first = MakeCamera("first", "MainCamera");
        second = MakeCamera("second", "MainCamera");
    }

    static Camera* MakeCamera(std::string name, std::string tag, Transform* parent = nullptr) {
        GameObject* o = CreateGameObject(std::move(name), parent);
        o->setTag(std::move(tag));
        return o->AddComponent<Camera>();
    }

    Camera* first = nullptr;
    Camera* second = nullptr;
};

TEST_F(CameraCacheTest, TheMainCameraIsTheFirstTaggedEnabledOneAndStaysSo) {
    EXPECT_EQ(Camera::main(), first);
    Frame();
    first->transform().setPosition({3, 0, 0});  // moving a camera changes nothing found
    EXPECT_EQ(Camera::main(), first);
}

TEST_F(CameraCacheTest, TheMainCameraFollowsEveryChangeThatCanReplaceIt) {
    struct Case {
        const char* what;
        std::function<void(Camera& first, Camera& second)> change;
        bool secondIsMain;  // else the first is main again
    };
    const Case cases[] = {
        {"first disabled", [](Camera& a, Camera&) { a.setEnabled(false); }, true},
        {"first deactivated", [](Camera& a, Camera&) { a.gameObject().SetActive(false); }, true},
        {"first retagged", [](Camera& a, Camera&) { a.gameObject().setTag("Untagged"); }, true},
        {"first's camera destroyed", [](Camera& a, Camera&) { Destroy(a); }, true},
        {"first's object destroyed", [](Camera& a, Camera&) { Destroy(a.gameObject()); }, true},
        {"first re-enabled",
         [](Camera& a, Camera&) {
             // Asking while the first is disabled makes the second the answer, so enabling must
             // win the place back from a camera that is still valid.
             a.setEnabled(false);
             (void)Camera::main();
             a.setEnabled(true);
         },
         false},
        {"second disabled", [](Camera&, Camera& b) { b.setEnabled(false); }, false},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The fixture's engine is still alive, but new objects go to the newest one; Frame() would
        // step the wrong engine here.
        Engine fresh;  // each case on its own world
        Camera* a = MakeCamera("first", "MainCamera");
        Camera* b = MakeCamera("second", "MainCamera");
        ASSERT_EQ(Camera::main(), a);
        c.change(*a, *b);
        // Asked before any frame runs, so even a destroyed camera has to drop out at once.
        EXPECT_EQ(Camera::main(), c.secondIsMain ? b : a);
        fresh.Step(1.0f / 60);
        EXPECT_EQ(Camera::main(), c.secondIsMain ? b : a) << "after the frame's purge";
    }
}

TEST_F(CameraCacheTest, ACameraUnderADeactivatedParentIsNotMain) {
    GameObject* rig = CreateGameObject("rig");
    Destroy(first->gameObject());
    Destroy(second->gameObject());
    Camera* held = MakeCamera("held", "MainCamera", &rig->transform());
    EXPECT_EQ(Camera::main(), held);
    // Only the parent changes: the camera's own enabled flag and tag stay as they were.
    rig->SetActive(false);
    EXPECT_EQ(Camera::main(), nullptr);
    rig->SetActive(true);
    EXPECT_EQ(Camera::main(), held);
}

TEST_F(CameraCacheTest, AReplacedCameraIsFoundTheSameFrame) {
    ASSERT_EQ(Camera::main(), first);
    Destroy(first->gameObject());
    Destroy(second->gameObject());
    EXPECT_EQ(Camera::main(), nullptr);
    // Tagged after the camera exists, unlike the other cameras here, so the tag change alone must
    // make it main.
    Camera* replacement = MakeCamera("replacement", "Untagged");
    EXPECT_EQ(Camera::main(), nullptr);
    replacement->gameObject().setTag("MainCamera");
    EXPECT_EQ(Camera::main(), replacement);
}

TEST_F(CameraCacheTest, ANewWorldNeverSeesTheOldOnesCamera) {
    ASSERT_EQ(Camera::main(), first);
    Engine fresh;
    // The first camera still lives in the fixture's engine, so null shows that the answer belongs
    // to one engine.
    EXPECT_EQ(Camera::main(), nullptr);
    Camera* own = MakeCamera("own", "MainCamera");
    EXPECT_EQ(Camera::main(), own);
}

}  // namespace
}  // namespace engine::testing
