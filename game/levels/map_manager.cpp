/*
 * Loads levels and turns destroyed pieces into counts on the current target. Loading fetches the
 * asset, parses it against the catalogue held by GameEditorBase, and changes the target manager
 * only after the parse has succeeded. During play AddTargetCount translates a piece into a
 * catalogue number by target type and hands it to the target manager. Change listeners hang on a
 * static event rather than on one manager, so a registration outlasts a change of level.
 */
#include "game/levels/map_manager.h"

#include <utility>

#include "engine/core/log.h"
#include "game/board/ball_data.h"
#include "game/foundation/loader.h"
#include "game/levels/game_editor_base.h"
#include "game/levels/level_parser.h"
#include "game/levels/level_text.h"

namespace game {
namespace {

// The index found is the catalogue number. When several entries match, the lowest index wins, so
// all such pieces share one counter.
int32_t FirstIndex(const std::vector<ItemKind>& catalogue, auto matches) {
    for (size_t i = 0; i < catalogue.size(); ++i)
        if (matches(catalogue[i])) return static_cast<int32_t>(i);
    return -1;
}

}  // namespace

std::shared_ptr<MapData> MapManager::LoadMapData(int32_t currentLevel) {
    // The header's accessors dereference mapData without a check, so a record must be in place
    // even when the load fails below.
    mapData = std::make_shared<MapData>();
    std::string path = "level/" + std::to_string(currentLevel);
    auto text = Loader::GetTextAsset(path);
    if (!text) return nullptr;
    auto parsed = Parse(text->text, path);
    if (!parsed) return nullptr;
    mapData = parsed;
    return mapData;
}

std::shared_ptr<MapData> MapManager::processGameDataFromString(std::string_view mapText) {
    // The record is only returned and does not become current, yet a target in the text still
    // replaces the target manager.
    return Parse(mapText, "level text");
}

std::shared_ptr<MapData> MapManager::Parse(std::string_view text, const std::string& source) {
    auto editor = GameEditorBase::Instance();
    if (!editor) {
        engine::Log::Error(source + ": no item catalogue (GameEditorBase) in the scene");
        return nullptr;
    }
    LevelParseResult result = LevelParser::Parse(text, editor->itemKinds);
    if (!result) {
        // The fault quotes the file, which may hold control characters.
        engine::Log::Error(source + ": line " + std::to_string(result.errorLine) + ": " +
                           LevelText::Printable(result.error));
        return nullptr;
    }
    // Runs after the fault check, so a refused text cannot disturb the target in play. A null
    // manager in the result keeps the present one.
    if (result.targetManager) targetManager = std::move(result.targetManager);
    if (result.usedColorFallback && result.mapData->colors > LevelParser::kMaxFallbackColors)
        engine::Log::Info(source + ": COLOR LIMIT " + std::to_string(result.mapData->colors) +
                          " without ordinary balls; using " +
                          std::to_string(LevelParser::kMaxFallbackColors) + " colours");
    return result.mapData;
}

void MapManager::registerActionInTargetManager(std::function<void()> callback) {
    // Assigning drops the subscription held before, so one callback at most is registered through
    // this manager.
    targetChanged = TargetManager::onTargetChanged.Subscribe([callback = std::move(callback)] {
        if (callback) callback();
    });
}

void MapManager::removeActionInTargetManager() {
    targetChanged.Reset();
}

TargetType MapManager::targetType() const {
    return targetManager ? targetManager->GetTargetType() : TargetType::NONE;
}

const TargetCounts& MapManager::targetInfo() const {
    // Static, so the returned reference stays valid after the call.
    static const TargetCounts none;
    return targetManager ? targetManager->targetInfo() : none;
}

bool MapManager::checkLevelComplete() const {
    return targetManager && targetManager->CheckTargetComplete();
}

void MapManager::AddTargetCount(const BallData& balldata) {
    if (!targetManager) return;
    auto editor = GameEditorBase::Instance();
    static const std::vector<ItemKind> noCatalogue;
    const auto& catalogue = editor ? editor->itemKinds : noCatalogue;
    // A result of 0 or -1 lowers nothing, since Target keeps no counters for numbers of 0 or less.
    // The change event is still raised if the manager has a target.
    targetManager->AddTargetCount(
        TargetNumberOf(targetType(), balldata.ItemKind(), balldata.row, catalogue));
}

int32_t MapManager::TargetNumberOf(TargetType type, const ItemKind* kind, int32_t row,
                                   const std::vector<ItemKind>& catalogue) {
    switch (type) {
        case TargetType::TOP:
            // Only row 0 counts, whatever the piece is, so kind may be null here; the number is
            // that of the first Top entry.
            if (row != 0) return 0;
            return FirstIndex(catalogue,
                              [](const ItemKind& k) { return k.itemType == ItemTypes::Top; });
        case TargetType::ANIMAL:
            if (!kind) return 0;
            // Only colour is compared. If entries 3 and 7 share a colour, a piece of entry 7 is
            // counted under 3, so the level's target text must name 3.
            return FirstIndex(catalogue, [&](const ItemKind& k) { return k.color == kind->color; });
        case TargetType::FISH:
        case TargetType::ROUND:
            if (!kind) return 0;
            // Here the item type decides and colour is ignored, so differently coloured pieces of
            // one type share a counter.
            return FirstIndex(catalogue,
                              [&](const ItemKind& k) { return k.itemType == kind->itemType; });
        default:
            return 0;
    }
}

}  // namespace game
