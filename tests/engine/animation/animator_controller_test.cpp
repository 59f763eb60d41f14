/*
 * Checks how the JSON of an animator controller becomes states, clips, parameters and transitions,
 * and what happens when it is malformed. Most of the JSON is written inline and read through one
 * helper; the last test loads a broken file through `Resources`. A controller that cannot be read
 * gives null and exactly one error line, which names the controller and the fault.
 */
#include <gtest/gtest.h>

#include "engine/animation/animation_fixture.h"

namespace engine::testing {
namespace {

class AnimatorControllerTest : public AnimationTest {
protected:
    // Reads the text as if it were an asset at "test/inline". That path is what the log lines of
    // the malformed cases begin with.
    std::shared_ptr<AnimatorController> Read(std::string_view json) {
        return ReadAnimatorController(AssetFile{"test/inline", {}, std::string(json)});
    }
};

// The JSON leaves out what should be filled in: there is no default state, no clip length and no
// path on the curve. Its keys and events are also listed out of time order, so that the sorting
// shows.
TEST_F(AnimatorControllerTest, ReadsStatesClipsAndTheirDefaults) {
    auto c = Read(R"({
        "parameters": [ { "name": "go", "type": "trigger" } ],
        "states": [ { "name": "a", "clip": "walk" }, { "name": "b", "clip": "walk", "loop": false },
                    { "name": "empty", "speed": 3 } ],
        "transitions": [ { "from": "a", "to": "b", "conditions": [ { "ifNot": "go" } ] } ],
        "clips": { "walk": { "loop": true,
            "curves": [ { "property": "localEulerZ", "keys": [ [0.8, 1], [0.2, 0] ] } ],
            "events": [ { "time": 1.5, "message": "Step" }, { "time": 0.1, "message": "Lift" } ] } }
    })");
    // Stops here on null, since every line below reads through the pointer.
    ASSERT_TRUE(c);
    EXPECT_EQ(c->defaultState, 0) << "the first state";
    ASSERT_EQ(c->states.size(), 3u);
    // States "a" and "b" share one looping clip; only "b" sets its own "loop", and that wins for
    // "b" alone.
    EXPECT_TRUE(c->states[0].loop) << "as its clip";
    EXPECT_FALSE(c->states[1].loop) << "the state says otherwise";
    EXPECT_EQ(c->states[2].clip, nullptr);
    EXPECT_EQ(c->states[2].length(), 1) << "an empty state times as one second";
    EXPECT_EQ(c->states[2].speed, 3);
    const AnimationClip& walk = *c->states[0].clip;
    // The last key is at 0.8 s and the last event at 1.5 s, so the later of the two gives the
    // length.
    EXPECT_EQ(walk.length, 1.5f) << "up to its last key or event";
    ASSERT_EQ(walk.bindings.size(), 1u);
    // A curve that names no path gets the empty one, which stands for the animator's own object.
    EXPECT_EQ(walk.bindings[0].path, "");
    EXPECT_EQ(walk.bindings[0].curves[0].keys[0].time, 0.2f) << "keys sorted by time";
    EXPECT_EQ(walk.events[0].message, "Lift") << "events sorted by time";
    ASSERT_EQ(c->transitions.size(), 1u);
    // "ifNot" becomes a condition that expects the parameter to be false.
    EXPECT_FALSE(c->transitions[0].conditions[0].expected);
}

// Each case holds one fault. The whole log line is compared, so the wording and the place it names
// (state, clip, curve, parameter or transition) are fixed by this table; a reader that changes a
// message must change its case too.
TEST_F(AnimatorControllerTest, MalformedControllerIsOneLogLineAndNull) {
    struct Case {
        const char* json;
        const char* fault;  // the log line after "animation controller test/inline: "
    };
    // Curves here mostly have no path, which is why the messages show an empty pair of quotes
    // before the property name. The number 1e39 is valid JSON and fits a double, but the largest
    // float is about 3.4e38, so it must be refused rather than become infinity.
    const Case cases[] = {
        {"[1, 2]", "not a JSON object"},
        {R"({ "states": [] })", "no states"},
        {R"({ "states": [ { "clip": "x" } ] })", "a state needs a \"name\""},
        {R"({ "states": [ { "name": "a", "clip": "nowhere" } ] })", "state 'a': no clip 'nowhere'"},
        {R"({ "states": [ { "name": "a" }, { "name": "a" } ] })", "state 'a' is listed twice"},
        {R"({ "states": [ { "name": "a" } ], "defaultState": "b" })", "no default state 'b'"},
        {R"({ "states": [ { "name": "a", "speed": "fast" } ] })",
         "state 'a': \"speed\" is not a number"},
        {R"({ "states": [ { "name": "a" } ], "transitions": [ { "from": "a", "to": "z" } ] })",
         "transition a -> z: no state 'z'"},
        {R"({ "states": [ { "name": "a" } ],
              "transitions": [ { "from": "a", "to": "a", "conditions": [ { "if": "go" } ] } ] })",
         "transition a -> a: no parameter 'go'"},
        {R"({ "states": [ { "name": "a" } ], "parameters": [ { "name": "p", "type": "int" } ] })",
         "parameter 'p': unknown type 'int'"},
        {R"({ "states": [ { "name": "a", "clip": "c" } ],
              "clips": { "c": { "curves": [ { "property": "colour", "keys": [ [0, 1] ] } ] } } })",
         "clip 'c': unknown property 'colour'"},
        {R"({ "states": [ { "name": "a", "clip": "c" } ],
              "clips": { "c": { "curves": [ { "property": "alpha", "keys": [] } ] } } })",
         "clip 'c' curve '' alpha has no keys"},
        {R"({ "states": [ { "name": "a", "clip": "c" } ],
              "clips": { "c": { "curves": [ { "property": "alpha", "keys": [ [0] ] } ] } } })",
         "clip 'c' curve '' alpha: a key is [time, value]"},
        {R"({ "states": [ { "name": "a", "clip": "c" } ],
              "clips": { "c": { "events": [ { "time": 0.5 } ] } } })",
         "clip 'c' event needs a \"message\""},
        // Values of the wrong kind, or too large for a float.
        {R"({ "states": { "a": {} } })", "states: \"states\" is not a list"},
        {R"({ "states": [ "a" ] })", "a state is not an object"},
        {R"({ "states": [ { "name": 5 } ] })", "a state: \"name\" is not a string"},
        {R"({ "states": [ { "name": "a", "loop": "yes" } ] })",
         "state 'a': \"loop\" is not true or false"},
        {R"({ "states": [ { "name": "a", "speed": 1e39 } ] })",
         "state 'a': \"speed\" is out of range"},
        {R"({ "states": [ { "name": "a" } ], "parameters": { "p": "bool" } })",
         "parameters: \"parameters\" is not a list"},
        {R"({ "states": [ { "name": "a" } ], "clips": [ { "length": 1 } ] })",
         "\"clips\" is not an object of clips by name"},
        {R"({ "states": [ { "name": "a", "clip": "c" } ], "clips": { "c": 5 } })",
         "clip 'c' is not an object"},
        {R"({ "states": [ { "name": "a", "clip": "c" } ],
              "clips": { "c": { "curves": [ { "property": "alpha", "keys": [ [0, 1e39] ] } ] } } })",
         "clip 'c' curve '' alpha: a key's time or value is out of range"},
        {R"({ "states": [ { "name": "a", "clip": "c" } ],
              "clips": { "c": { "curves": [ { "property": "alpha", "keys": [ [-1, 0] ] } ] } } })",
         "clip 'c' curve '' alpha: a key has a negative time"},
        {R"({ "states": [ { "name": "a", "clip": "c" } ],
              "clips": { "c": { "curves": [ { "path": 3, "property": "alpha" } ] } } })",
         "clip 'c': \"path\" is not a string"},
        {R"({ "states": [ { "name": "a", "clip": "c" } ],
              "clips": { "c": { "events": [ { "time": "soon", "message": "Go" } ] } } })",
         "clip 'c': \"time\" is not a number"},
        {R"({ "states": [ { "name": "a" } ],
              "transitions": [ { "from": "a", "to": "a", "conditions": [ { "if": 3 } ] } ] })",
         "transition a -> a: \"if\" is not a string"},
        {R"({ "states": [ { "name": "a" } ], "transitions": [ { "from": "a", "to": "a",
              "conditions": { "if": "go" } } ] })",
         "transition a -> a: \"conditions\" is not a list"},
    };
    for (const Case& c : cases) {
        // On a failure this prints the JSON of the case, which the check itself would not show.
        SCOPED_TRACE(c.json);
        // Without this the lines of earlier cases would still be there, and the count of one would
        // fail from the second case on.
        logs.Clear();
        EXPECT_FALSE(Read(c.json));
        // Must stop the test when it fails, because the next checks index the first line. That
        // also ends the loop, so the cases after a wrong count are not tried.
        ASSERT_EQ(logs.lines().size(), 1u);
        EXPECT_EQ(logs.lines()[0].level, LogLevel::Error);
        EXPECT_EQ(logs.lines()[0].text,
                  std::string("animation controller test/inline: ") + c.fault);
    }
}

// Here the text is not JSON at all, and the log line carries the path given to `Load` instead of
// the inline one.
TEST_F(AnimatorControllerTest, BrokenFileLoadsAsNullNamingItsPath) {
    EXPECT_FALSE(Resources::Load<AnimatorController>("broken"));
    ASSERT_EQ(logs.lines().size(), 1u);
    EXPECT_EQ(logs.lines()[0].text, "animation controller broken: not valid JSON");
    // The kind name under which controllers are known to `Resources` differs from the C++ class
    // name.
    EXPECT_EQ(Resources::KindName<AnimatorController>(), "RuntimeAnimatorController");
}

}  // namespace
}  // namespace engine::testing
