/*
 * Checks how SceneManager swaps one scene for another, both at once and through an AsyncOperation
 * that later frames complete. The tests load small scenes by name, run frames by hand, and then
 * look at the world, the log and the Journal, where the objects write down their callbacks in
 * order. That order is part of what is checked: old objects are torn down before new ones wake. A
 * load that fails must leave the running scene as it was.
 */
#include <gtest/gtest.h>

#include "engine_fixture.h"

namespace engine::testing {
namespace {

using Lines = std::vector<std::string>;

// Holds one reference to an object and one to a component, so both forms are resolved when a scene
// fills the fields by name.
class Linker : public Behaviour {
public:
    static void Fields(FieldList<Linker>& f) { f("target", &Linker::target)("lid", &Linker::lid); }
    Ref<GameObject> target;
    Ref<Transform> lid;
};

class Weight : public Behaviour {
public:
    static void Fields(FieldList<Weight>& f) { f("kg", &Weight::kg); }
    float kg = 0;
};

// Loads a scene from its Update, then goes on using its own members.
class SceneSwitcher : public Behaviour {
public:
    explicit SceneSwitcher(std::string scene) : scene_(std::move(scene)) {}
    void Update() override {
        // Set only by a load that succeeds, so a failed one would be tried again in the next
        // frame.
        if (switched_) return;
        switched_ = SceneManager::LoadScene(scene_);
        // By now the load has destroyed the object this component sits on, yet scene_ and name()
        // are still read. The component must therefore stay in memory until its Update returns.
        Journal().push_back("switched to " + scene_ + " from " + name());
    }

private:
    std::string scene_;
    bool switched_ = false;
};

class SceneTest : public EngineTest {
protected:
    SceneTest() {
        // Registered in the constructor, so the names are known before a test body loads a scene.
        ComponentTypes::Add<Linker>("Linker").Base<Behaviour>();
        ComponentTypes::Add<Weight>("Weight").Base<Behaviour>();
    }
};

TEST_F(SceneTest, LoadSceneBuildsItsObjectsAndResolvesReferencesBetweenRoots) {
    ASSERT_TRUE(SceneManager::LoadScene("First"));
    EXPECT_EQ(SceneManager::activeSceneName(), "First");
    EXPECT_EQ(SceneManager::activeSceneSettings()["camera"]["size"], 5);

    GameObject* board = FindByName("board");
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(board->tag(), "Board");
    auto* linker = FindObjectOfType<Linker>();
    ASSERT_NE(linker, nullptr);
    EXPECT_EQ(linker->target.get(), FindByName("board/cell"));
    EXPECT_EQ(linker->lid.get(), &FindByName("scene box/lid")->transform())
        << "into a template instance";

    GameObject* box = FindByName("scene box");
    ASSERT_NE(box, nullptr) << "a template instance in a scene keeps the name it is given";
    EXPECT_EQ(box->transform().localPosition(), (Vector3{0, 9, 0}));
    EXPECT_EQ(box->transform().localScale(), (Vector3{3, 3, 1}));
    // Each object gets Awake and OnEnable before the next one wakes. There is no Start, because no
    // frame has run yet.
    EXPECT_EQ(Journal(), (Lines{"board.Awake", "board.OnEnable", "box.Awake", "box.OnEnable"}));
    EXPECT_EQ(engine.world().roots().size(), 3u);
}

TEST_F(SceneTest, LoadingASceneDestroysTheOldRootsButKeepsDontDestroyOnLoad) {
    GameObject* keeper = CreateGameObject("keeper");
    keeper->AddComponent<Probe>("keeper");
    GameObject* kept = CreateGameObject("kept child", &keeper->transform());
    DontDestroyOnLoad(*kept);  // marks its root
    ASSERT_TRUE(SceneManager::LoadScene("First"));
    // A Ref turns false when its object is destroyed, where a plain pointer would dangle.
    Ref<GameObject> board(FindByName("board"));
    // Runs the first callbacks of First now, so that the cleared Journal holds only what the
    // switch causes.
    Frame();
    Journal().clear();

    ASSERT_TRUE(SceneManager::LoadScene("Second"));
    EXPECT_FALSE(board);
    EXPECT_EQ(FindByName("scene box"), nullptr);
    EXPECT_EQ(FindByName("keeper"), keeper);
    EXPECT_EQ(FindByName("keeper/kept child"), kept);
    EXPECT_NE(FindByName("menu"), nullptr);
    // The old objects are disabled and destroyed before menu wakes. The keeper has no entry at
    // all: it is neither disabled nor woken again.
    EXPECT_EQ(Journal(), (Lines{"board.OnDisable", "board.OnDestroy", "box.OnDisable",
                                "box.OnDestroy", "menu.Awake", "menu.OnEnable"}));
    Frame();
    // The keeper still updates after the switch, and once per frame rather than twice.
    EXPECT_EQ(CountInJournal("keeper.Update"), 1);
    EXPECT_EQ(engine.world().roots().size(), 2u);
}

TEST_F(SceneTest, LoadSceneAsyncCompletesOverTheFollowingFrames) {
    ASSERT_TRUE(SceneManager::LoadScene("First"));
    Frame();
    auto op = SceneManager::LoadSceneAsync("Second");
    ASSERT_TRUE(op);
    EXPECT_FALSE(op->isDone());
    EXPECT_FALSE(op->failed());
    EXPECT_LT(op->progress(), 1.0f);
    EXPECT_NE(FindByName("board"), nullptr) << "the old scene stays until the switch";

    // Allows at most two frames for the switch and stops early if one is enough.
    for (int i = 0; i < 2 && !op->isDone(); ++i) Frame();
    EXPECT_TRUE(op->isDone());
    EXPECT_FALSE(op->failed());
    EXPECT_FLOAT_EQ(op->progress(), 1.0f);
    EXPECT_EQ(FindByName("board"), nullptr);
    EXPECT_NE(FindByName("menu"), nullptr);
    EXPECT_EQ(SceneManager::activeSceneName(), "Second");
    Frame();
    EXPECT_EQ(CountInJournal("menu.Start"), 1);
}

TEST_F(SceneTest, LoadSceneAsyncAskedDuringUpdateSwitchesOnALaterFrame) {
    struct Asker : Behaviour {
        std::shared_ptr<AsyncOperation> op;
        void Update() override {
            // Asks once: later updates find the operation and leave it alone.
            if (!op) op = SceneManager::LoadSceneAsync("Second");
        }
    };
    Ref<Asker> asker(CreateGameObject("asker")->AddComponent<Asker>());
    Frame();
    // Copied out because the switch destroys the asker together with its own pointer. The copy
    // keeps the operation alive for the checks that follow.
    std::shared_ptr<AsyncOperation> op = asker->op;
    ASSERT_TRUE(op);
    EXPECT_FALSE(op->isDone()) << "not in the frame it was asked";
    Frame();
    EXPECT_TRUE(op->isDone());
    EXPECT_FALSE(asker);
}

TEST_F(SceneTest, AMissingOrMalformedSceneIsLoggedAndTheOldSceneStays) {
    ASSERT_TRUE(SceneManager::LoadScene("First"));
    auto op = SceneManager::LoadSceneAsync("Nowhere");
    // A scene that cannot be found ends the operation at once, without a frame. The caller still
    // gets an operation to ask, not null.
    EXPECT_TRUE(op->isDone());
    EXPECT_TRUE(op->failed());
    EXPECT_TRUE(
        logs.Contains(LogLevel::Error, "SceneManager: scene 'Nowhere' not found or not valid"));

    EXPECT_FALSE(SceneManager::LoadScene("Broken"));
    EXPECT_TRUE(logs.Contains(LogLevel::Error,
                              "scene Scenes/Broken: not a valid scene file (needs an \"objects\" "
                              "list)"));
    // A scene name may not climb out of the scene folder to reach another kind of file.
    EXPECT_FALSE(SceneManager::LoadScene("../Objects/box"));
    // Gives a switch left pending by a failed request the chance to show itself before the old
    // scene is checked.
    Frames(2);
    EXPECT_NE(FindByName("board"), nullptr);
    EXPECT_EQ(SceneManager::activeSceneName(), "First");
}

TEST_F(SceneTest, ASceneWithOddEntriesLogsEachAndBuildsTheRest) {
    // Bad entries do not fail the load: it returns true and reports them in the log.
    ASSERT_TRUE(SceneManager::LoadScene("Odd"));
    std::vector<std::string> errors;
    for (const LogLine& line : logs.lines())
        if (line.level == LogLevel::Error) errors.push_back(line.text);
    // The whole list is compared, so an extra error or another order fails too.
    EXPECT_EQ(errors, (Lines{"scene Scenes/Odd: \"settings\" 5 is not an object; ignored",
                             "Scenes/Odd: an object entry is not a JSON object",
                             "Scenes/Odd: object 'GameObject': \"name\" [3] is not a string; "
                             "the object is named GameObject"}));
    // The bad value 5 is replaced by an empty object, so callers can look up settings without
    // checking the type first.
    EXPECT_TRUE(SceneManager::activeSceneSettings().is_object());
    EXPECT_TRUE(SceneManager::activeSceneSettings().empty());
    EXPECT_NE(FindByName("GameObject"), nullptr);
    EXPECT_NE(FindByName("menu"), nullptr);
    EXPECT_EQ(CountInJournal("menu.Awake"), 1);
}

TEST_F(SceneTest, ANewerAsyncRequestReplacesOneNotYetDone) {
    auto first = SceneManager::LoadSceneAsync("First");
    auto second = SceneManager::LoadSceneAsync("Second");
    Frame();
    // The replaced request ends as done and failed, so code waiting for it does not wait for ever.
    EXPECT_TRUE(first->isDone());
    EXPECT_TRUE(first->failed());
    EXPECT_TRUE(second->isDone());
    EXPECT_FALSE(second->failed());
    EXPECT_EQ(FindByName("board"), nullptr);
    EXPECT_NE(FindByName("menu"), nullptr);
}

TEST_F(SceneTest, ABehaviourMayLoadASceneFromItsUpdate) {
    ASSERT_TRUE(SceneManager::LoadScene("First"));
    // The order of creation matters: board comes from the scene, then the switcher, then "after",
    // and updates run in that order.
    CreateGameObject("switcher")->AddComponent<SceneSwitcher>("Second");
    CreateGameObject("after")->AddComponent<Probe>("after");
    Frame();
    EXPECT_EQ(CountInJournal("switched to Second from switcher"), 1);
    EXPECT_EQ(CountInJournal("board.Update"), 1) << "listed before the switcher";
    EXPECT_EQ(CountInJournal("after.Update"), 0) << "destroyed by the switch";
    EXPECT_NE(FindByName("menu"), nullptr);
    Journal().clear();
    Frame();
    // Start appears only now, so the new object was not started in the frame of the switch itself.
    EXPECT_EQ(Journal(), (Lines{"menu.Start", "menu.Update", "menu.LateUpdate"}));
}

}  // namespace
}  // namespace engine::testing
