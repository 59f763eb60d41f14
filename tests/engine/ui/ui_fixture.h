#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "engine/api.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/render/painter.h"
#include "engine/render/screen.h"
#include "engine/ui/ui.h"
#include "tests/engine/engine_fixture.h"

namespace engine::testing {

/// A painter that keeps every call, in order. Text is measured as half the font size per
/// character and the font size high, so layouts have exact numbers.
class RecordingPainter : public Painter {
public:
    struct Call {
        enum Kind { Triangles, Text, Clip, ClearClip };
        Kind kind = Triangles;
        const Sprite* sprite = nullptr;
        std::vector<Vertex> vertices;
        std::vector<int> indices;
        std::string text;
        TextStyle style;
        Vector2 at;
        Rect clip;
        /// The bounding box of the triangles.
        Rect Bounds() const {
            float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
            for (auto& v : vertices) {
                x0 = std::min(x0, v.position.x), x1 = std::max(x1, v.position.x);
                y0 = std::min(y0, v.position.y), y1 = std::max(y1, v.position.y);
            }
            return {x0, y0, x1 - x0, y1 - y0};
        }
    };

    Vector2 size() const override {
        return {static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
    }
    void DrawTriangles(const Sprite* sprite, Vector2, std::span<const Vertex> vertices,
                       std::span<const int> indices) override {
        Call c;
        c.kind = Call::Triangles;
        c.sprite = sprite;
        c.vertices.assign(vertices.begin(), vertices.end());
        c.indices.assign(indices.begin(), indices.end());
        calls.push_back(std::move(c));
    }
    void DrawText(std::string_view utf8, const TextStyle& style, Vector2 topLeft) override {
        Call c;
        c.kind = Call::Text;
        c.text = std::string(utf8);
        c.style = style;
        c.at = topLeft;
        calls.push_back(std::move(c));
    }
    Vector2 MeasureText(std::string_view utf8, const TextStyle& style) override {
        return Measure(utf8, style);
    }
    void SetClip(const Rect& rect) override {
        Call c;
        c.kind = Call::Clip;
        c.clip = rect;
        calls.push_back(std::move(c));
    }
    void ClearClip() override {
        Call c;
        c.kind = Call::ClearClip;
        calls.push_back(std::move(c));
    }

    static Vector2 Measure(std::string_view utf8, const TextStyle& style) {
        int chars = 0;
        for (unsigned char ch : utf8) chars += (ch & 0xC0) != 0x80;
        return {chars * style.size * 0.5f, style.size};
    }

    std::vector<Call> calls;
};

/// A headless engine on a 1080 × 1920 screen (one canvas unit is one pixel), with helpers to
/// build canvases and elements and to touch the screen.
class UiTest : public EngineTest {
protected:
    UiTest() {
        Resources::SetRoot(ZOOPOP_TEST_CONTENT_DIR "/engine/ui");
        Screen::SetSize(1080, 1920);
    }
    ~UiTest() override { Screen::SetSize(540, 960); }

    UiSystem& ui() { return *engine.GetSystem<UiSystem>(); }

    Canvas* MakeCanvas(std::string name = "Canvas") {
        GameObject* o = CreateGameObject(std::move(name));
        return o->AddComponent<Canvas>();
    }

    /// An element under `parent` with the given layout.
    static RectTransform* MakeElement(std::string name, Component& parent, Vector2 anchorMin,
                                      Vector2 anchorMax, Vector2 pivot, Vector2 position,
                                      Vector2 sizeDelta) {
        GameObject* o = CreateGameObject(std::move(name), &parent.transform());
        auto* rt = o->AddComponent<RectTransform>();
        rt->anchorMin = anchorMin;
        rt->anchorMax = anchorMax;
        rt->pivot = pivot;
        rt->sizeDelta = sizeDelta;
        rt->setAnchoredPosition(position);
        return rt;
    }
    /// A centred box of that size at an offset from the parent's centre.
    static RectTransform* MakeBox(std::string name, Component& parent, Vector2 position,
                                  Vector2 size) {
        return MakeElement(std::move(name), parent, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f},
                           position, size);
    }
    /// An element stretched over its whole parent.
    static RectTransform* MakeFull(std::string name, Component& parent) {
        return MakeElement(std::move(name), parent, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    }

    /// Input takes positions with the bottom-left origin; these take the painter's top-left one.
    static Vector2 ToInput(Vector2 topLeft) {
        return {topLeft.x, static_cast<float>(Screen::height()) - topLeft.y};
    }
    void TouchDown(Vector2 at) {
        Input::InjectTouch(0, TouchPhase::Began, ToInput(at));
        Frame();
    }
    void TouchMove(Vector2 at) {
        Input::InjectTouch(0, TouchPhase::Moved, ToInput(at));
        Frame();
    }
    void TouchUp(Vector2 at) {
        Input::InjectTouch(0, TouchPhase::Ended, ToInput(at));
        Frame();
    }
    void Tap(Vector2 at) {
        TouchDown(at);
        TouchUp(at);
        Frame();
    }
    /// Presses at `from`, moves to `to` in `steps` frames, and lifts there.
    void Drag(Vector2 from, Vector2 to, int steps = 6) {
        TouchDown(from);
        for (int i = 1; i <= steps; ++i)
            TouchMove(Vector2::Lerp(from, to, static_cast<float>(i) / steps));
        TouchUp(to);
    }

    /// The screen centre of an element (top-left origin).
    static Vector2 Centre(RectTransform& rt) {
        Rect r = rt.screenRect();
        return {r.x + r.width * 0.5f, r.y + r.height * 0.5f};
    }
};

inline void ExpectRectNear(const Rect& actual, const Rect& expected, float tolerance = 0.01f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.width, expected.width, tolerance);
    EXPECT_NEAR(actual.height, expected.height, tolerance);
}

}  // namespace engine::testing
