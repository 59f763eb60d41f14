#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/painter.h"

namespace engine {

/// Measures of text runs already taken, by characters and by what of the style changes a
/// measure (size, weight, outline; never colour). Holds at most `kKept` runs in `kShapes`
/// styles, then starts over: a run of ever-new texts (a clock) or sizes (a pulsing title)
/// stays small and quick to search.
class TextMeasureCache {
public:
    static constexpr size_t kKept = 4096;
    static constexpr size_t kShapes = 32;

    std::optional<Vector2> Find(std::string_view utf8, const TextStyle& style) const;
    void Keep(std::string_view utf8, const TextStyle& style, Vector2 size);

private:
    struct Shape {
        float size, outlineWidth;
        bool bold, outline;
        bool operator==(const Shape&) const = default;
    };
    struct Hash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    using Sizes = std::unordered_map<std::string, Vector2, Hash, std::equal_to<>>;
    static Shape ShapeOf(const TextStyle& style);

    // One table per shape: a screen uses a handful.
    std::vector<std::pair<Shape, Sizes>> byShape_;
    size_t count_ = 0;
};

}  // namespace engine
