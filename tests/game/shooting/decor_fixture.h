#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/api.h"
#include "game/foundation/sound_manager.h"
#include "game/game_fixture.h"

namespace game::testing {

/// A sound player that only notes what it is asked to play, by channel.
class HeardSounds : public SoundManager {
public:
    void Start() override {}
    void PlayPlayerSound(const std::string& soundName) override { player.push_back(soundName); }
    void PlayOtherSound(const std::string& soundName) override { other.push_back(soundName); }
    using SoundManager::PlayOtherSound;

    std::vector<std::string> player, other;
};

/// A headless engine on the real content, for the decorations' templates.
class DecorFixture : public GameFixture {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    DecorFixture() { engine::Resources::SetRoot(ZOOPOP_CONTENT_DIR); }

    /// An instance of the template at `path`; fails the test when there is none.
    engine::Ref<engine::GameObject> Spawn(const std::string& path, engine::Vector3 at) {
        auto original = engine::Resources::Load<engine::Template>(path);
        EXPECT_TRUE(original) << path;
        if (!original) return nullptr;
        return engine::Instantiate(*original, at);
    }
    void Seconds(float seconds) {
        for (float t = 0; t < seconds - 1e-5f; t += kFrame) engine.Step(kFrame);
    }
};

}  // namespace game::testing
