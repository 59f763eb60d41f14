/*
 * Works in two rounds: the first sets a limit for each level from the figures passed in, the
 * second replays the levels whose limit differs and takes their stars from the new scores.
 * Proposals gather in a map by level number, which the printing and writing at the end both read,
 * so a level dropped on the way is neither printed as a suggestion nor written. The level files
 * themselves are touched only in that last step, after the replay has succeeded.
 */
#include "tools/levelprove/suggestion_pass.h"

#include <stdlib.h>

#include <array>
#include <cstdio>
#include <map>
#include <string>

#include "tools/levelprove/suggest.h"

namespace levelprove {
namespace {

namespace fs = std::filesystem;

// The stars stay 0/0/0 until winning scores under the proposed limit are known.
struct Proposal {
    int32_t limitType = 0;
    int32_t limit = 0;
    std::array<int64_t, 3> stars{};
};

bool WriteHeader(const fs::path& file, int32_t limitType, int32_t limit,
                 const std::array<int64_t, 3>& stars, std::string& error) {
    auto text = ReadFile(file);
    if (!text) {
        error = "cannot read " + file.string();
        return false;
    }
    return WriteFileAtomically(file, RewriteHeader(*text, limitType, limit, stars), error);
}

/// The levels played again with their new limits, by level number; empty after an error,
/// which is printed.
std::map<int32_t, LevelFigures> Replay(const std::vector<Level>& replay,
                                       const std::vector<uint32_t>& seeds,
                                       const RunnerConfig& config, int& stopSignal, bool& ok) {
    std::map<int32_t, LevelFigures> replayed;
    // mkdtemp replaces the X's in place, so from here on `pattern` holds the real folder name,
    // which the error message and the final removal use.
    std::string pattern = (fs::temp_directory_path() / "levelprove-content-XXXXXX").string();
    if (!mkdtemp(pattern.data())) {
        std::fprintf(stderr, "levelprove: cannot make a temporary folder for the content\n");
        ok = false;
        return replayed;
    }
    const fs::path copy = fs::path(pattern) / "content";
    std::error_code ec;
    std::string error;
    fs::copy(config.contentDir, copy, fs::copy_options::recursive, ec);
    if (ec) error = ec.message();
    // The copies get the new limit but keep the old stars, as new ones need the scores of this
    // replay. The first error ends the loop and prevents the replay.
    for (const Level& level : replay) {
        if (!error.empty()) break;
        const fs::path file = copy / fs::relative(level.file, config.contentDir, ec);
        if (ec)
            error = ec.message();
        else
            WriteHeader(file, level.header.limitType, level.header.limit, level.header.stars,
                        error);
    }
    if (error.empty()) {
        std::fprintf(stderr, "levelprove: playing %zu levels again with their new limits\n",
                     replay.size());
        RunnerConfig again = config;
        again.contentDir = copy;
        for (LevelFigures& f : PlayLevels(replay, seeds, again, stopSignal))
            replayed[f.level] = std::move(f);
    } else {
        std::fprintf(stderr, "levelprove: cannot try the new limits in %s: %s\n", pattern.c_str(),
                     error.c_str());
        ok = false;
    }
    // Reached after success and failure alike; a failed removal is ignored and does not change the
    // result.
    fs::remove_all(pattern, ec);
    return replayed;
}

}  // namespace

bool SuggestionPass(const std::vector<Level>& levels, const std::vector<LevelFigures>& figures,
                    const std::vector<uint32_t>& seeds, const RunnerConfig& config, bool write,
                    int& stopSignal) {
    bool ok = true;
    std::map<int32_t, Proposal> proposals;
    std::vector<Level> replay;
    // Figures are matched to levels by index, so both lists must be in the same order.
    for (size_t i = 0; i < levels.size(); ++i) {
        const LevelFigures& f = figures[i];
        const LevelHeader& header = levels[i].header;
        if (!f.faults.empty()) ok = false;
        auto limit = SuggestLimit(f);
        if (f.broken > 0 || !limit) {
            std::printf("level %d: no suggestion: %s\n", f.level,
                        f.broken > 0 ? "broken" : "never won");
            ok = false;
            continue;
        }
        Proposal& p = proposals[f.level] = {header.limitType, *limit, {}};
        // With a worst win of 12 shots the margin is (12 + 4) / 5 = 3 and the limit 15. A header
        // already limited to 15 keeps its scores; any other is replayed.
        if (*limit != header.limit || !header.hasLimit) {
            Level again = levels[i];
            again.header.limit = *limit;
            again.header.hasLimit = true;
            replay.push_back(again);
        } else {
            p.stars = *SuggestStars(f.winningScores);  // won, so there are scores
        }
    }
    if (!replay.empty()) {
        std::map<int32_t, LevelFigures> replayed = Replay(replay, seeds, config, stopSignal, ok);
        // Without replay figures nothing is suggested or written, not even for levels whose limit
        // stays.
        if (stopSignal != 0 || replayed.empty()) return false;
        for (const auto& [level, f] : replayed) {
            if (!f.faults.empty()) ok = false;
            Proposal& p = proposals[level];
            // Winning scores 900, 2617, 3000 and 4000 have the lower median 2617, which gives
            // 872/1744/2617, rounded to 870/1740/2610.
            if (auto stars = SuggestStars(f.winningScores)) {
                p.stars = *stars;
                continue;
            }
            std::printf("level %d: no suggestion: never won again with LIMIT %d/%d\n", level,
                        p.limitType, p.limit);
            ok = false;
            // `p` refers into this map, so the erase comes after its last use.
            proposals.erase(level);
        }
    }

    for (const auto& [level, p] : proposals)
        std::printf("level %d: suggest LIMIT %d/%d, STARS %lld/%lld/%lld\n", level, p.limitType,
                    p.limit, static_cast<long long>(p.stars[0]), static_cast<long long>(p.stars[1]),
                    static_cast<long long>(p.stars[2]));
    if (!write) return ok;
    for (const Level& level : levels) {
        auto p = proposals.find(level.number);
        if (p == proposals.end()) continue;
        std::string error;
        // A failed write is reported and the loop goes on; files already written stay changed.
        if (!WriteHeader(level.file, p->second.limitType, p->second.limit, p->second.stars,
                         error)) {
            std::fprintf(stderr, "levelprove: level %d: %s\n", level.number, error.c_str());
            ok = false;
            continue;
        }
        std::printf("level %d: wrote %s\n", level.number, level.file.c_str());
    }
    return ok;
}

}  // namespace levelprove
