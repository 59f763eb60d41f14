/*
 * Checks level files against the item catalogue and gathers the faults as lines of text.
 * CheckLevels points the resource root at the content, has LoadItemCatalogue copy the catalogue
 * out of an instance of its template, lists the numbered files and passes each text to
 * CheckLevelText. That parses the text with LevelParser and, if it reads whole, runs the checks
 * the parser leaves open: target, fallback colours, limit type and stars. The checks append to one
 * shared list and may index the catalogue with grid numbers directly, because the parser refuses
 * numbers out of range.
 */
#include "game/levels/level_check.h"

#include <algorithm>
#include <fstream>
#include <optional>
#include <sstream>

#include "engine/api.h"
#include "game/levels/game_editor_base.h"
#include "game/levels/level_parser.h"
#include "game/levels/level_text.h"
#include "game/levels/map_manager.h"
#include "game/levels/targets.h"
#include "game/register_components.h"

namespace game {
namespace {

// Escaped: file names and level text may hold control characters that would drive a terminal.
std::string Fault(std::string_view file, int line, std::string_view what) {
    return LevelText::Printable(file) + ":" + std::to_string(std::max(line, 1)) + ": " +
           LevelText::Printable(what);
}

// Whether `path`, its links followed, lies in the folder `inside` (already canonical).
bool Within(const std::filesystem::path& path, const std::filesystem::path& inside) {
    std::error_code ec;
    const std::filesystem::path real = std::filesystem::weakly_canonical(path, ec);
    if (ec) return false;
    // Paths are compared component by component, so "/data/content2" does not count as lying
    // inside "/data/content", as it would with a plain string prefix. The path is inside when the
    // whole of `inside` was matched.
    auto [end, unused] = std::mismatch(inside.begin(), inside.end(), real.begin(), real.end());
    return end == inside.end();
}

// Gives text such as "3 (CAT Simple)". The number must already be known to lie in the catalogue;
// it is not checked here.
std::string Describe(const std::vector<ItemKind>& catalogue, int32_t number) {
    const ItemKind& kind = catalogue[number];
    return std::to_string(number) + " (" + std::string(ToString(kind.color)) + " " +
           std::string(ToString(kind.itemType)) + ")";
}

bool HasColor(const std::map<int32_t, ItemColor>& dict, ItemColor color) {
    return std::any_of(dict.begin(), dict.end(), [&](const auto& e) { return e.second == color; });
}

bool HasSimple(const std::vector<ItemKind>& catalogue, ItemColor color) {
    return std::any_of(catalogue.begin(), catalogue.end(), [&](const ItemKind& k) {
        return k.color == color && k.itemType == ItemTypes::Simple;
    });
}

// The level number a file name stands for: "12.txt" -> 12; none for "012.txt" or "a.txt",
// which the game never loads.
std::optional<int> LevelNumber(const std::filesystem::path& file) {
    std::string stem = file.stem().string();
    // Nine digits at most keep stoi within an int: 999999999 fits, while a ten-digit name might
    // not. The test for a leading 0 turns away "0" as well.
    if (stem.empty() || stem.size() > 9 || stem[0] == '0') return std::nullopt;
    if (!std::all_of(stem.begin(), stem.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    return std::stoi(stem);
}

// Needs a level that was parsed successfully. A missing target or an unknown type ends the check,
// since the entries have no meaning without a type; a bad entry only ends the checks on that
// entry.
void CheckTarget(std::string_view file, const LevelParseResult& level,
                 const std::vector<ItemKind>& catalogue, std::vector<std::string>& faults) {
    // The parser sets this line number together with the target, so a nonzero value also means
    // that targetManager is not null below.
    const int line = level.lines.target;
    if (!line) {
        faults.push_back(Fault(file, 1, "no TRAGET line"));
        return;
    }
    const TargetType type = level.targetManager->GetTargetType();
    if (type != TargetType::TOP && type != TargetType::ANIMAL && type != TargetType::FISH &&
        type != TargetType::ROUND) {
        faults.push_back(Fault(file, line,
                               "target type " + std::to_string(static_cast<int32_t>(type)) +
                                   " is not TOP (1), ANIMAL (2), FISH (3) or ROUND (4)"));
        return;
    }
    std::vector<std::pair<int32_t, int32_t>> entries;
    std::string error;
    // The parser accepted this text as a whole through setTarget. It is split again so that each
    // entry can be judged as written, including those with a number of 0 or less.
    Target::SplitTargetText(level.targetText, entries, error);
    if (level.targetManager->targetInfo().empty())
        faults.push_back(Fault(file, line, "the target has no entry, so the level is won at once"));
    const MapData& data = *level.mapData;
    for (auto [number, count] : entries) {
        std::string entry = "target entry " + std::to_string(number) + "," + std::to_string(count);
        if (number <= 0) {
            faults.push_back(
                Fault(file, line, entry + " names no catalogue number; it is ignored"));
            continue;
        }
        // No `continue` here: an entry with a bad count still has its catalogue number checked, so
        // both faults show in one run.
        if (count <= 0) faults.push_back(Fault(file, line, entry + " asks for no piece"));
        if (static_cast<size_t>(number) >= catalogue.size()) {
            faults.push_back(Fault(file, line,
                                   entry + ": catalogue number " + std::to_string(number) +
                                       " is not in the catalogue of " +
                                       std::to_string(catalogue.size()) + " entries"));
            continue;
        }
        // Asks the game's own counting rule under which number a piece of this kind is counted. If
        // the answer differs from the entry's number, clearing such pieces would never count
        // towards this entry; a negative answer means that there is no number to count under.
        int32_t counted = MapManager::TargetNumberOf(type, &catalogue[number], 0, catalogue);
        if (counted != number) {
            std::string where = counted < 0 ? "no catalogue number, since the catalogue has no "
                                              "Top entry"
                                            : Describe(catalogue, counted);
            faults.push_back(Fault(file, line,
                                   entry + ": the " + std::string(ToString(type)) +
                                       " target counts catalogue number " +
                                       Describe(catalogue, number) + " under " + where));
            continue;
        }
        ItemColor color = catalogue[number].color;
        // The colours come from the ordinary balls in the grid or from the fallback set, so a
        // colour seen only on other kinds of piece does not satisfy an ANIMAL entry.
        if (type == TargetType::ANIMAL && !HasColor(data.colorsDict, color))
            faults.push_back(Fault(
                file, line,
                entry + ": the level has no " + std::string(ToString(color)) + " balls to clear"));
    }
    if (type == TargetType::TOP) {
        bool topRow = false;
        // The map is stored row by row, so row 0 is its first maxCols cells. The second bound
        // keeps the index inside the map when no grid row has sized it.
        for (int32_t c = 0; c < data.maxCols && static_cast<size_t>(c) < data.map.size(); ++c)
            topRow = topRow || data.map[c] != 0;
        if (!topRow)
            faults.push_back(Fault(file, level.lines.rows.empty() ? line : level.lines.rows[0],
                                   "a TOP level needs pieces in row 0"));
    }
    if (type == TargetType::ROUND) {
        // Cells hold 0 for no piece or a number the parser found in the catalogue, so the lookup
        // stays in range.
        bool centre = std::any_of(data.map.begin(), data.map.end(), [&](int32_t n) {
            return n > 0 && catalogue[n].itemType == ItemTypes::Rotation;
        });
        if (!centre) faults.push_back(Fault(file, line, "a ROUND level needs a centre piece"));
    }
}

// Has work only when the grid held no ordinary coloured ball. Otherwise the level's colours come
// from balls that are themselves catalogue entries, and there is nothing to look up.
void CheckColors(std::string_view file, const LevelParseResult& level,
                 const std::vector<ItemKind>& catalogue, std::vector<std::string>& faults) {
    if (!level.usedColorFallback) return;
    const int line = level.lines.colorLimit;
    const int32_t colors = level.mapData->colors;
    if (colors > LevelParser::kMaxFallbackColors)
        faults.push_back(Fault(file, line,
                               "COLOR LIMIT " + std::to_string(colors) +
                                   " on a level without ordinary balls; the fallback colours "
                                   "are at most " +
                                   std::to_string(LevelParser::kMaxFallbackColors)));
    // FROG and CAT are put in the set whatever the limit is, even for COLOR LIMIT 0 or 1.
    std::vector<ItemColor> needed{ItemColor::FROG, ItemColor::CAT};
    // Which of these three gets drawn is random, so all three need an ordinary ball as soon as one
    // can be drawn. With COLOR LIMIT 3 just one is picked, but it may be any of them.
    if (colors > 2)
        needed.insert(needed.end(), {ItemColor::BEAR, ItemColor::BIRD, ItemColor::DEER});
    for (ItemColor color : needed)
        if (!HasSimple(catalogue, color))
            faults.push_back(Fault(file, line,
                                   "the fallback colour " + std::string(ToString(color)) +
                                       " has no ordinary ball in the catalogue"));
}

}  // namespace

std::vector<std::string> CheckLevelText(std::string_view file, std::string_view text,
                                        const std::vector<ItemKind>& catalogue) {
    LevelParseResult level = LevelParser::Parse(text, catalogue);
    // A refused text has no mapData to look at, so the parser's single fault is the whole answer.
    // After this point the checks are independent and their faults add up. An empty text does
    // parse, and is then reported for its missing rows, target and stars.
    if (!level) return {Fault(file, level.errorLine, level.error)};
    std::vector<std::string> faults;
    const MapData& data = *level.mapData;
    if (level.lines.rows.empty()) faults.push_back(Fault(file, 1, "the level has no grid rows"));
    // The parser casts whatever whole number stands in the file to LimitType, so a value such as 7
    // gets this far.
    if (data.limitType != LimitType::MOVE && data.limitType != LimitType::TIME)
        faults.push_back(Fault(file, level.lines.limit,
                               "limit type " +
                                   std::to_string(static_cast<int32_t>(data.limitType)) +
                                   " is neither MOVE (0) nor TIME (1)"));
    CheckTarget(file, level, catalogue, faults);
    CheckColors(file, level, catalogue, faults);
    if (!level.lines.stars)
        faults.push_back(Fault(file, 1, "no STARS line"));
    else if (!(data.star_1_number < data.star_2_number && data.star_2_number < data.star_3_number))
        faults.push_back(Fault(file, level.lines.stars,
                               "star thresholds " + std::to_string(data.star_1_number) + "/" +
                                   std::to_string(data.star_2_number) + "/" +
                                   std::to_string(data.star_3_number) + " do not rise"));
    return faults;
}

// Empties `catalogue` first, so a failed load leaves it empty and the caller can test for that
// instead of searching the faults.
std::vector<std::string> LoadItemCatalogue(std::vector<ItemKind>& catalogue) {
    catalogue.clear();
    RegisterComponents();
    std::string file =
        (engine::Resources::root() / (std::string(kCatalogueTemplate) + ".prefab.json")).string();
    // The capture has to start before the load, so that errors logged while loading or
    // instantiating the template become faults as well.
    engine::LogCapture logs;
    auto prefab = engine::Resources::Load<engine::Template>(kCatalogueTemplate);
    std::vector<std::string> faults;
    engine::Ref<engine::GameObject> instance;
    if (prefab) instance = engine::Instantiate(*prefab);
    auto* editor = instance ? instance->GetComponentInChildren<GameEditorBase>(true) : nullptr;
    // Copied before the instance is destroyed, since itemKinds belongs to the component. The
    // copied entries keep their sprites and templates alive through their shared pointers.
    if (editor) catalogue = editor->itemKinds;
    if (instance) engine::Destroy(instance);
    for (const engine::LogLine& line : logs.lines())
        if (line.level == engine::LogLevel::Error) faults.push_back(Fault(file, 1, line.text));
    // Each test depends on the one before it, so only the first cause is named: without a prefab
    // there can be no editor, and without an editor no entries.
    if (!prefab)
        faults.push_back(Fault(file, 1, "the catalogue template is missing or malformed"));
    else if (!editor)
        faults.push_back(Fault(file, 1, "the template has no GameEditorBase component"));
    else if (catalogue.empty())
        faults.push_back(Fault(file, 1, "the catalogue (itemKinds) is empty"));
    return faults;
}

std::vector<std::string> CheckLevels(const std::filesystem::path& contentDir) {
    // Declared before the catalogue, so it is destroyed after it: the sprites and templates the
    // entries hold are released while the engine still exists.
    std::optional<engine::Engine> ownEngine;
    if (!engine::Engine::exists()) ownEngine.emplace();
    const std::filesystem::path previousRoot = engine::Resources::root();
    engine::Resources::SetRoot(contentDir);

    std::vector<ItemKind> catalogue;
    std::vector<std::string> faults = LoadItemCatalogue(catalogue);

    const std::filesystem::path folder = contentDir / "level";
    std::vector<std::pair<int, std::filesystem::path>> levels;
    std::error_code ec;
    // A symbolic link may lead anywhere; only what lies in the content folder is read.
    const std::filesystem::path content = std::filesystem::weakly_canonical(contentDir, ec);
    // Both tests and reports: a path that leads outside adds its fault here, and the caller only
    // has to skip it.
    auto leadsOutside = [&](const std::filesystem::path& path) {
        if (Within(path, content)) return false;
        faults.push_back(Fault(path.string(), 1,
                               "a symbolic link to " +
                                   std::filesystem::weakly_canonical(path, ec).string() +
                                   ", outside the content folder; skipped"));
        return true;
    };
    if (!std::filesystem::is_directory(folder, ec)) {
        // The folder itself may be a link, so it is tested before anything in it is listed.
        faults.push_back(Fault(folder.string(), 1, "no level folder"));
    } else if (!leadsOutside(folder)) {
        // In name order, so the faults come in the same order on every file system.
        std::vector<std::filesystem::path> files;
        for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
            if (entry.is_regular_file() && entry.path().extension() == ".txt")
                files.push_back(entry.path());
        std::sort(files.begin(), files.end());
        for (const auto& file : files) {
            if (leadsOutside(file)) continue;
            if (auto number = LevelNumber(file))
                levels.emplace_back(*number, file);
            else
                faults.push_back(Fault(file.string(), 1,
                                       "not a level number; the game loads level/<number> only"));
        }
        if (levels.empty()) faults.push_back(Fault(folder.string(), 1, "no level files"));
    }
    // Name order puts "10.txt" before "2.txt"; sorting by number makes the faults of level 2 come
    // before those of level 10.
    std::sort(levels.begin(), levels.end());
    // With an empty catalogue the parser would refuse every level at its first grid number,
    // burying the real cause, which LoadItemCatalogue has already reported. The file names are
    // still checked above.
    if (!catalogue.empty()) {
        for (const auto& [number, path] : levels) {
            // Binary mode hands over the bytes unchanged; the parser strips the '\r' of Windows
            // line ends itself.
            std::ifstream in(path, std::ios::binary);
            std::stringstream text;
            text << in.rdbuf();
            auto found = CheckLevelText(path.string(), text.str(), catalogue);
            faults.insert(faults.end(), found.begin(), found.end());
        }
    }
    engine::Resources::SetRoot(previousRoot);
    return faults;
}

}  // namespace game
