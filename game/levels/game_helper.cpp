/*
 * Answers questions about colours from the current level, the catalogue and the balls in the
 * scene, and measures signed angles. The functions keep no state, but `GetRandomColor` needs a
 * `MapManager` instance, and the catalogue lookup by colour alone gives null when the scene has no
 * `GameEditorBase`.
 */
#include "game/levels/game_helper.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/scene/layers.h"
#include "engine/scene/objects.h"
#include "game/board/ball_data.h"
#include "game/levels/game_editor_base.h"
#include "game/levels/map_manager.h"

namespace game {
namespace {

constexpr engine::Color Rgb(int r, int g, int b) {
    return {r / 255.0f, g / 255.0f, b / 255.0f, 1.0f};
}

}  // namespace

ItemColor GameHelper::GetRandomColor() {
    const auto& colors = MapManager::Instance()->colorDict();
    if (colors.empty()) {
        engine::Log::Error("GetRandomColor: the current level has no colours");
        return ItemColor::FROG;
    }
    // The draw is a key, not a position: with three colours it is 0, 1 or 2, so keys counted up
    // from 0 make each colour equally likely. A key not in the dictionary falls back to the first
    // entry.
    int key = engine::Random::Range(0, static_cast<int>(colors.size()));
    auto it = colors.find(key);
    return it != colors.end() ? it->second : colors.begin()->second;
}

const ItemKind* GameHelper::GetItemKindByColor(ItemColor color) {
    auto editor = GameEditorBase::Instance();
    if (!editor) return nullptr;
    return GetItemKindByColor(color, editor->itemKinds);
}

// The result points into `catalogue`, so it is valid only while that vector is neither changed nor
// destroyed.
const ItemKind* GameHelper::GetItemKindByColor(ItemColor color,
                                               const std::vector<ItemKind>& catalogue) {
    for (const ItemKind& kind : catalogue)
        if (kind.color == color && kind.itemType == ItemTypes::Simple) return &kind;
    return nullptr;
}

// The first matching test wins, so the order matters: a BEAR with the FIRE power-up that is not
// `Extra` gets (41, 178, 255), because its colour is tested before that power-up.
engine::Color GameHelper::GetScoreColor(const ItemKind& kind) {
    if (kind.color == ItemColor::CAT || kind.itemType == ItemTypes::Extra) return Rgb(255, 61, 130);
    if (kind.color == ItemColor::FROG || kind.powerUp == Powerups::TRIPLE) return Rgb(254, 205, 36);
    if (kind.color == ItemColor::BIRD || kind.powerUp == Powerups::GROW) return Rgb(25, 201, 27);
    if (kind.itemType == ItemTypes::Breakable || kind.color == ItemColor::BEAR ||
        kind.powerUp == Powerups::WATER)
        return Rgb(41, 178, 255);
    if (kind.color == ItemColor::OWL) return Rgb(255, 90, 4);
    if (kind.color == ItemColor::DEER) return Rgb(193, 58, 196);
    if (kind.powerUp == Powerups::FIRE) return Rgb(255, 90, 4);
    return Rgb(255, 0, 0);
}

std::map<int32_t, ItemColor> GameHelper::GetColorsInGame() {
    std::map<int32_t, ItemColor> colors;
    int32_t key = 0;
    const int shooterLayer = engine::Layers::NameToLayer("NewBall");
    for (engine::GameObject* object : engine::FindGameObjectsWithTag("Ball")) {
        auto* data = object->GetComponent<BallData>();
        const ItemKind* kind = data ? data->ItemKind() : nullptr;
        if (!kind || kind->itemType != ItemTypes::Simple) continue;
        if (object->layer() == shooterLayer || kind->color == ItemColor::random) continue;
        bool known = std::any_of(colors.begin(), colors.end(),
                                 [&](const auto& e) { return e.second == kind->color; });
        // The key grows only for a new colour: balls OWL, CAT, OWL give 0 for OWL and 1 for CAT,
        // with no gaps.
        if (!known) colors[key++] = kind->color;
    }
    return colors;
}

float GameHelper::VectorAngle(engine::Vector2 from, engine::Vector2 to) {
    double squared = (double(from.x) * from.x + double(from.y) * from.y) *
                     (double(to.x) * to.x + double(to.y) * to.y);
    double denominator = std::sqrt(squared);
    if (denominator < 1e-15) return 0;
    double dot = (double(from.x) * to.x + double(from.y) * to.y) / denominator;
    // Rounding can push the quotient just past 1 or -1, where `acos` gives NaN.
    dot = std::clamp(dot, -1.0, 1.0);
    float angle = static_cast<float>(std::acos(dot) * 180.0 / 3.14159265358979323846);
    // From (1, 0) to (0, 1) the cross product is 1, so the result is -90; from (1, 0) to (-1, 0)
    // it is 0 and the angle stays +180.
    float cross = from.x * to.y - from.y * to.x;
    return cross > 0 ? -angle : angle;
}

}  // namespace game
