#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/painter.h"
#include "engine/ui/rich_text.h"

namespace engine {

/// One stretch of laid-out text in one colour: its top-left corner in screen pixels.
struct TextPiece {
    std::string text;
    Color color;
    Vector2 position;
    float width = 0;
};

/// Text placed in a box: the pieces to draw, line by line.
struct TextLayout {
    std::vector<TextPiece> pieces;
    int lineCount = 0;
    /// The size of the block of lines (the widest line, all lines' height).
    Vector2 size;
};

struct TextLayoutOptions {
    TextStyle style;
    TextAlign alignment = TextAlign::UpperLeft;
    /// Breaks lines at spaces to fit the box's width (a word wider than the box breaks anywhere).
    bool wrap = true;
    /// Multiplies the distance between lines.
    float lineSpacing = 1;
};

/// How large a run of text is drawn (the painter's `MeasureText`).
using TextMeasure = std::function<Vector2(std::string_view, const TextStyle&)>;

/// Lays runs out in `box` (screen pixels, top-left origin): line breaks, wrapping, alignment.
/// Spaces where a line wraps are dropped. The block may overflow the box; it stays aligned.
TextLayout LayoutText(const std::vector<TextRun>& runs, const Rect& box,
                      const TextLayoutOptions& options, const TextMeasure& measure);

}  // namespace engine
