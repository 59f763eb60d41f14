#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "engine/api.h"
#include "game/foundation/loader.h"
#include "game/levels/game_editor_base.h"
#include "game/register_components.h"

namespace game::testing {

/// A headless engine reading the level test content, with a capture of every log line.
class LevelsFixture : public ::testing::Test {
protected:
    LevelsFixture() {
        RegisterComponents();
        engine::Resources::SetRoot(kRoot);
    }
    ~LevelsFixture() override { engine::Resources::SetRoot(ZOOPOP_CONTENT_DIR); }

    static constexpr const char* kRoot = ZOOPOP_TEST_CONTENT_DIR "/levels";

    /// The catalogue object of the test content, placed in the scene.
    static GameEditorBase* PlaceCatalogue() {
        auto object = Loader::InstantilGameObject("Prefabs/Other/GameEditorBase");
        return object ? object->GetComponent<GameEditorBase>() : nullptr;
    }

    /// A fixture file's whole text.
    static std::string ReadFixture(const std::string& relative) {
        std::ifstream in(std::string(kRoot) + "/" + relative, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    /// Error lines containing the text.
    int Errors(const std::string& text) const {
        int n = 0;
        for (const auto& line : logs.lines())
            n += line.level == engine::LogLevel::Error && line.text.find(text) != std::string::npos;
        return n;
    }
    int ErrorCount() const { return Errors(""); }

    engine::Engine engine;
    engine::LogCapture logs;
};

}  // namespace game::testing
