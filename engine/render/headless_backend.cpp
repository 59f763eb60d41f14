#include <memory>

#include "engine/render/detail/fonts.h"
#include "engine/render/painter.h"
#include "engine/render/render_backend.h"
#include "engine/render/screen.h"
#include "engine/render/text_measure_cache.h"

namespace engine {
namespace {

// Draws nothing, but measures text with the real font so layouts match a window's.
class HeadlessPainter : public Painter {
public:
    HeadlessPainter(int width, int height)
        : size_{static_cast<float>(width), static_cast<float>(height)} {}

    Vector2 size() const override { return size_; }
    void DrawTriangles(const Sprite*, Vector2, std::span<const Vertex>,
                       std::span<const int>) override {}
    void DrawText(std::string_view, const TextStyle&, Vector2) override {}
    Vector2 MeasureText(std::string_view utf8, const TextStyle& style) override {
        // A text that moves or fades is laid out again each frame with the same measures.
        if (auto known = measured_.Find(utf8, style)) return *known;
        // The font opens on first use: a headless run that measures nothing never loads it.
        if (!fonts_) fonts_ = std::make_unique<Fonts>(ENGINE_FONT_FILE);
        Vector2 size = fonts_->Measure(utf8, style);
        measured_.Keep(utf8, style, size);
        return size;
    }
    void SetClip(const Rect&) override {}
    void ClearClip() override {}
    bool drawsNothing() const override { return true; }

private:
    Vector2 size_;
    std::unique_ptr<Fonts> fonts_;
    TextMeasureCache measured_;
};

class HeadlessBackend : public RenderBackend {
public:
    HeadlessBackend(int width, int height) : painter_(width, height) {
        Screen::SetSize(width, height);
    }
    RenderBackendKind kind() const override { return RenderBackendKind::Headless; }
    Painter& painter() override { return painter_; }
    void BeginFrame(Color) override {}
    void EndFrame() override {}
    RenderStats stats() const override { return {}; }

private:
    HeadlessPainter painter_;
};

}  // namespace

std::unique_ptr<RenderBackend> MakeHeadlessBackend(int width, int height) {
    // The window backend passes its configured size through the same function, so equal settings
    // ask for equal layouts.
    TargetSize size = FitTargetSize(width, height);
    return std::make_unique<HeadlessBackend>(size.width, size.height);
}

}  // namespace engine
