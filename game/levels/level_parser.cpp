/*
 * Turns the text of a level file into a MapData and a target. Parse makes a Reader for one call;
 * its Run cuts the text into lines, and ReadLine sends each to the branch for its keyword or, when
 * it has none, to ReadRow as a row of the grid. SIZE must come before the first row, while the
 * other keywords may stand anywhere. A fault passes back up as false through Fail, and Run then
 * drops the half-read level but keeps the message. Colours are collected from the rows, and a
 * fallback set is drawn at the end if there were none.
 */
#include "game/levels/level_parser.h"

#include <algorithm>
#include <array>

#include "engine/core/random.h"
#include "game/levels/level_text.h"

namespace game {
namespace {

constexpr std::string_view kMode = "MODE";
constexpr std::string_view kSize = "SIZE";
constexpr std::string_view kLimit = "LIMIT";
constexpr std::string_view kColorLimit = "COLOR LIMIT";
constexpr std::string_view kStars = "STARS";
constexpr std::string_view kPowerups = "POWERUPS";
// A line must start with exactly this spelling. One that starts with "TARGET" is taken for a row
// of the grid and refused.
constexpr std::string_view kTarget = "TRAGET";

bool HasColor(const std::map<int32_t, ItemColor>& dict, ItemColor color) {
    return std::any_of(dict.begin(), dict.end(), [&](const auto& e) { return e.second == color; });
}

// One pass over the text; the first fault ends it.
class Reader {
public:
    // Keeps a view of the text and a reference to the catalogue, so both must outlive the Reader.
    Reader(std::string_view text, const std::vector<ItemKind>& catalogue)
        : text_(text), catalogue_(catalogue) {
        result_.mapData = std::make_shared<MapData>();
        // Has to start empty: Run takes an empty dictionary at the end as the sign that no
        // ordinary ball was seen.
        result_.mapData->colorsDict.clear();
    }

    // Good for one call only, as it moves the result out of the Reader.
    LevelParseResult Run() {
        // Editors on Windows start a UTF-8 file with a byte-order mark; it is not a grid row.
        constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
        size_t pos = text_.starts_with(kByteOrderMark) ? kByteOrderMark.size() : 0;
        if (text_.starts_with("\xFF\xFE") || text_.starts_with("\xFE\xFF")) {
            Fail(1, "the file is UTF-16 text; save the level as UTF-8");
            result_.mapData.reset();
            return std::move(result_);
        }
        int lineNumber = 0;
        while (pos < text_.size()) {
            size_t end = text_.find('\n', pos);
            if (end == std::string_view::npos) end = text_.size();
            std::string_view line = text_.substr(pos, end - pos);
            pos = end + 1;
            // Counted before blank lines are skipped, so the numbers match what a text editor
            // shows.
            ++lineNumber;
            if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
            if (line.empty()) continue;
            if (!ReadLine(line, lineNumber)) {
                // The null mapData is what makes the result test false. errorLine and error stay
                // set for the caller.
                result_.mapData.reset();
                result_.targetManager.reset();
                result_.targetText.clear();
                return std::move(result_);
            }
        }
        // Waits for the last line, because a later row may still bring a colour and COLOR LIMIT
        // may stand below the grid.
        if (result_.mapData->colorsDict.empty()) AddFallbackColors();
        result_.targetManager = std::move(target_);
        return std::move(result_);
    }

private:
    // Returns false so that a reading method can record the fault and give up in one statement.
    bool Fail(int line, std::string what) {
        result_.errorLine = line;
        result_.error = std::move(what);
        return false;
    }

    // The numbers after a keyword, at least `need` of them.
    bool Numbers(std::string_view line, std::string_view keyword, size_t need, int lineNumber,
                 std::vector<int32_t>& out) {
        // "STARS 100/200/300" becomes the pieces 100, 200 and 300. Pieces beyond `need` must be
        // whole numbers too and are returned with the rest; it is up to the caller to use or
        // refuse them.
        std::string rest = LevelText::RemoveAll(line, keyword);
        auto pieces = LevelText::Split(LevelText::Trim(rest), "/");
        if (pieces.size() < need)
            return Fail(lineNumber, std::string(keyword) + " needs " + std::to_string(need) +
                                        " numbers, found " + std::to_string(pieces.size()));
        out.clear();
        for (std::string_view piece : pieces) {
            auto n = LevelText::ParseInt(piece);
            if (!n)
                return Fail(lineNumber, std::string(keyword) + ": '" +
                                            std::string(LevelText::Trim(piece)) +
                                            "' is not a whole number");
            out.push_back(*n);
        }
        return true;
    }

    // Keywords count only at the start of the line, so "COLOR LIMIT" is not caught by the LIMIT
    // branch above it. When a keyword is repeated, the later line overwrites the earlier values.
    bool ReadLine(std::string_view line, int n) {
        MapData& data = *result_.mapData;
        std::vector<int32_t> v;
        if (line.starts_with(kMode)) return true;
        if (line.starts_with(kSize)) {
            if (!Numbers(line, kSize, 2, n, v)) return false;
            // The rows already read were laid out in the old size.
            if (!result_.lines.rows.empty()) return Fail(n, "SIZE comes after a row of the grid");
            if (v[0] < 0 || v[1] < 0) return Fail(n, "SIZE cannot be negative");
            const std::string size = "SIZE " + std::to_string(v[0]) + "/" + std::to_string(v[1]);
            if (v[0] > LevelParser::kMaxCols)
                return Fail(n, size + ": at most " + std::to_string(LevelParser::kMaxCols) +
                                   " columns fit between the side walls");
            if (v[1] > LevelParser::kMaxRows)
                return Fail(n,
                            size + ": at most " + std::to_string(LevelParser::kMaxRows) + " rows");
            // Stored only after all the checks. The limits also keep the grid allocated in ReadRow
            // to at most 11 x 100 = 1100 cells.
            data.maxCols = v[0];
            data.maxRows = v[1];
            result_.lines.size = n;
            return true;
        }
        if (line.starts_with(kLimit)) {
            if (!Numbers(line, kLimit, 2, n, v)) return false;
            // Neither the type nor the amount is range-checked here; CheckLevelText reports a type
            // other than MOVE or TIME.
            data.limitType = static_cast<LimitType>(v[0]);
            data.setLimitAmount(static_cast<float>(v[1]));
            result_.lines.limit = n;
            return true;
        }
        if (line.starts_with(kColorLimit)) {
            std::string rest = LevelText::RemoveAll(line, kColorLimit);
            auto colors = LevelText::ParseInt(rest);
            if (!colors)
                return Fail(n, "COLOR LIMIT: '" + std::string(LevelText::Trim(rest)) +
                                   "' is not a whole number");
            if (*colors < 0) return Fail(n, "COLOR LIMIT cannot be negative");
            data.colors = *colors;
            result_.lines.colorLimit = n;
            return true;
        }
        if (line.starts_with(kStars)) {
            if (!Numbers(line, kStars, 3, n, v)) return false;
            data.star_1_number = v[0];
            data.star_2_number = v[1];
            data.star_3_number = v[2];
            result_.lines.stars = n;
            return true;
        }
        if (line.starts_with(kPowerups)) {
            if (!Numbers(line, kPowerups, 4, n, v)) return false;
            // Numbers only guarantees the lower bound. The copy below writes as many values as it
            // is given, so a fifth must be refused first.
            if (v.size() != 4)
                return Fail(n,
                            "POWERUPS needs exactly 4 numbers, found " + std::to_string(v.size()));
            std::copy(v.begin(), v.end(), data.powerups.begin());
            result_.lines.powerups = n;
            return true;
        }
        if (line.starts_with(kTarget)) return ReadTarget(line, n);
        return ReadRow(line, n);
    }

    // "TRAGET 2/3,10" gives type 2 and the entry text "3,10"; anything after a second slash is
    // ignored. A type outside the known four is not refused here but reported by CheckTarget.
    bool ReadTarget(std::string_view line, int n) {
        std::string rest = LevelText::RemoveAll(line, kTarget);
        auto pieces = LevelText::Split(LevelText::Trim(rest), "/");
        if (pieces.size() < 2) return Fail(n, "TRAGET needs a type and a target text");
        auto type = LevelText::ParseInt(pieces[0]);
        if (!type)
            return Fail(n, "TRAGET: '" + std::string(LevelText::Trim(pieces[0])) +
                               "' is not a whole number");
        auto manager = std::make_shared<TargetManager>(static_cast<TargetType>(*type));
        std::string error;
        if (!manager->setTarget(pieces[1], error)) return Fail(n, "TRAGET: " + error);
        // Kept aside until Run has read the whole text, so a refused file never hands out a
        // target. A later target line replaces this one.
        target_ = std::move(manager);
        result_.targetText = std::string(pieces[1]);
        result_.lines.target = n;
        return true;
    }

    bool ReadRow(std::string_view line, int n) {
        MapData& data = *result_.mapData;
        // Line numbers start at 1, so 0 here means that no SIZE line has been read and the grid
        // has no width yet.
        if (!result_.lines.size) return Fail(n, "a row of the grid comes before the SIZE line");
        if (row_ >= data.maxRows)
            return Fail(n, "more rows than the " + std::to_string(data.maxRows) + " of SIZE");
        auto pieces = LevelText::Split(line, " ");
        for (size_t j = 0; j < pieces.size(); ++j) {
            auto number = LevelText::ParseInt(pieces[j]);
            if (!number) {
                // Built piece by piece: g++ 12 warns (-Wrestrict) on the chained form.
                std::string what = "'";
                what += LevelText::Trim(pieces[j]);
                what += "' is not a catalogue number";
                return Fail(n, what);
            }
            if (*number < 0 || static_cast<size_t>(*number) >= catalogue_.size())
                return Fail(n, "catalogue number " + std::to_string(*number) +
                                   " is not in the catalogue of " +
                                   std::to_string(catalogue_.size()) + " entries");
            const ItemKind& kind = catalogue_[*number];
            // Colours get keys from 0 in the order they first appear: a row "3 1 3" of ordinary
            // CAT and BEAR balls gives 0 = CAT, 1 = BEAR. Number 0 is the empty cell and brings no
            // colour, whatever its catalogue entry says.
            if (*number > 0 && kind.itemType == ItemTypes::Simple &&
                kind.color != ItemColor::random && kind.color != ItemColor::Unbreakable &&
                !HasColor(data.colorsDict, kind.color))
                data.colorsDict[colorKey_++] = kind.color;
            // Made at the first row, when the size is final because a later SIZE is refused. Cells
            // that a short row does not name keep this 0.
            if (!gridMade_) {
                data.map.assign(static_cast<size_t>(data.maxCols) * data.maxRows, 0);
                gridMade_ = true;
            }
            // A long row runs on into the next one, but never past the grid.
            size_t cell = j + static_cast<size_t>(data.maxCols) * row_;
            if (cell >= data.map.size())
                return Fail(n, "the row runs past the end of the " + std::to_string(data.maxCols) +
                                   "x" + std::to_string(data.maxRows) + " grid");
            data.map[cell] = *number;
        }
        result_.lines.rows.push_back(n);
        ++row_;
        return true;
    }

    void AddFallbackColors() {
        MapData& data = *result_.mapData;
        result_.usedColorFallback = true;
        data.colorsDict[0] = ItemColor::FROG;
        data.colorsDict[1] = ItemColor::CAT;
        // Only three colours can be drawn; a larger limit would never finish.
        constexpr std::array<ItemColor, 3> pool{ItemColor::BEAR, ItemColor::BIRD, ItemColor::DEER};
        // COLOR LIMIT 4 gives 2 extra colours under keys 2 and 3. A limit of 2 or less gives 0 or
        // a negative number, so the loop is skipped and the first two colours remain.
        int32_t extra = std::min(data.colors, LevelParser::kMaxFallbackColors) - 2;
        for (int32_t j = 0; j < extra; ++j) {
            ItemColor color;
            // Draws again while the colour is already taken. At most two of the three are taken at
            // this point, so a free one is always left.
            do {
                color = pool[engine::Random::Range(0, static_cast<int>(pool.size()))];
            } while (HasColor(data.colorsDict, color));
            data.colorsDict[j + 2] = color;
        }
    }

    std::string_view text_;
    const std::vector<ItemKind>& catalogue_;
    LevelParseResult result_;
    // The target read so far; it moves into the result only when the whole text was accepted.
    std::shared_ptr<TargetManager> target_;
    int32_t colorKey_ = 0;
    int32_t row_ = 0;
    bool gridMade_ = false;
};

}  // namespace

LevelParseResult LevelParser::Parse(std::string_view text, const std::vector<ItemKind>& catalogue) {
    return Reader(text, catalogue).Run();
}

}  // namespace game
