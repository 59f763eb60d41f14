#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/api.h"
#include "game/register_components.h"

namespace game::testing {

/// A fresh headless engine with the game's components, reading the game test content, and a
/// capture of every log line.
class GameFixture : public ::testing::Test {
protected:
    GameFixture() {
        RegisterComponents();
        engine::Resources::SetRoot(ZOOPOP_TEST_CONTENT_DIR "/game");
    }
    ~GameFixture() override { engine::Resources::SetRoot(ZOOPOP_CONTENT_DIR); }

    /// Lines of that level containing the text.
    int Count(engine::LogLevel level, const std::string& text) const {
        return static_cast<int>(std::count_if(
            logs.lines().begin(), logs.lines().end(), [&](const engine::LogLine& line) {
                return line.level == level && line.text.find(text) != std::string::npos;
            }));
    }

    /// Objects not destroyed, in the whole world.
    static size_t LivingObjects() {
        size_t n = 0;
        for (auto& o : engine::Engine::current().world().objects()) n += o->alive() ? 1 : 0;
        return n;
    }

    engine::Engine engine;
    engine::LogCapture logs;
};

}  // namespace game::testing
