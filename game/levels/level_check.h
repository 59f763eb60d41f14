#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "game/levels/item_kind.h"

namespace game {

/// The catalogue template the game scene and the checker read the item catalogue from.
inline constexpr const char* kCatalogueTemplate = "Prefabs/Other/GameEditorBase";

/// Checks every level file under `contentDir`/level/ against the catalogue of that content,
/// read with the game's own parser. Returns one "file:line: what" per fault (line 1 for a fault
/// of the whole file); empty when every level is sound. Makes an engine when none exists and
/// leaves the resource root as it found it.
std::vector<std::string> CheckLevels(const std::filesystem::path& contentDir);

/// Reads the catalogue of the content under the current resource root into `catalogue`.
/// Returns the faults met on the way ("file:line: what"); needs a current engine.
std::vector<std::string> LoadItemCatalogue(std::vector<ItemKind>& catalogue);

/// Checks one level text: it must read whole, name one of the four targets with the catalogue
/// numbers the game counts, give TOP levels a top row, ROUND levels a centre piece, let the
/// colour fallback serve it, and have rising star thresholds.
std::vector<std::string> CheckLevelText(std::string_view file, std::string_view text,
                                        const std::vector<ItemKind>& catalogue);

}  // namespace game
