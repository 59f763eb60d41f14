/*
 * Builds object trees from JSON templates, some loaded from content and some written inline
 * through MakeTemplate, and checks what comes out. Three things are examined after Instantiate:
 * the tree itself, the journal in which components record their callbacks in order, and the
 * captured log lines. The component types used in the JSON must be registered before a template is
 * instantiated, which the fixture's constructor does. Many tests feed in faulty data and expect a
 * log line, with the sound parts of the tree still built.
 */
#include <gtest/gtest.h>

#include "engine_fixture.h"

namespace engine::testing {
namespace {

using Lines = std::vector<std::string>;

// Reads a reference to a child in Awake: it must already point at the built child.
class GripReader : public Behaviour {
public:
    // Ties the JSON key "grip" to the member, which is how a template can fill it.
    static void Fields(FieldList<GripReader>& f) { f("grip", &GripReader::grip); }
    // Writes what it can see at this moment into the journal, so a test can later tell what
    // existed when Awake ran. An unresolved reference is written as "none" instead of being
    // followed.
    void Awake() override {
        Journal().push_back(std::string("reader.Awake grip=") +
                            (grip ? grip->gameObject().name() : "none") +
                            " spare=" + (transform().Find("spare") ? "built" : "missing"));
    }
    Ref<Probe> grip;
};

class Weight : public Behaviour {
public:
    // The calls chain, one key and member each. A key left out of the JSON leaves the member at
    // its initial value, 0 for kg.
    static void Fields(FieldList<Weight>& f) { f("kg", &Weight::kg)("note", &Weight::note); }
    float kg = 0;
    std::string note;
};

// Has no fields, so a test can only ask whether it is present.
class Marker : public Behaviour {};

class TemplateTest : public EngineTest {
protected:
    // The strings are the names that templates give under "type". The fixture is built anew for
    // each test, so the types are registered again for each one.
    TemplateTest() {
        ComponentTypes::Add<GripReader>("GripReader").Base<Behaviour>();
        ComponentTypes::Add<Weight>("Weight").Base<Behaviour>();
        ComponentTypes::Add<Marker>("Marker").Base<Behaviour>();
    }
    // Gives null when the file is absent or broken. Tests that write *Load(...) rely on the file
    // being good; the returned pointer lives to the end of that statement, long enough for
    // Instantiate.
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
    // The template may give its layer by name; the object holds the number that the name stands
    // for.
    EXPECT_EQ(clone->layer(), Layers::NameToLayer("UI"));
    EXPECT_EQ(clone->transform().localPosition(), (Vector3{1, 2, 0}));
    EXPECT_FLOAT_EQ(clone->transform().localEulerZ(), 90);
    EXPECT_EQ(clone->transform().localScale(), (Vector3{2, 2, 1}));
    // The count of 2 includes the inactive child "spare", and Find below reaches it as well.
    ASSERT_EQ(clone->transform().childCount(), 2);
    EXPECT_EQ(clone->transform().GetChild(0)->gameObject().name(), "arm");
    Transform* spare = clone->transform().Find("spare");
    ASSERT_NE(spare, nullptr);
    EXPECT_FALSE(spare->gameObject().activeSelf());
    EXPECT_TRUE(clone->transform().Find("arm")->gameObject().activeInHierarchy());
}

TEST_F(TemplateTest, AwakeRunsOnceTheWholeTreeExistsWithItsReferencesResolved) {
    Instantiate(*Load("Objects/holder"));
    // The whole journal is compared, so order matters: the reader wakes before the grip it points
    // to, yet its reference and the inactive "spare" are already there. No Start is listed,
    // because Start waits for the first frame.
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
    // The position given is in world space even though a parent is passed. With the parent at x 10
    // and scale 2, the local position has to become ((4 - 10) / 2, 6 / 2) = (-3, 3).
    Ref<GameObject> clone =
        Instantiate(*Load("Objects/box"), Vector3{4, 6, 0}, &parent->transform());
    EXPECT_EQ(clone->transform().parent(), &parent->transform());
    EXPECT_NEAR(clone->transform().position().x, 4, 1e-5);
    EXPECT_NEAR(clone->transform().position().y, 6, 1e-5);

    // With no position given, the template's own (1, 1, 0) is used as the local position, which
    // puts this box at (12, 2, 0) in the world.
    Ref<GameObject> plain = Instantiate(*Load("Objects/box"), &parent->transform());
    EXPECT_EQ(plain->transform().localPosition(), (Vector3{1, 1, 0})) << "local to the parent";
}

TEST_F(TemplateTest, AnInstanceUnderAnInactiveParentSleepsUntilItIsActivated) {
    GameObject* parent = CreateGameObject("parent");
    parent->SetActive(false);
    // Being under an inactive parent holds back Awake as well as OnEnable; both run, in that
    // order, inside the later SetActive(true), with no frame needed.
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
    // The merge goes key by key inside "transform": the position changes from the box's (1, 1, 0)
    // while the scale, which is not overridden, survives.
    EXPECT_EQ(inner->localPosition(), (Vector3{4, 0, 0})) << "overridden";
    EXPECT_EQ(inner->localScale(), (Vector3{3, 3, 1})) << "kept: overrides merge";

    Weight* weight = box.GetComponent<Weight>();
    ASSERT_NE(weight, nullptr);
    EXPECT_FLOAT_EQ(weight->kg, 7);
    EXPECT_EQ(weight->note, "heavy");
    // Component overrides are matched by type. A type the box already has is changed in place, and
    // one it lacks, such as Marker, is added.
    EXPECT_EQ(box.GetComponents<Weight>().size(), 1u) << "an override changes, not adds";
    ASSERT_EQ(box.GetComponents<Probe>().size(), 1u);
    EXPECT_EQ(box.GetComponent<Probe>()->label, "inner");
    EXPECT_NE(box.GetComponent<Marker>(), nullptr) << "a new type is added";

    EXPECT_NE(inner->Find("lid"), nullptr);
    // This child comes from the crate, as a plain box has none; overriding children adds to the
    // box's own list.
    EXPECT_NE(inner->Find("sticker"), nullptr);

    // The template itself is left as it was.
    Ref<GameObject> plain = Instantiate(*Load("Objects/box"));
    // Still 5 after the crate's box was given 7, so merging overrides must not write into the
    // shared template.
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
    // The unknown entry leaves no placeholder behind; just the known component is on the object.
    EXPECT_EQ(first->components().size(), 1u);
    EXPECT_EQ(CountInJournal("after.Awake"), 2) << "the rest of the object is built";

    // The count rises from 1 to 2 with the very same template object, so the record of what was
    // already reported belongs to the engine and not to the template.
    Engine next;  // a new engine starts clean and reports it again
    Instantiate(*unknown);
    EXPECT_EQ(logs.Count("unknown component type 'Levitator'"), 2);
}

TEST_F(TemplateTest, AMissingNestedTemplateIsLoggedAndTheRestIsBuilt) {
    Ref<GameObject> orphan = Instantiate(*Load("Objects/orphan"));
    ASSERT_TRUE(orphan);
    EXPECT_TRUE(logs.Contains(LogLevel::Error, "template 'Objects/nowhere' not found"));
    // The missing template leaves no empty object in its place, so "kept" is the only child.
    EXPECT_EQ(orphan->transform().childCount(), 1);
    EXPECT_NE(orphan->transform().Find("kept"), nullptr);
}

// Each of the three self-references is refused where it stands and logs its own line, hence a
// count of 3. None of them is expanded even once, so "frame" is the only child.
TEST_F(TemplateTest, ATemplateNamedInsideItselfIsSkippedOnce) {
    // Expanded to the depth limit, its three copies would make 3^16 objects.
    Ref<GameObject> mirror = Instantiate(*Load("Objects/mirror"));
    ASSERT_TRUE(mirror);
    EXPECT_EQ(logs.Count("Objects/mirror: template 'Objects/mirror' is named inside itself; "
                         "skipped"),
              3);
    EXPECT_EQ(mirror->transform().childCount(), 1);
    EXPECT_NE(mirror->transform().Find("frame"), nullptr);
}

TEST_F(TemplateTest, ABrokenTemplateFileLoadsAsNullWithALogLine) {
    // Neither failure throws: a file that cannot be parsed and a file that does not exist both
    // give null.
    EXPECT_EQ(Load("Objects/broken"), nullptr);
    EXPECT_TRUE(logs.Contains(LogLevel::Error, "template Objects/broken: not a valid JSON object"));
    EXPECT_EQ(Load("Objects/absent"), nullptr);
}

// Each case puts one faulty child before a sound one, so "kept" is built only if the loader
// carries on past the fault. Errors must match exactly and in order, which also catches a fault
// that is reported twice.
TEST_F(TemplateTest, AValueOfTheWrongKindIsLoggedAndTheRestOfTheTreeIsBuilt) {
    struct Case {
        const char* entry;  // the broken child, beside a sound sibling "kept"
        Lines errors;       // every error line, exactly
        const char* built;  // a path that must still exist, or null
        const char* woke;   // a probe label that must have woken, or null
    };
    const std::string at = "Objects/wrong: object ";
    // A few rows show rules that are easy to miss. Layer 9.5 is refused, not cut down to 9. A
    // scale of 1e39 parses as a double but does not fit a float. Position and rotation fail
    // separately, giving two lines. A refused name falls back to "GameObject", and a refused label
    // leaves the Probe with its default "probe", which is why that row expects "probe" to wake.
    const Case cases[] = {
        {R"({"name": 12, "components": [{"type": "Probe", "label": "b"}]})",
         {at + "'GameObject': \"name\" 12 is not a string; the object is named GameObject"},
         "GameObject",
         "b"},
        {R"({"name": "b", "tag": ["Ball"]})",
         {at + "'b': \"tag\" [\"Ball\"] is not a string; ignored"},
         "b",
         nullptr},
        {R"({"name": "b", "layer": 40})",
         {at + "'b': \"layer\" 40 is not a layer number 0..31 or name; ignored"},
         "b",
         nullptr},
        {R"({"name": "b", "layer": 9.5})",
         {at + "'b': \"layer\" 9.5 is not a layer number 0..31 or name; ignored"},
         "b",
         nullptr},
        {R"({"name": "b", "active": "yes", "components": [{"type": "Probe", "label": "b"}]})",
         {at + "'b': \"active\" \"yes\" is not true or false; ignored"},
         "b",
         "b"},
        {R"({"name": "b", "transform": [1, 2, 3]})",
         {at + "'b': \"transform\" [1,2,3] is not an object; ignored"},
         "b",
         nullptr},
        {R"({"name": "b", "transform": {"position": {"x": "left"}, "rotation": "up"}})",
         {at + "'b', field 'position': value {\"x\":\"left\"} does not fit",
          at + "'b', field 'rotation': value \"up\" does not fit"},
         "b",
         nullptr},
        {R"({"name": "b", "transform": {"scale": 1e39}})",
         {at + "'b', field 'scale': value 1e+39 does not fit"},
         "b",
         nullptr},
        {R"({"name": "b", "components": {"type": "Probe"}})",
         {at + "'b': \"components\" {\"type\":\"Probe\"} is not a list; ignored"},
         "b",
         nullptr},
        {R"({"name": "b", "components": [{"type": 5}, {"type": "Probe", "label": "b"}]})",
         {at + "'b': \"type\" 5 is not a component type name; skipped"},
         "b",
         "b"},
        {R"({"name": "b", "components": ["Probe", {"type": "Probe", "label": "b"}]})",
         {at + "'b': a component entry \"Probe\" is not a JSON object; skipped"},
         "b",
         "b"},
        {R"({"name": "b", "components": [{"type": "Probe", "label": {"text": "b"}}]})",
         {at + "'b', field 'label': value {\"text\":\"b\"} does not fit"},
         "b",
         "probe"},
        {R"({"name": "b", "components": [{"type": "Probe", "label": "b", "enabled": "no"}]})",
         {at + "'b': \"enabled\" \"no\" is not true or false; ignored"},
         "b",
         "b"},
        {R"({"name": "b", "children": {"name": "c"}})",
         {at + "'b': \"children\" {\"name\":\"c\"} is not a list; ignored"},
         "b",
         nullptr},
        {R"({"name": "b", "children": [7, {"name": "c"}]})",
         {"Objects/wrong: an object entry is not a JSON object"},
         "b/c",
         nullptr},
        // The nested template's own components are odd; merging the override must not trip.
        {R"({"template": "Objects/odd_parts", "name": "b",
             "components": [{"type": "Probe", "label": "over"}]})",
         {at + "'b': a component entry 5 is not a JSON object; skipped",
          at + "'b': \"type\" 7 is not a component type name; skipped"},
         "b",
         "over"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        // Logs and journal are shared by all cases, so both are emptied first; otherwise the exact
        // comparison and the counts of 1 would include earlier cases.
        logs.Clear();
        Journal().clear();
        Ref<GameObject> root = Instantiate(MakeTemplate(
            std::string(R"({"name": "root", "children": [)") + c.entry +
                R"(, {"name": "kept", "components": [{"type": "Probe", "label": "kept"}]}]})",
            "Objects/wrong"));
        ASSERT_TRUE(root);
        // Only errors are compared, so lines of other levels do not fail a case.
        Lines errors;
        for (const LogLine& line : logs.lines())
            if (line.level == LogLevel::Error) errors.push_back(line.text);
        EXPECT_EQ(errors, c.errors);
        EXPECT_NE(root->transform().Find("kept"), nullptr);
        EXPECT_EQ(CountInJournal("kept.Awake"), 1) << "the sibling after it is whole";
        if (c.built) {
            EXPECT_NE(root->transform().Find(c.built), nullptr) << c.built;
        }
        // The label is part of the journal entry, so this checks both that the component woke once
        // and that it carried the expected label.
        if (c.woke) {
            EXPECT_EQ(CountInJournal(std::string(c.woke) + ".Awake"), 1) << c.woke;
        }
        Destroy(root);
    }
}

TEST_F(TemplateTest, ADeeplyNestedTreeIsCutWithOneLogLine) {
    // The text opens 5000 objects, puts an empty one in the middle and closes them all, far beyond
    // the limit of 256. The tree must be cut without exhausting the stack.
    const int depth = 5000;
    std::string json;
    for (int i = 0; i < depth; ++i) json += R"({"name": "n", "children": [)";
    json += "{}";
    for (int i = 0; i < depth; ++i) json += "]}";
    Ref<GameObject> root = Instantiate(MakeTemplate(json, "Objects/deep"));
    ASSERT_TRUE(root);
    EXPECT_EQ(logs.Count("Objects/deep: objects nested more than 256 deep; the deeper ones are "
                         "skipped"),
              1);
    // The root counts as level 1, so 256 levels means 255 steps down. Each object has at most one
    // child, so following child 0 visits the whole chain.
    int levels = 1;
    for (Transform* t = &root->transform(); t->childCount() > 0; t = t->GetChild(0)) ++levels;
    EXPECT_EQ(levels, 256) << "objects down to the cut are built";
}

TEST_F(TemplateTest, ALayerByUnknownNameIsLoggedAndLeftAtDefault) {
    Ref<GameObject> o = Instantiate(MakeTemplate(R"({"name": "x", "layer": "Nowhere"})"));
    // An unknown name falls back to layer 0 and the object is still built. A plain number such as
    // 9 below is taken directly, without a name lookup.
    EXPECT_EQ(o->layer(), 0);
    EXPECT_TRUE(logs.Contains(LogLevel::Error, "object 'x': unknown layer 'Nowhere'"));
    Ref<GameObject> n = Instantiate(MakeTemplate(R"({"name": "y", "layer": 9})"));
    EXPECT_EQ(n->layer(), 9);
}

TEST_F(TemplateTest, ADisabledBehaviourInATemplateWakesButIsNotEnabled) {
    Ref<GameObject> o =
        Instantiate(MakeTemplate(R"({"name": "x", "components": [{"type": "Probe", "label": "off",
                                                        "enabled": false}]})"));
    // The full journal holds Awake alone: "enabled": false holds back OnEnable, and the frame that
    // follows brings no Update, but Awake depends on the object being active and not on this flag.
    EXPECT_EQ(Journal(), (Lines{"off.Awake"}));
    EXPECT_FALSE(o->GetComponent<Probe>()->enabled());
    Frame();
    EXPECT_EQ(CountInJournal("off.Update"), 0);
}

}  // namespace
}  // namespace engine::testing
