// Level files: the game's reader (MapManager against the scene's catalogue) and the level
// checker, both over the same text, with the real catalogue from the shipped content.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "engine/api.h"
#include "game/levels/game_editor_base.h"
#include "game/levels/level_check.h"
#include "game/levels/map_manager.h"
#include "game/register_components.h"

namespace {

// One engine for the whole run, with the catalogue object in its scene.
struct Setup {
    Setup() {
        engine::Log::SetQuiet(true);
        engine = new engine::Engine();
        game::RegisterComponents();
        engine::Resources::SetRoot(ZOOPOP_CONTENT_DIR);
        auto prefab = engine::Resources::Load<engine::Template>(game::kCatalogueTemplate);
        if (prefab) catalogueObject = engine::Instantiate(*prefab);
        auto editor = game::GameEditorBase::Instance();
        if (!editor || editor->itemKinds.empty()) {
            std::fprintf(stderr, "fuzz_level: no item catalogue under %s\n", ZOOPOP_CONTENT_DIR);
            std::abort();
        }
        catalogue = editor->itemKinds;
    }
    engine::Engine* engine;
    engine::Ref<engine::GameObject> catalogueObject;
    std::vector<game::ItemKind> catalogue;
};

}  // namespace

// A level that reads is a promise to the board: a broken one is a finding.
[[noreturn]] static void Broken(const std::string& what) {
    std::fprintf(stderr, "fuzz_level: a level that reads is broken: %s\n", what.c_str());
    std::abort();
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Setup setup;
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    game::MapManager& maps = *game::MapManager::Instance();
    maps.targetManager.reset();
    if (auto level = maps.processGameDataFromString(text)) {
        // The board finds cell (row, col) at col + row * maxCols.
        const size_t cells = static_cast<size_t>(level->maxCols) * level->maxRows;
        if (!level->map.empty() && level->map.size() != cells)
            Broken(std::to_string(level->map.size()) + " cells in a " +
                   std::to_string(level->maxCols) + "x" + std::to_string(level->maxRows) + " grid");
        for (int32_t number : level->map)
            if (number < 0 || static_cast<size_t>(number) >= setup.catalogue.size())
                Broken("catalogue number " + std::to_string(number) + " in the grid");
        maps.mapData = level;
        (void)maps.checkLevelComplete();
        (void)maps.targetInfo();
    }
    (void)game::CheckLevelText("fuzz.txt", text, setup.catalogue);
    maps.mapData = std::make_shared<game::MapData>();
    maps.targetManager.reset();
    return 0;
}
