#pragma once

#include <fstream>
#include <string>

#include "engine/api.h"
#include "tests/game/game_fixture.h"
#include "tests/support/temp_folder.h"

namespace game::testing {

/// A headless engine on a content folder of its own, where a test writes small scenes: a camera
/// of the given size with `CameraSizeCtr`, under the names the camera sizes depend on.
class ScreenShapeTest : public GameFixture {
protected:
    ScreenShapeTest() { engine::Resources::SetRoot(folder.path()); }

    /// Writes "Scenes/<name>.scene.json": a main camera of `size`, and `more` objects (JSON, with
    /// a leading comma) after it.
    void WriteScene(const std::string& name, float size, const std::string& more = "") {
        std::filesystem::create_directories(folder / "Scenes");
        std::ofstream(folder / "Scenes" / (name + ".scene.json"))
            << R"({ "settings": {}, "objects": [ { "name": "Main Camera", "tag": "MainCamera",
                  "components": [ { "type": "Camera", "orthographicSize": )"
            << size << R"( }, { "type": "CameraSizeCtr" } ] })" << more << "] }";
    }
    /// Loads a scene written by `WriteScene` on a screen of that size and runs its first frame.
    void Open(const std::string& name, int width, int height) {
        engine::Screen::SetSize(width, height);
        ASSERT_TRUE(engine::SceneManager::LoadScene(name)) << name;
        engine.Step(1.0f / 60);
    }
    static float CameraSize() { return engine::Camera::main()->orthographicSize; }
    /// Changes the screen's size as a window resize does, and runs a frame.
    void Resize(int width, int height) {
        engine::Screen::SetSize(width, height);
        engine.Step(1.0f / 60);
    }

    testing_support::TempFolder folder;
};

}  // namespace game::testing
