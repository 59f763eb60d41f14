#pragma once

#include <algorithm>
#include <cstdint>
#include <map>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "game/levels/item_color.h"
#include "game/levels/item_kind.h"

namespace game {

/// Stateless helpers over colours, lists and callback lists.
class GameHelper {
public:
    GameHelper() = delete;

    /// A colour of the current level, drawn uniformly from its colour dictionary. A level
    /// without colours (none loaded) logs and yields FROG, the first fallback colour.
    static ItemColor GetRandomColor();
    /// The first ordinary (`Simple`) entry of that colour in the scene's catalogue, or null.
    static const ItemKind* GetItemKindByColor(ItemColor color);
    static const ItemKind* GetItemKindByColor(ItemColor color,
                                              const std::vector<ItemKind>& catalogue);
    /// The colour of the floating score text of a destroyed piece.
    static engine::Color GetScoreColor(const ItemKind& kind);
    /// The colours of the ordinary balls now on the board (not those in the shooter), under
    /// keys 0, 1, 2 ... in the order found.
    static std::map<int32_t, ItemColor> GetColorsInGame();
    /// The angle from `from` to `to` in degrees, 0 to 180, negative when `to` lies
    /// counter-clockwise of `from`; 0 when either is (nearly) zero.
    static float VectorAngle(engine::Vector2 from, engine::Vector2 to);

    /// True when the list holds that very ball (the same object, not an equal one).
    template <class List, class Ball>
    static bool findInArray(const List& b, const Ball& ball) {
        return std::find(std::begin(b), std::end(b), ball) != std::end(b);
    }
    /// Appends to `b2`, in the order of `b`, each ball that `b2` does not hold yet; returns `b2`.
    template <class List>
    static List& addFrom(const List& b, List& b2) {
        for (const auto& ball : b)
            if (!findInArray(b2, ball)) b2.push_back(ball);
        return b2;
    }
    /// True when a living element of the list is named exactly `name`.
    template <class List>
    static bool IsPrefabExist(std::string_view name, const List& list) {
        return std::any_of(std::begin(list), std::end(list),
                           [&](const auto& object) { return object && object->name() == name; });
    }
    /// True when the callback is one of the list's entries. Callbacks compare equal when they
    /// name the same target and function.
    template <class List, class Callback>
    static bool checkFuncationInAcitonList(const List& list, const Callback& callback) {
        return std::find(std::begin(list), std::end(list), callback) != std::end(list);
    }
};

}  // namespace game
