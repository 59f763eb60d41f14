#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace engine {

/// A stretch of text in one colour.
struct TextRun {
    std::string text;
    Color color;
    bool operator==(const TextRun&) const = default;
};

/// Splits a text at its colour tags, `<color=#RRGGBB>…</color>`, `<color=#RRGGBBAA>` or a
/// colour name (`<color=red>`); tags nest. Text outside tags takes `base`, and every run takes
/// `base`'s alpha on top of its own, so fading a text fades its tagged parts too. A tag that
/// does not parse, or a closing tag with none open, is kept as text; a tag left open colours
/// the rest. Line breaks stay inside the runs.
std::vector<TextRun> ParseRichText(std::string_view text, Color base);

/// Reads "#RGB", "#RRGGBB", "#RRGGBBAA" or a colour name ("red", "grey", ...).
bool ParseTagColor(std::string_view value, Color& out);

/// The text without its colour tags.
std::string StripColorTags(std::string_view text);

}  // namespace engine
