/*
 * Labels a map level with the number found in the name of the object two parents up, once, on
 * waking; a name without a number is logged and the label keeps its text.
 */
#include "game/map/map_level_number.h"

#include <charconv>
#include <string>

namespace game {
namespace {

constexpr std::string_view kLevel = "Level";
constexpr std::string_view kClone = "(Clone)";

}  // namespace

// Drops each "Level" wherever it stands, then one trailing "(Clone)"; the rest must be a whole
// number, so "Level12(Clone)" gives 12 and "Level" gives none.
std::optional<int> MapLevelNumber::ReadNumber(std::string_view name) {
    std::string rest;
    for (size_t at = 0; at < name.size();) {
        if (name.substr(at, kLevel.size()) == kLevel) {
            at += kLevel.size();
            continue;
        }
        rest += name[at++];
    }
    if (rest.size() >= kClone.size() && rest.ends_with(kClone))
        rest.resize(rest.size() - kClone.size());
    int number = 0;
    const char* end = rest.data() + rest.size();
    auto [stop, error] = std::from_chars(rest.data(), end, number);
    // from_chars succeeds on "12b" by stopping at the b, so only `stop != end` refuses it; an
    // overflowing number sets `error`.
    if (rest.empty() || error != std::errc() || stop != end) return std::nullopt;
    return number;
}

void MapLevelNumber::Awake() {
    engine::Transform* label = transform().parent();
    // A missing parent leaves this null for the check below.
    engine::Transform* level = label ? label->parent() : nullptr;
    auto* text = GetComponent<engine::Text>();
    if (!level || !text) {
        engine::Log::Error("MapLevelNumber: '" + gameObject().name() +
                           "' needs a text and a level object two levels above it");
        return;
    }
    const std::string& name = level->gameObject().name();
    std::optional<int> number = ReadNumber(name);
    if (!number) {
        engine::Log::Error("MapLevelNumber: the level object '" + name +
                           "' is not named Level and a number; its label is left as it is");
        return;
    }
    text->text = std::to_string(*number);
}

}  // namespace game
