#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/engine_fixture.h"
#include "engine/render/tint.h"

namespace engine::testing {

/// Records the animation events it hears, with the frame they came in.
class Listener : public Behaviour {
public:
    struct Heard {
        std::string message;
        int64_t frame;
        bool operator==(const Heard&) const = default;
    };

    void Hear(std::string message) {
        heard.push_back({message, Time::frameCount()});
        if (onHear) onHear(message);
    }
    std::vector<int64_t> FramesOf(std::string_view message) const {
        std::vector<int64_t> frames;
        for (auto& h : heard)
            if (h.message == message) frames.push_back(h.frame);
        return frames;
    }

    std::vector<Heard> heard;
    std::function<void(const std::string&)> onHear;
};

inline void PrintTo(const Listener::Heard& h, std::ostream* os) {
    *os << h.message << "@" << h.frame;
}

/// A drawn thing with only a colour, until the renderer brings its own.
class FakeTint : public Component, public Tint {
public:
    Color tint() const override { return color; }
    void setTint(Color c) override { color = c; }
    Color color{0.2f, 0.4f, 0.6f, 1.0f};
};

/// A fresh engine reading the animation fixtures.
class AnimationTest : public EngineTest {
protected:
    AnimationTest() {
        auto listener = ComponentTypes::Add<Listener>("AnimationListener").Base<Behaviour>();
        for (const char* message : {"Halfway", "Closed", "Lap"})
            listener.Message(message, [m = std::string(message)](Listener& l) { l.Hear(m); });
        Resources::SetRoot(ZOOPOP_TEST_CONTENT_DIR "/engine/animation");
    }

    /// An object with an animator on the controller at `path` and a listener for its events.
    Animator* MakeAnimator(std::string_view path, std::string name = "animated") {
        GameObject* object = CreateGameObject(std::move(name));
        listener = object->AddComponent<Listener>();
        Animator* animator = object->AddComponent<Animator>();
        animator->controller = Resources::Load<AnimatorController>(path);
        EXPECT_TRUE(animator->controller) << path;
        return animator;
    }

    static float X(const Animator& a) { return a.transform().localPosition().x; }

    Listener* listener = nullptr;
};

}  // namespace engine::testing
