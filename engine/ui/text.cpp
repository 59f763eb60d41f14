/*
 * Turns a text's fields into placed, coloured pieces and paints them, keeping the pieces between
 * draws. Draw builds a key from what the layout depends on and lays out again only when it differs
 * from the key stored with the last layout. Layout and KeyFor both take their sizes from Style,
 * and a new setting that moves or resizes pieces has to enter the key too, or Draw goes on
 * painting the old layout.
 */
#include "engine/ui/text.h"

#include <algorithm>

namespace engine {

bool FromName(std::string_view name, TextAlign& out) {
    // The index found is cast straight to the enum, so this order has to follow the enumerators:
    // "LowerLeft" gives 6. An unknown name leaves `out` as it was.
    static constexpr std::string_view kNames[] = {"UpperLeft",  "UpperCenter",  "UpperRight",
                                                  "MiddleLeft", "MiddleCenter", "MiddleRight",
                                                  "LowerLeft",  "LowerCenter",  "LowerRight"};
    for (size_t i = 0; i < std::size(kNames); ++i)
        if (name == kNames[i]) return out = static_cast<TextAlign>(i), true;
    return false;
}

bool FromName(std::string_view name, HorizontalWrapMode& out) {
    if (name == "Wrap") return out = HorizontalWrapMode::Wrap, true;
    if (name == "Overflow") return out = HorizontalWrapMode::Overflow, true;
    return false;
}

std::vector<TextRun> Text::runs() const {
    Color base = drawColor();
    if (richText) return ParseRichText(text, base);
    if (text.empty()) return {};
    return {{text, base}};
}

TextStyle Text::Style(float pixelsPerUnit) const {
    TextStyle style;
    style.size = fontSize * pixelsPerUnit;
    style.color = drawColor();
    style.bold = bold;
    style.outline = outline;
    Color oc = outlineColor;
    oc.a *= drawColor().a;  // a fading text fades its outline with it
    style.outlineColor = oc;
    style.outlineWidth = outlineWidth * pixelsPerUnit;
    return style;
}

TextLayout Text::Layout(const Rect& box, float pixelsPerUnit, const TextMeasure& measure) const {
    TextLayoutOptions options;
    options.style = Style(pixelsPerUnit);
    options.alignment = alignment;
    options.wrap = horizontalOverflow == HorizontalWrapMode::Wrap;
    options.lineSpacing = lineSpacing;
    return LayoutText(runs(), box, options, measure);
}

Text::LayoutKey Text::KeyFor(const Rect& box, float pixelsPerUnit, const Painter& painter) const {
    TextStyle style = Style(pixelsPerUnit);
    LayoutKey key;
    key.text = text;
    key.richText = richText;
    key.base = style.color;  // the pieces carry their colours
    key.size = style.size;
    key.outlineWidth = style.outlineWidth;
    key.lineSpacing = lineSpacing;
    key.bold = bold;
    key.outline = outline;
    key.wrap = horizontalOverflow == HorizontalWrapMode::Wrap;
    key.alignment = alignment;
    key.x = box.x, key.y = box.y, key.width = box.width, key.height = box.height;
    key.painter = &painter;
    return key;
}

void Text::Draw(Painter& painter, const Affine2& toScreen, const Rect& rect) {
    if (text.empty() || drawColor().a <= 0 || fontSize <= 0) return;
    // The mapped length of a vertical unit is the scale: a map that doubles heights gives 2, and a
    // font size of 32 is drawn at 64 pixels. Stretching only the width leaves the letters' size
    // alone.
    float pixelsPerUnit = toScreen.ApplyLinear({0, 1}).magnitude();
    if (pixelsPerUnit <= 0) return;
    Rect box = toScreen.Bounds(rect);
    LayoutKey key = KeyFor(box, pixelsPerUnit, painter);
    if (!hasLayout_ || !(key == layoutKey_)) {
        // Measuring is most of a text's cost; a text that stays as it is keeps its layout.
        TextMeasure measure = [&painter](std::string_view s, const TextStyle& style) {
            return painter.MeasureText(s, style);
        };
        layout_ = Layout(box, pixelsPerUnit, measure);
        layoutKey_ = std::move(key);
        hasLayout_ = true;
        ++layoutBuilds_;
    }
    // Built afresh for each draw, so a new outline colour shows at once although it is not in the
    // key.
    TextStyle style = Style(pixelsPerUnit);
    for (auto& piece : layout_.pieces) {
        style.color = piece.color;
        painter.DrawText(piece.text, style, piece.position);
    }
}

}  // namespace engine
