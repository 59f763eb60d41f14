/*
 * Watches the two lifetime components through Ref handles, which turn false once their object is
 * gone. Each test keeps such handles while it steps the engine or loads a scene, and then asks
 * them who is left. AutoDestroy starts its countdown on enabling, whereas DontDestroy takes effect
 * in Start, so the second needs a step before the load.
 */
#include <gtest/gtest.h>

#include "game/foundation/auto_destroy.h"
#include "game/foundation/dont_destroy.h"
#include "game/foundation/loader.h"
#include "tests/game/game_fixture.h"

namespace game {
namespace {

using engine::GameObject;
using engine::Ref;

class LifetimeComponentsTest : public testing::GameFixture {};

TEST_F(LifetimeComponentsTest, AutoDestroyTakesItsSecondsFromTheTemplate) {
    Ref<GameObject> fx = Loader::InstantilGameObject("Objects/fading");
    ASSERT_TRUE(fx);
    ASSERT_NE(fx->GetComponent<AutoDestroy>(), nullptr);
    EXPECT_FLOAT_EQ(fx->GetComponent<AutoDestroy>()->sec, 0.5f);

    // 0.45 s stays short of the template's 0.5 s and the next 0.1 s passes it, which leaves 0.05 s
    // on each side for whole frames.
    engine.RunFor(0.45f);
    EXPECT_TRUE(fx);
    engine.RunFor(0.1f);
    EXPECT_FALSE(fx);
    EXPECT_TRUE(logs.lines().empty());
}

TEST_F(LifetimeComponentsTest, AutoDestroyDefaultsToOneSecond) {
    Ref<GameObject> go = engine::CreateGameObject("spark");
    go->AddComponent<AutoDestroy>();
    engine.RunFor(0.95f);
    EXPECT_TRUE(go);
    engine.RunFor(0.1f);
    EXPECT_FALSE(go);
}

TEST_F(LifetimeComponentsTest, DisablingDoesNotCancelTheDestruction) {
    Ref<GameObject> fx = Loader::InstantilGameObject("Objects/fading");
    engine.RunFor(0.2f);
    fx->SetActive(false);
    // 0.2 + 0.35 = 0.55 s, past the 0.5 s set on creation, though the object has been inactive
    // since 0.2 s.
    engine.RunFor(0.35f);
    EXPECT_FALSE(fx);
}

TEST_F(LifetimeComponentsTest, EveryEnablingSchedulesAnotherDestruction) {
    Ref<GameObject> fx = Loader::InstantilGameObject("Objects/fading");
    engine.RunFor(0.2f);
    fx->SetActive(false);
    // Has to be set before the enabling below, which reads sec for the new countdown.
    fx->GetComponent<AutoDestroy>()->sec = 0.1f;
    fx->SetActive(true);  // due at 0.3 s, before the first one
    engine.RunFor(0.05f);
    EXPECT_TRUE(fx);
    engine.RunFor(0.1f);
    EXPECT_FALSE(fx);
}

TEST_F(LifetimeComponentsTest, DontDestroyKeepsItsRootAcrossASceneLoad) {
    Ref<GameObject> keeper = engine::CreateGameObject("keeper");
    // The component sits on the child, yet the whole tree under keeper survives; other is a root
    // of its own and goes with the old scene.
    Ref<GameObject> part = engine::CreateGameObject("part", &keeper->transform());
    part->AddComponent<DontDestroy>();
    Ref<GameObject> other = engine::CreateGameObject("other");
    engine.Step(1.0f / 60);  // Start runs

    ASSERT_TRUE(engine::SceneManager::LoadScene("Empty"));
    engine.Step(1.0f / 60);
    EXPECT_TRUE(keeper);
    EXPECT_TRUE(part);
    EXPECT_FALSE(other);
}

TEST_F(LifetimeComponentsTest, DontDestroyActsOnlyOnceStarted) {
    Ref<GameObject> early = engine::CreateGameObject("early");
    early->AddComponent<DontDestroy>();
    // No step comes before the load, so Start has not run and the object is lost.
    ASSERT_TRUE(engine::SceneManager::LoadScene("Empty"));
    engine.Step(1.0f / 60);
    EXPECT_FALSE(early);
}

}  // namespace
}  // namespace game
