#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <ostream>
#include <string>

#include "engine/api.h"
#include "engine/render/camera.h"
#include "engine/render/painter.h"
#include "engine/render/render_system.h"
#include "engine/render/screen.h"
#include "engine/render/sprite_renderer.h"

namespace engine::testing {

inline bool NearWithin(Color a, Color b, float tolerance) {
    return std::fabs(a.r - b.r) <= tolerance && std::fabs(a.g - b.g) <= tolerance &&
           std::fabs(a.b - b.b) <= tolerance && std::fabs(a.a - b.a) <= tolerance;
}
inline bool Near(Color a, Color b) {
    return NearWithin(a, b, 0.02f);
}

inline constexpr Color kRed{1, 0, 0, 1};
inline constexpr Color kGreen{0, 1, 0, 1};
inline constexpr Color kBlue{0, 0, 1, 1};
inline constexpr Color kBackground{0.2f, 0.2f, 0.2f, 1};

/// An off-screen engine of 200 × 200 pixels with a main camera of orthographic size 1 at the
/// origin: one world unit is 100 pixels, and world (0, 0) is pixel (100, 100).
class RenderTest : public ::testing::Test {
protected:
    explicit RenderTest(int width = 200, int height = 200) {
        render().SetBackend(MakeOffscreenBackend(width, height));
        Resources::SetRoot(ZOOPOP_TEST_CONTENT_DIR "/engine/render");
        GameObject* eye = CreateGameObject("Main Camera");
        eye->setTag("MainCamera");
        camera = eye->AddComponent<Camera>();
        camera->orthographicSize = 1;
        camera->backgroundColor = kBackground;
    }
    ~RenderTest() override { Resources::SetRoot(ZOOPOP_CONTENT_DIR); }

    RenderSystem& render() { return *engine.GetSystem<RenderSystem>(); }

    /// A sprite from the fixtures at a world position.
    SpriteRenderer* AddSprite(const std::string& path, Vector3 position,
                              Color color = Color::white(), int order = 0) {
        GameObject* o = CreateGameObject(path);
        o->transform().setPosition(position);
        auto* r = o->AddComponent<SpriteRenderer>();
        r->sprite = Resources::Load<Sprite>(path);
        r->color = color;
        r->sortingOrder = order;
        return r;
    }

    /// The colour at a pixel (top-left origin) of the last frame.
    Color Pixel(int x, int y) {
        auto c = render().ReadPixel(x, y);
        return c ? *c : Color{-1, -1, -1, -1};
    }

    void Frame() { engine.Step(1.0f / 60); }

    Engine engine;
    LogCapture logs;
    Camera* camera = nullptr;
};

}  // namespace engine::testing

namespace engine {
inline void PrintTo(const Color& c, std::ostream* os) {
    *os << "rgba(" << c.r << ", " << c.g << ", " << c.b << ", " << c.a << ")";
}
}  // namespace engine
