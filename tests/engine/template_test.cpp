#include <gtest/gtest.h>

#include "engine_fixture.h"

namespace engine::testing {
namespace {

using Lines = std::vector<std::string>;

// Reads a reference to a child in Awake: it must already point at the built child.
class GripReader : public Behaviour {
public:
    static void Fields(FieldList<GripReader>& f) { f("grip", &GripReader::grip); }
    void Awake() override {
        Journal().push_back(std::string("reader.Awake grip=") +
                            (grip ? grip->gameObject().name() : "none") +
                            " spare=" + (transform().Find("spare") ? "built" : "missing"));
    }
    Ref<Probe> grip;
};

class Weight : public Behaviour {
public:
    static void Fields(FieldList<Weight>& f) { f("kg", &Weight::kg)("note", &Weight::note); }
    float kg = 0;
    std::string note;
};

class Marker : public Behaviour {};

class TemplateTest : public EngineTest {
protected:
    TemplateTest() {
        ComponentTypes::Add<GripReader>("GripReader").Base<Behaviour>();
        ComponentTypes::Add<Weight>("Weight").Base<Behaviour>();
        ComponentTypes::Add<Marker>("Marker").Base<Behaviour>();
    }
    static std::shared_ptr<Template> Load(std::string_view path) {
        return Resources::Load<Template>(path);
    }
};

TEST_F(TemplateTest, AnInstanceIsNamedCloneAndTakesTheTemplatesSettings) {
    auto holder = Load("Objects/holder");
    ASSERT_TRUE(holder);
    Ref<GameObject> clone = Instantiate(*holder);
    ASSERT_TRUE(clone);
    EXPECT_EQ(clone->name(), "holder(Clone)");
    EXPECT_EQ(clone->tag(), "Holder");
    EXPECT_EQ(clone->layer(), Layers::NameToLayer("UI"));
    EXPECT_EQ(clone->transform().localPosition(), (Vector3{1, 2, 0}));
    EXPECT_FLOAT_EQ(clone->transform().localEulerZ(), 90);
    EXPECT_EQ(clone->transform().localScale(), (Vector3{2, 2, 1}));
    ASSERT_EQ(clone->transform().childCount(), 2);
    EXPECT_EQ(clone->transform().GetChild(0)->gameObject().name(), "arm");
    Transform* spare = clone->transform().Find("spare");
    ASSERT_NE(spare, nullptr);
    EXPECT_FALSE(spare->gameObject().activeSelf());
    EXPECT_TRUE(clone->transform().Find("arm")->gameObject().activeInHierarchy());
}

TEST_F(TemplateTest, AwakeRunsOnceTheWholeTreeExistsWithItsReferencesResolved) {
    Instantiate(*Load("Objects/holder"));
    EXPECT_EQ(Journal(),
              (Lines{"reader.Awake grip=grip spare=built", "grip.Awake", "grip.OnEnable"}))
        << "the inactive child waits, the others wake after the tree is complete";
    Frame();
    EXPECT_EQ(CountInJournal("grip.Start"), 1);
    EXPECT_EQ(CountInJournal("spare.Awake"), 0);
}

TEST_F(TemplateTest, AnInstanceGoesUnderItsParentAtTheWorldPositionAsked) {
    GameObject* parent = CreateGameObject("parent");
    parent->transform().setPosition({10, 0, 0});
    parent->transform().setLocalScale({2, 2, 1});
    Ref<GameObject> clone =
        Instantiate(*Load("Objects/box"), Vector3{4, 6, 0}, &parent->transform());
    EXPECT_EQ(clone->transform().parent(), &parent->transform());
    EXPECT_NEAR(clone->transform().position().x, 4, 1e-5);
    EXPECT_NEAR(clone->transform().position().y, 6, 1e-5);

    Ref<GameObject> plain = Instantiate(*Load("Objects/box"), &parent->transform());
    EXPECT_EQ(plain->transform().localPosition(), (Vector3{1, 1, 0})) << "local to the parent";
}

TEST_F(TemplateTest, AnInstanceUnderAnInactiveParentSleepsUntilItIsActivated) {
    GameObject* parent = CreateGameObject("parent");
    parent->SetActive(false);
    Ref<GameObject> box = Instantiate(*Load("Objects/box"), &parent->transform());
    EXPECT_FALSE(box->activeInHierarchy());
    EXPECT_TRUE(Journal().empty());
    parent->SetActive(true);
    EXPECT_EQ(Journal(), (Lines{"box.Awake", "box.OnEnable"}));
}

TEST_F(TemplateTest, ANestedTemplateInstanceTakesItsOverrides) {
    Ref<GameObject> crate = Instantiate(*Load("Objects/crate"));
    ASSERT_TRUE(crate);
    Transform* inner = crate->transform().Find("inner");
    ASSERT_NE(inner, nullptr) << "the override renames the nested instance";
    GameObject& box = inner->gameObject();
    EXPECT_EQ(box.tag(), "Box") << "kept from the template";
    EXPECT_EQ(inner->localPosition(), (Vector3{4, 0, 0})) << "overridden";
    EXPECT_EQ(inner->localScale(), (Vector3{3, 3, 1})) << "kept: overrides merge";

    Weight* weight = box.GetComponent<Weight>();
    ASSERT_NE(weight, nullptr);
    EXPECT_FLOAT_EQ(weight->kg, 7);
    EXPECT_EQ(weight->note, "heavy");
    EXPECT_EQ(box.GetComponents<Weight>().size(), 1u) << "an override changes, not adds";
    ASSERT_EQ(box.GetComponents<Probe>().size(), 1u);
    EXPECT_EQ(box.GetComponent<Probe>()->label, "inner");
    EXPECT_NE(box.GetComponent<Marker>(), nullptr) << "a new type is added";

    EXPECT_NE(inner->Find("lid"), nullptr);
    EXPECT_NE(inner->Find("sticker"), nullptr);

    // The template itself is left as it was.
    Ref<GameObject> plain = Instantiate(*Load("Objects/box"));
    EXPECT_FLOAT_EQ(plain->GetComponent<Weight>()->kg, 5);
    EXPECT_EQ(plain->transform().Find("sticker"), nullptr);
}

TEST_F(TemplateTest, AnUnknownComponentTypeIsLoggedOnceAndSkipped) {
    auto unknown = Load("Objects/unknown");
    Ref<GameObject> first = Instantiate(*unknown);
    Ref<GameObject> second = Instantiate(*unknown);
    ASSERT_TRUE(first);
    ASSERT_TRUE(second);
    EXPECT_EQ(logs.Count("Objects/unknown: unknown component type 'Levitator' on object "
                         "'unknown'; skipped"),
              1);
    EXPECT_EQ(first->components().size(), 1u);
    EXPECT_EQ(CountInJournal("after.Awake"), 2) << "the rest of the object is built";

    Engine next;  // a new engine starts clean and reports it again
    Instantiate(*unknown);
    EXPECT_EQ(logs.Count("unknown component type 'Levitator'"), 2);
}

TEST_F(TemplateTest, AMissingNestedTemplateIsLoggedAndTheRestIsBuilt) {
    Ref<GameObject> orphan = Instantiate(*Load("Objects/orphan"));
    ASSERT_TRUE(orphan);
    EXPECT_TRUE(logs.Contains(LogLevel::Error, "template 'Objects/nowhere' not found"));
    EXPECT_EQ(orphan->transform().childCount(), 1);
    EXPECT_NE(orphan->transform().Find("kept"), nullptr);
}

TEST_F(TemplateTest, ABrokenTemplateFileLoadsAsNullWithALogLine) {
    EXPECT_EQ(Load("Objects/broken"), nullptr);
    EXPECT_TRUE(logs.Contains(LogLevel::Error, "template Objects/broken: not a valid JSON object"));
    EXPECT_EQ(Load("Objects/absent"), nullptr);
}

TEST_F(TemplateTest, ALayerByUnknownNameIsLoggedAndLeftAtDefault) {
    Ref<GameObject> o = Instantiate(MakeTemplate(R"({"name": "x", "layer": "Nowhere"})"));
    EXPECT_EQ(o->layer(), 0);
    EXPECT_TRUE(logs.Contains(LogLevel::Error, "object 'x': unknown layer 'Nowhere'"));
    Ref<GameObject> n = Instantiate(MakeTemplate(R"({"name": "y", "layer": 9})"));
    EXPECT_EQ(n->layer(), 9);
}

TEST_F(TemplateTest, ADisabledBehaviourInATemplateWakesButIsNotEnabled) {
    Ref<GameObject> o =
        Instantiate(MakeTemplate(R"({"name": "x", "components": [{"type": "Probe", "label": "off",
                                                        "enabled": false}]})"));
    EXPECT_EQ(Journal(), (Lines{"off.Awake"}));
    EXPECT_FALSE(o->GetComponent<Probe>()->enabled());
    Frame();
    EXPECT_EQ(CountInJournal("off.Update"), 0);
}

}  // namespace
}  // namespace engine::testing
