#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/painter.h"

namespace engine {

/// Every call one frame made to its painter, kept so the next frame can be compared with it and
/// so the frame can be drawn for real once it is known to differ.
class FrameRecording : public Painter {
public:
    /// Starts a new frame for `target` (which measures text and gives the size).
    void Begin(Painter& target, Color background);

    Vector2 size() const override { return size_; }
    void DrawTriangles(const Sprite* sprite, Vector2 pixelSize, std::span<const Vertex> vertices,
                       std::span<const int> indices) override;
    void DrawText(std::string_view utf8, const TextStyle& style, Vector2 topLeft) override;
    Vector2 MeasureText(std::string_view utf8, const TextStyle& style) override {
        return target_->MeasureText(utf8, style);
    }
    void SetClip(const Rect& rect) override {
        Call call{Kind::Clip};
        call.clip = rect;
        calls_.push_back(call);
    }
    void ClearClip() override { calls_.push_back(Call{Kind::Unclip}); }

    /// True when both frames put the same pixels on the same target.
    bool operator==(const FrameRecording& other) const;

    /// Makes every recorded call on `painter`, in order.
    void Replay(Painter& painter) const;

private:
    enum class Kind { Triangles, Text, Clip, Unclip };
    // One painter call; its vertices, indices or text lie in the shared pools.
    struct Call {
        explicit Call(Kind k) : kind(k) {}
        Kind kind;
        const Sprite* sprite = nullptr;
        Vector2 pixelSize;  // for text: the top-left corner
        size_t first = 0, count = 0;
        size_t firstIndex = 0, indexCount = 0;
        TextStyle style;
        Rect clip;
        bool operator==(const Call&) const = default;
    };

    Painter* target_ = nullptr;
    Color background_;
    Vector2 size_;
    std::vector<Call> calls_;
    std::vector<Vertex> vertices_;
    std::vector<int> indices_;
    std::string text_;
};

}  // namespace engine
