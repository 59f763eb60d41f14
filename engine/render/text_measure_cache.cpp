/*
 * Looks up measured text sizes in two steps, first by scanning for the table of the style's shape
 * and then by hashing the text within it.
 */
#include "engine/render/text_measure_cache.h"

#include <cmath>

namespace engine {

TextMeasureCache::Shape TextMeasureCache::ShapeOf(const TextStyle& style) {
    return {style.size, style.outlineWidth, style.bold, style.outline};
}

std::optional<Vector2> TextMeasureCache::Find(std::string_view utf8, const TextStyle& style) const {
    Shape shape = ShapeOf(style);
    for (const auto& [s, sizes] : byShape_) {
        if (!(s == shape)) continue;
        if (auto it = sizes.find(utf8); it != sizes.end()) return it->second;
        return std::nullopt;
    }
    return std::nullopt;
}

void TextMeasureCache::Keep(std::string_view utf8, const TextStyle& style, Vector2 size) {
    Shape shape = ShapeOf(style);
    // A size that is no number would never be found again.
    if (!std::isfinite(shape.size) || !std::isfinite(shape.outlineWidth)) return;
    Sizes* sizes = nullptr;
    for (auto& [s, table] : byShape_)
        if (s == shape) sizes = &table;
    // A 33rd shape empties everything, while a known shape still gains entries until 4096 runs are
    // held.
    if (count_ >= kKept || (!sizes && byShape_.size() >= kShapes)) {
        byShape_.clear();
        count_ = 0;
        // The clear destroyed the table this pointed to.
        sizes = nullptr;
    }
    if (!sizes) sizes = &byShape_.emplace_back(shape, Sizes{}).second;
    // A text already held keeps its first size and is not counted again.
    if (sizes->emplace(std::string(utf8), size).second) ++count_;
}

}  // namespace engine
