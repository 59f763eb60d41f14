#include "engine/render/frame_recording.h"

namespace engine {

void FrameRecording::Begin(Painter& target, Color background) {
    target_ = &target;
    background_ = background;
    size_ = target.size();
    calls_.clear();
    vertices_.clear();
    indices_.clear();
    text_.clear();
}

void FrameRecording::DrawTriangles(const Sprite* sprite, Vector2 pixelSize,
                                   std::span<const Vertex> vertices, std::span<const int> indices) {
    Call call{Kind::Triangles};
    call.sprite = sprite;
    call.pixelSize = pixelSize;
    call.first = vertices_.size();
    call.count = vertices.size();
    call.firstIndex = indices_.size();
    call.indexCount = indices.size();
    vertices_.insert(vertices_.end(), vertices.begin(), vertices.end());
    indices_.insert(indices_.end(), indices.begin(), indices.end());
    calls_.push_back(call);
}

void FrameRecording::DrawText(std::string_view utf8, const TextStyle& style, Vector2 topLeft) {
    Call call{Kind::Text};
    call.style = style;
    call.pixelSize = topLeft;
    call.first = text_.size();
    call.count = utf8.size();
    text_.append(utf8);
    calls_.push_back(call);
}

bool FrameRecording::operator==(const FrameRecording& other) const {
    return background_ == other.background_ && size_ == other.size_ && calls_ == other.calls_ &&
           vertices_ == other.vertices_ && indices_ == other.indices_ && text_ == other.text_;
}

void FrameRecording::Replay(Painter& painter) const {
    for (const Call& call : calls_) {
        switch (call.kind) {
            case Kind::Triangles:
                painter.DrawTriangles(
                    call.sprite, call.pixelSize,
                    std::span<const Vertex>(vertices_).subspan(call.first, call.count),
                    std::span<const int>(indices_).subspan(call.firstIndex, call.indexCount));
                break;
            case Kind::Text:
                painter.DrawText(std::string_view(text_).substr(call.first, call.count), call.style,
                                 call.pixelSize);
                break;
            case Kind::Clip:
                painter.SetClip(call.clip);
                break;
            case Kind::Unclip:
                painter.ClearClip();
                break;
        }
    }
}

}  // namespace engine
