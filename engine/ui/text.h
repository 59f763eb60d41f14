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
    void Draw(Painter& painter, const Affine2& toScreen, const Rect& rect) override;

    static void Fields(FieldList<Text>& f) {
        f("text", &Text::text)("fontSize", &Text::fontSize)("alignment", &Text::alignment)(
            "bold", &Text::bold)("outline", &Text::outline)("outlineColor", &Text::outlineColor)(
            "outlineWidth", &Text::outlineWidth)("richText", &Text::richText)(
            "horizontalOverflow", &Text::horizontalOverflow)("lineSpacing", &Text::lineSpacing);
    }

private:
    TextStyle Style(float pixelsPerUnit) const;
};

}  // namespace engine
