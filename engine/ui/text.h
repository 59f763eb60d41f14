#pragma once

#include <string>
#include <string_view>

#include "engine/render/painter.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text_layout.h"

namespace engine {

bool FromName(std::string_view name, TextAlign& out);

/// What a text does with a line wider than its rectangle.
enum class HorizontalWrapMode { Wrap, Overflow };
bool FromName(std::string_view name, HorizontalWrapMode& out);

/// UTF-8 text laid out in the element's rectangle: line breaks ("\n"), wrapping, one of nine
/// alignments, an optional outline, and colour tags (see `ParseRichText`). Sizes are canvas
/// units and scale with the canvas. Texts are drawn upright: a turned element turns its box, not
/// its letters.
class Text : public Graphic {
public:
    std::string text;
    float fontSize = 32;
    TextAlign alignment = TextAlign::UpperLeft;
    bool bold = false;
    bool outline = false;
    Color outlineColor = Color::black();
    float outlineWidth = 2;
    /// Reads colour tags; off, they show as written.
    bool richText = true;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    float lineSpacing = 1;

    /// The text split into coloured runs as it will be drawn.
    std::vector<TextRun> runs() const;
    /// Lays the text out for a box in screen pixels, at `pixelsPerUnit` screen pixels per
    /// canvas unit.
    TextLayout Layout(const Rect& box, float pixelsPerUnit, const TextMeasure& measure) const;
    /// Draws the text, laying it out again only when something that places it has changed.
    void Draw(Painter& painter, const Affine2& toScreen, const Rect& rect) override;
    /// How many times `Draw` has laid the text out (it keeps the last layout otherwise).
    int layoutBuilds() const { return layoutBuilds_; }

    static void Fields(FieldList<Text>& f) {
        f("text", &Text::text)("fontSize", &Text::fontSize)("alignment", &Text::alignment)(
            "bold", &Text::bold)("outline", &Text::outline)("outlineColor", &Text::outlineColor)(
            "outlineWidth", &Text::outlineWidth)("richText", &Text::richText)(
            "horizontalOverflow", &Text::horizontalOverflow)("lineSpacing", &Text::lineSpacing);
    }

private:
    /// Everything the last drawn layout depends on; a layout is kept while this stays equal.
    struct LayoutKey {
        std::string text;
        bool richText = true;
        Color base;
        float size = 0, outlineWidth = 0, lineSpacing = 1;
        bool bold = false, outline = false, wrap = true;
        TextAlign alignment = TextAlign::UpperLeft;
        float x = 0, y = 0, width = 0, height = 0;
        const Painter* painter = nullptr;  // the painter's font measures the text
        bool operator==(const LayoutKey&) const = default;
    };

    TextStyle Style(float pixelsPerUnit) const;
    LayoutKey KeyFor(const Rect& box, float pixelsPerUnit, const Painter& painter) const;

    LayoutKey layoutKey_;
    TextLayout layout_;
    bool hasLayout_ = false;
    int layoutBuilds_ = 0;
};

}  // namespace engine
