#pragma once

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/api.h"

namespace engine {

// Readable values in failure messages.
inline void PrintTo(const Vector3& v, std::ostream* os) {
    *os << "(" << v.x << ", " << v.y << ", " << v.z << ")";
}
inline void PrintTo(const Color& c, std::ostream* os) {
    *os << "rgba(" << c.r << ", " << c.g << ", " << c.b << ", " << c.a << ")";
}

}  // namespace engine

namespace engine::testing {

/// Hook calls in the order they happened, each as "label.Hook".
inline std::vector<std::string>& Journal() {
    static std::vector<std::string> journal;
    return journal;
}

/// A behaviour that writes every hook it gets to the journal under its label.
class Probe : public Behaviour {
public:
    Probe() = default;
    explicit Probe(std::string label) : label(std::move(label)) {}

    static void Fields(FieldList<Probe>& f) { f("label", &Probe::label); }

    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override { Note("Update"); }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    void OnApplicationPause(bool paused) override {
        Note(paused ? "OnApplicationPause(true)" : "OnApplicationPause(false)");
    }
    void OnApplicationQuit() override { Note("OnApplicationQuit"); }

    void Note(std::string_view what) { Journal().push_back(label + "." + std::string(what)); }

    std::string label = "probe";
};

/// A fresh headless engine reading the engine test content, with every log line captured.
class EngineTest : public ::testing::Test {
protected:
    EngineTest() {
        Journal().clear();
        ComponentTypes::Add<Probe>("Probe").Base<Behaviour>();
        Resources::SetRoot(ZOOPOP_TEST_CONTENT_DIR "/engine");
    }
    ~EngineTest() override { Resources::SetRoot(ZOOPOP_CONTENT_DIR); }

    /// The journal lines of one label, or of one hook (".Update"), in order.
    static std::vector<std::string> JournalWith(std::string_view part) {
        std::vector<std::string> out;
        for (auto& line : Journal())
            if (line.find(part) != std::string::npos) out.push_back(line);
        return out;
    }
    static int CountInJournal(std::string_view line) {
        int n = 0;
        for (auto& l : Journal()) n += l == line ? 1 : 0;
        return n;
    }

    /// A template made from JSON text, as if it had been read from `path`.
    static Template MakeTemplate(std::string_view json, std::string path = "test/inline") {
        return Template{std::move(path), nlohmann::json::parse(json)};
    }

    void Frame(float dt = 1.0f / 60.0f) { engine.Step(dt); }
    void Frames(int n, float dt = 1.0f / 60.0f) { engine.Run(n, dt); }

    Engine engine;
    LogCapture logs;
};

}  // namespace engine::testing
