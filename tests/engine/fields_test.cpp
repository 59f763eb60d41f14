/*
 * Checks how the values in a component's JSON reach its C++ fields. Each type lists its fields by
 * name in a static Fields function, the fixture registers the types, and Build instantiates a
 * small object tree whose root carries the component under test. The tests then compare the fields
 * and the captured log. A good value must log nothing, while a bad one must log an error, leave
 * the default in place and still let the object be built.
 */
#include <gtest/gtest.h>

#include <climits>

#include "engine_fixture.h"

namespace engine::testing {
namespace {

enum class Mood { Calm, Angry, Sleepy };

// Matches exact, case-sensitive names. Each hit assigns and then yields true through the comma
// operator; an unknown name returns false and leaves out as it was.
bool FromName(std::string_view name, Mood& out) {
    if (name == "Calm") return out = Mood::Calm, true;
    if (name == "Angry") return out = Mood::Angry, true;
    if (name == "Sleepy") return out = Mood::Sleepy, true;
    return false;
}

// Not a component, only a struct with a Fields list of its own, which lets it be read from a
// nested JSON object.
struct Range {
    static void Fields(FieldList<Range>& f) { f("min", &Range::min)("max", &Range::max); }
    float min = 0, max = 0;
};

// One field of every kind content can set.
class Everything : public Behaviour {
public:
    static void Fields(FieldList<Everything>& f) {
        f("speed", &Everything::speed)("count", &Everything::count)("flag", &Everything::flag);
        f("title", &Everything::title)("mood", &Everything::mood)("offset", &Everything::offset);
        f("flat", &Everything::flat)("tint", &Everything::tint)("note", &Everything::note);
        f("target", &Everything::target)("probe", &Everything::probe);
        f("points", &Everything::points)("numbers", &Everything::numbers);
        f("range", &Everything::range);
    }
    // Many defaults here differ from zero, such as -1 and 9, so a test can tell a field that kept
    // its default from one that was cleared.
    float speed = -1;
    int count = -1;
    bool flag = false;
    std::string title = "untitled";
    Mood mood = Mood::Calm;
    Vector3 offset{9, 9, 9};
    Vector2 flat{9, 9};
    Color tint = Color::white();
    std::shared_ptr<TextAsset> note;
    Ref<GameObject> target;
    Ref<Probe> probe;
    std::vector<Ref<Transform>> points;
    std::vector<int> numbers;
    Range range;
};

class Rotator : public Everything {
public:
    // Lists only its own field. The inherited ones are found through the base named at
    // registration, so leaving out Base<Everything> there would lose them.
    static void Fields(FieldList<Rotator>& f) { f("turn", &Rotator::turn); }
    float turn = 0;
};

class FieldsTest : public EngineTest {
protected:
    FieldsTest() {
        // Registered anew for each test, because component types belong to the engine and every
        // test has a fresh one.
        ComponentTypes::Add<Everything>("Everything").Base<Behaviour>();
        ComponentTypes::Add<Rotator>("Rotator").Base<Everything>();
    }

    // Builds a holder with the component's JSON, and children a, b (with a Probe) and c/d.
    Everything* Build(const std::string& component) {
        std::string json = R"({"name": "holder", "components": [)" + component + R"(],
            "children": [{"name": "a"}, {"name": "b", "components": [{"type": "Probe"}]},
                         {"name": "c", "children": [{"name": "d"}]}]})";
        // The path given here is the source name that the error lines must mention. The instance
        // is kept in the fixture so that tests can look up its children and destroy it.
        instance = Instantiate(MakeTemplate(json, "test/fields"));
        return instance ? instance->GetComponent<Everything>() : nullptr;
    }
    Ref<GameObject> instance;
};

TEST_F(FieldsTest, EveryKindOfFieldIsReadFromContent) {
    Everything* e = Build(R"({"type": "Everything", "speed": 2.5, "count": 7, "flag": true,
        "title": "Zoo", "mood": "Angry", "offset": [1, 2, 3], "flat": [4, 5], "tint": "#FF8000",
        "note": "text/hello", "target": "c/d", "probe": "b", "points": ["a", "c/d", "."],
        "numbers": [3, 1, 2], "range": {"min": 0.5, "max": 1.5}})");
    ASSERT_NE(e, nullptr);
    EXPECT_FLOAT_EQ(e->speed, 2.5f);
    EXPECT_EQ(e->count, 7);
    EXPECT_TRUE(e->flag);
    EXPECT_EQ(e->title, "Zoo");
    EXPECT_EQ(e->mood, Mood::Angry);
    EXPECT_EQ(e->offset, (Vector3{1, 2, 3}));
    EXPECT_EQ(e->flat, (Vector2{4, 5}));
    // The hex digits 80 are 128, hence 128 / 255 for green; with only six digits the alpha is 1.
    EXPECT_EQ(e->tint, (Color{1, 128 / 255.0f, 0, 1}));
    ASSERT_TRUE(e->note);
    EXPECT_EQ(e->note->text, "Hello, zoo!\n");
    EXPECT_EQ(e->target.get(), &instance->transform().Find("c/d")->gameObject());
    // The content names an object, but the field holds a component, so the reader has to fetch the
    // Probe from the object at that path.
    EXPECT_EQ(e->probe.get(), instance->transform().Find("b")->gameObject().GetComponent<Probe>());
    ASSERT_EQ(e->points.size(), 3u);
    EXPECT_EQ(e->points[0].get(), instance->transform().Find("a"));
    EXPECT_EQ(e->points[1].get(), instance->transform().Find("c/d"));
    EXPECT_EQ(e->points[2].get(), &instance->transform()) << "'.' is the object itself";
    EXPECT_EQ(e->numbers, (std::vector<int>{3, 1, 2}));
    EXPECT_FLOAT_EQ(e->range.min, 0.5f);
    EXPECT_FLOAT_EQ(e->range.max, 1.5f);
    EXPECT_TRUE(logs.lines().empty());
}

TEST_F(FieldsTest, AlternativeSpellingsOfTheSameValue) {
    struct Case {
        const char* json;
        void (*check)(const Everything&);
    };
    const Case cases[] = {
        {R"("mood": 2)", [](const Everything& e) { EXPECT_EQ(e.mood, Mood::Sleepy); }},
        {R"("tint": [0, 0.5, 1, 0.25])",
         [](const Everything& e) {
             EXPECT_EQ(e.tint, (Color{0, 0.5f, 1, 0.25f}));
         }},
        {R"("tint": [255, 0, 51])",
         [](const Everything& e) {
             // Compare the case above it, where [0, 0.5, 1, 0.25] is taken as it stands: here the
             // numbers are scaled down from 255, so 51 becomes 51 / 255 = 0.2. The alpha left out
             // becomes 1.
             EXPECT_EQ(e.tint, (Color{1, 0, 0.2f, 1}));
         }},
        {R"("tint": "#00FF0080")",
         [](const Everything& e) {
             EXPECT_EQ(e.tint, (Color{0, 1, 0, 128 / 255.0f}));
         }},
        {R"("offset": [1, 2])",
         [](const Everything& e) {
             // The component left out becomes 0 and does not keep the 9 of the default. The object
             // form below follows the same rule for its missing y.
             EXPECT_EQ(e.offset, (Vector3{1, 2, 0}));
         }},
        {R"("offset": {"x": 4, "z": 6})",
         [](const Everything& e) {
             EXPECT_EQ(e.offset, (Vector3{4, 0, 6}));
         }},
        {R"("flag": 1)", [](const Everything& e) { EXPECT_TRUE(e.flag); }},
        {R"("title": 12)", [](const Everything& e) { EXPECT_EQ(e.title, "12"); }},
        {R"("target": null)", [](const Everything& e) { EXPECT_FALSE(e.target); }},
        {R"("note": null)", [](const Everything& e) { EXPECT_FALSE(e.note); }},
        {R"("count": 2.9)", [](const Everything& e) { EXPECT_EQ(e.count, 2); }},
        {R"("count": -2147483648)", [](const Everything& e) { EXPECT_EQ(e.count, INT_MIN); }},
        {R"("speed": 3e38)", [](const Everything& e) { EXPECT_FLOAT_EQ(e.speed, 3e38f); }},
    };
    for (const Case& c : cases) {
        Everything* e = Build(std::string(R"({"type": "Everything", )") + c.json + "}");
        ASSERT_NE(e, nullptr) << c.json;
        SCOPED_TRACE(c.json);
        c.check(*e);
        // These conversions are accepted in silence, even the one that cuts 2.9 down to 2.
        EXPECT_TRUE(logs.lines().empty());
        Destroy(instance);
    }
}

TEST_F(FieldsTest, AValueThatDoesNotFitIsLoggedAndTheDefaultKept) {
    struct Case {
        const char* json;
        const char* log;
    };
    // Each text need only be part of a log line. The large numbers sit just past a limit: 1e39 is
    // above the largest float, about 3.4e38, and 2147483648 is INT_MAX + 1. The mood 4294967296 is
    // 2^32, which would wrap to 0, the value of Calm; as Calm is also the default, only the log
    // line shows that it was refused.
    const Case cases[] = {
        {R"("speed": "fast")", R"(field 'speed': value "fast" does not fit)"},
        {R"("flag": "yes")", R"(field 'flag': value "yes" does not fit)"},
        {R"("mood": "Grumpy")", R"(field 'mood': value "Grumpy" does not fit)"},
        {R"("offset": [1, "x", 3])", "field 'offset': value [1,\"x\",3] does not fit"},
        {R"("offset": 5)", "field 'offset': value 5 does not fit"},
        {R"("tint": "#GG0000")", "field 'tint'"},
        {R"("tint": "red")", "field 'tint'"},
        {R"("numbers": 4)", "field 'numbers': value 4 does not fit"},
        {R"("target": 3)", "field 'target': value 3 does not fit"},
        {R"("range": [1, 2])", "field 'range'"},
        {R"("note": "text/nothing")", "field 'note': asset 'text/nothing' not found"},
        {R"("note": "../secret")", "Resources: refused unsafe path '../secret'"},
        {R"("target": "nowhere")", "field 'target': no object at 'nowhere'"},
        {R"("probe": "a")", "field 'probe': object 'a' has no such component"},
        // Numbers too large for the field.
        {R"("speed": 1e39)", "field 'speed': value 1e+39 does not fit"},
        {R"("count": 2147483648)", "field 'count': value 2147483648 does not fit"},
        {R"("count": -3e9)", "field 'count': value -3000000000.0 does not fit"},
        {R"("count": 18446744073709551615)",
         "field 'count': value 18446744073709551615 does not fit"},
        {R"("mood": 4294967296)", "field 'mood': value 4294967296 does not fit"},
        {R"("offset": [1e39, 0, 0])", "field 'offset': value [1e+39,0,0] does not fit"},
        {R"("offset": {"x": "left"})", "field 'offset': value {\"x\":\"left\"} does not fit"},
        {R"("tint": {"r": "full"})", "field 'tint': value {\"r\":\"full\"} does not fit"},
        {R"("tint": [1e39, 0, 0])", "field 'tint': value [1e+39,0,0] does not fit"},
        // A long value is cut short in the log line.
        {R"("numbers": "abcdefghijabcdefghijabcdefghijabcdefghijabcdefghijabcdefghijabcdefghijabcdefghijabcdefghij")",
         "field 'numbers': value "
         "\"abcdefghijabcdefghijabcdefghijabcdefghijabcdefghijabcdefghijabcdefghijabcdef... "
         "does not fit"},
    };
    for (const Case& c : cases) {
        // Cleared for each case, since the lines of an earlier one would also contain
        // "test/fields" and could satisfy the checks below.
        logs.Clear();
        Everything* e = Build(std::string(R"({"type": "Everything", )") + c.json + "}");
        ASSERT_NE(e, nullptr) << c.json << ": never fatal";
        SCOPED_TRACE(c.json);
        EXPECT_TRUE(logs.Contains(LogLevel::Error, c.log));
        EXPECT_TRUE(logs.Contains(LogLevel::Error, "test/fields")) << "the source is named";
        // The same defaults are checked after every case, so a bad value may disturb neither its
        // own field nor the others listed here.
        EXPECT_FLOAT_EQ(e->speed, -1);
        EXPECT_EQ(e->count, -1);
        EXPECT_FALSE(e->flag);
        EXPECT_EQ(e->mood, Mood::Calm);
        // A vector is taken whole or not at all: [1, "x", 3] has two good numbers, yet none of
        // them may reach the field.
        EXPECT_EQ(e->offset, (Vector3{9, 9, 9}));
        EXPECT_EQ(e->tint, Color::white());
        EXPECT_TRUE(e->numbers.empty());
        EXPECT_FALSE(e->target);
        EXPECT_FALSE(e->probe);
        EXPECT_FALSE(e->note);
        Destroy(instance);
    }
}

TEST_F(FieldsTest, ASubclassReadsItsBasesFieldsToo) {
    Build(R"({"type": "Rotator", "speed": 3, "turn": 45, "target": "a"})");
    // Fetched by its own type, as Build returns an Everything pointer and turn is declared only in
    // Rotator.
    auto* r = instance->GetComponent<Rotator>();
    ASSERT_NE(r, nullptr);
    EXPECT_FLOAT_EQ(r->speed, 3);
    EXPECT_FLOAT_EQ(r->turn, 45);
    EXPECT_EQ(r->target.get(), &instance->transform().Find("a")->gameObject());
}

TEST_F(FieldsTest, AReferenceMayNameAnObjectByItsPathFromTheInstanceRoot) {
    // The component sits on a child; "c/d" is not below it but below the instance root.
    instance = Instantiate(MakeTemplate(R"({"name": "holder", "children": [
        {"name": "a", "components": [{"type": "Everything", "target": "c/d"}]},
        {"name": "c", "children": [{"name": "d"}]}]})"));
    auto* e = instance->transform().Find("a")->gameObject().GetComponent<Everything>();
    ASSERT_NE(e, nullptr);
    // Build cannot cover this: it puts the component on the root, where a path from the component
    // and a path from the root lead to the same object.
    EXPECT_EQ(e->target.get(), &instance->transform().Find("c/d")->gameObject());
}

}  // namespace
}  // namespace engine::testing
