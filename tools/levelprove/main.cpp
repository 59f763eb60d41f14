// levelprove [options] [CONTENT_DIR]: plays every level with the bot over several seeds, in
// child processes, and says per level how often it was won within its move limit, with how many
// shots, and how many stars; exits 1 when a level is never won, never earns three stars, is
// broken, or a game fails. With --suggest it proposes the LIMIT and STARS lines instead.

#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <thread>

#include "engine/resources/resources.h"
#include "game/levels/level_count.h"
#include "tools/levelprove/child_runner.h"
#include "tools/levelprove/level_figures.h"
#include "tools/levelprove/level_header.h"
#include "tools/levelprove/options.h"
#include "tools/levelprove/suggest.h"

namespace {

using namespace levelprove;
namespace fs = std::filesystem;

constexpr int kExitOk = 0;
constexpr int kExitFailed = 1;
constexpr int kExitUsage = 2;

/// The game time a bot game may take: the level's end sequence plus a few seconds a shot, well
/// over what any shot takes (a flight, a clear, a drop, the board moving).
constexpr double kBaseGameSeconds = 120;
constexpr double kGameSecondsPerMove = 15;

struct Level {
    int32_t number = 0;
    fs::path file;
    LevelHeader header;
};

/// Ends the process by the signal that stopped it (its games ended and their folders gone), so
/// the caller sees the signal.
[[noreturn]] void EndBy(int signal) {
    std::fprintf(stderr, "levelprove: stopped by signal %d\n", signal);
    std::signal(signal, SIG_DFL);
    std::raise(signal);
    std::_Exit(128 + signal);
}

std::string Count(int32_t n, const char* one, const char* many) {
    return std::to_string(n) + " " + (n == 1 ? one : many);
}

int Refuse(const std::string& error) {
    std::fprintf(stderr, "levelprove: %s\n%s", error.c_str(), Usage().c_str());
    return kExitUsage;
}

/// The zoopop of the same build tree (the tool is <build>/tools/levelprove, the game
/// <build>/apps/zoopop/zoopop), or the one installed beside it.
fs::path DefaultProgram() {
    std::error_code ec;
    fs::path self = fs::read_symlink("/proc/self/exe", ec);
    if (ec) return {};
    for (const fs::path& candidate :
         {self.parent_path().parent_path() / "apps" / "zoopop" / "zoopop",
          self.parent_path() / "zoopop"}) {
        if (access(candidate.c_str(), X_OK) == 0) return candidate;
    }
    return {};
}

fs::path ContentFolder(const Options& options) {
    if (!options.contentDir.empty()) return options.contentDir;
    if (const char* env = std::getenv("ZOOPOP_CONTENT"); env && *env) return env;
    return engine::Resources::root();
}

std::vector<RunJob> JobsFor(const std::vector<Level>& levels, const Options& options) {
    std::vector<RunJob> jobs;
    for (const Level& level : levels)
        for (uint32_t seed : options.seeds)
            jobs.push_back(
                {level.number, seed, kBaseGameSeconds + kGameSecondsPerMove * level.header.limit});
    return jobs;
}

/// Plays the levels and adds up each one's runs, in level order.
std::vector<LevelFigures> Play(const std::vector<Level>& levels, const Options& options,
                               const RunnerConfig& config, int& stopSignal) {
    const std::vector<RunJob> jobs = JobsFor(levels, options);
    const std::vector<RunResult> results = RunAll(jobs, config, stopSignal);
    std::vector<LevelFigures> figures;
    size_t at = 0;
    for (const Level& level : levels) {
        std::vector<SeedRun> runs;
        for (uint32_t seed : options.seeds) runs.push_back({seed, results[at++]});
        figures.push_back(Tally(level.number, level.header, runs));
    }
    return figures;
}

struct Proposal {
    int32_t level = 0;
    int32_t limitType = 0;
    int32_t limit = 0;
    std::array<int64_t, 3> stars{};
};

/// The suggestions for every level that was won. A level whose limit changes is played again
/// with that limit (in a copy of the content): the score depends on the moves left at the win,
/// so its stars are set from the scores under the new limit, and the new limit is proved.
int Suggest(const std::vector<Level>& levels, const std::vector<LevelFigures>& figures,
            const Options& options, const RunnerConfig& config) {
    int status = kExitOk;
    std::map<int32_t, Proposal> proposals;
    std::vector<Level> replay;
    for (size_t i = 0; i < levels.size(); ++i) {
        const LevelFigures& f = figures[i];
        if (!f.faults.empty()) status = kExitFailed;
        auto limit = SuggestLimit(f);
        if (f.broken > 0 || !limit) {
            std::printf("level %d: no suggestion: %s\n", f.level,
                        f.broken > 0 ? "broken" : "never won");
            status = kExitFailed;
            continue;
        }
        Proposal p{f.level, levels[i].header.limitType, *limit, {}};
        proposals[f.level] = p;
        if (*limit != levels[i].header.limit || !levels[i].header.hasLimit) {
            Level again = levels[i];
            again.header.limit = *limit;
            again.header.hasLimit = true;
            replay.push_back(again);
        } else if (auto stars = SuggestStars(f.winningScores)) {
            proposals[f.level].stars = *stars;
        }
    }

    std::map<int32_t, LevelFigures> replayed;
    if (!replay.empty()) {
        std::string error;
        std::string pattern = (fs::temp_directory_path() / "levelprove-content-XXXXXX").string();
        if (!mkdtemp(pattern.data())) {
            std::fprintf(stderr, "levelprove: cannot make a temporary folder\n");
            return kExitFailed;
        }
        const fs::path copy = fs::path(pattern) / "content";
        std::error_code ec;
        fs::copy(config.contentDir, copy, fs::copy_options::recursive, ec);
        for (const Level& level : replay) {
            if (ec) break;
            fs::path file = copy / fs::relative(level.file, config.contentDir, ec);
            auto text = ReadFile(file);
            if (ec || !text ||
                !WriteFileAtomically(file,
                                     RewriteHeader(*text, level.header.limitType,
                                                   level.header.limit, level.header.stars),
                                     error))
                ec = std::make_error_code(std::errc::io_error);
        }
        if (ec) {
            std::fprintf(stderr,
                         "levelprove: cannot copy the content to %s to try the limits%s%s\n",
                         pattern.c_str(), error.empty() ? "" : ": ", error.c_str());
            fs::remove_all(pattern, ec);
            return kExitFailed;
        }
        std::fprintf(stderr, "levelprove: playing %zu levels again with their new limits\n",
                     replay.size());
        RunnerConfig again = config;
        again.contentDir = copy;
        int stopSignal = 0;
        for (LevelFigures& f : Play(replay, options, again, stopSignal))
            replayed[f.level] = std::move(f);
        fs::remove_all(pattern, ec);
        if (stopSignal != 0) EndBy(stopSignal);
    }

    for (auto it = proposals.begin(); it != proposals.end();) {
        Proposal& p = it->second;
        if (auto again = replayed.find(p.level); again != replayed.end()) {
            const LevelFigures& f = again->second;
            if (!f.faults.empty()) status = kExitFailed;
            auto stars = SuggestStars(f.winningScores);
            if (!stars) {
                std::printf("level %d: no suggestion: never won again with LIMIT %d/%d\n", p.level,
                            p.limitType, p.limit);
                status = kExitFailed;
                it = proposals.erase(it);
                continue;
            }
            p.stars = *stars;
        }
        std::printf("level %d: suggest LIMIT %d/%d, STARS %lld/%lld/%lld\n", p.level, p.limitType,
                    p.limit, static_cast<long long>(p.stars[0]), static_cast<long long>(p.stars[1]),
                    static_cast<long long>(p.stars[2]));
        ++it;
    }

    if (!options.write) return status;
    for (const Level& level : levels) {
        auto p = proposals.find(level.number);
        if (p == proposals.end()) continue;
        auto text = ReadFile(level.file);
        std::string error = "cannot read it";
        if (!text || !WriteFileAtomically(level.file,
                                          RewriteHeader(*text, p->second.limitType, p->second.limit,
                                                        p->second.stars),
                                          error)) {
            std::fprintf(stderr, "levelprove: level %d: %s\n", level.number, error.c_str());
            status = kExitFailed;
            continue;
        }
        std::printf("level %d: wrote %s\n", level.number, level.file.c_str());
    }
    return status;
}

}  // namespace

int main(int argc, char** argv) {
    std::string error;
    auto options = ParseOptions(std::vector<std::string>(argv + 1, argv + argc), error);
    if (!options) return Refuse(error);
    if (options->help) {
        std::fputs(Usage().c_str(), stdout);
        return kExitOk;
    }

    std::error_code ec;
    RunnerConfig config;
    config.contentDir = fs::absolute(ContentFolder(*options), ec);
    if (ec || !fs::is_directory(config.contentDir, ec))
        return Refuse("the content folder '" + config.contentDir.string() + "' does not exist");
    config.program = options->program.empty() ? DefaultProgram() : fs::path(options->program);
    if (config.program.empty()) return Refuse("no zoopop beside levelprove; give --program");
    config.program = fs::absolute(config.program, ec);
    if (access(config.program.c_str(), X_OK) != 0 || fs::is_directory(config.program, ec))
        return Refuse("the program '" + config.program.string() + "' cannot be run");
    config.jobs = options->jobs > 0
                      ? options->jobs
                      : std::max(1, static_cast<int32_t>(std::thread::hardware_concurrency()));
    config.timeoutSeconds = options->timeoutSeconds;

    engine::Resources::SetRoot(config.contentDir);
    const int32_t count = game::LevelCount();
    if (count == 0) return Refuse("no levels in " + config.contentDir.string());
    auto [first, last] = options->levels.value_or(std::make_pair(1, count));
    if (last > count)
        return Refuse("--levels " + std::to_string(first) + "-" + std::to_string(last) +
                      ": the levels are 1 to " + std::to_string(count));

    std::vector<Level> levels;
    for (int32_t n = first; n <= last; ++n) {
        Level level{
            n,
            engine::Resources::FindFile(typeid(engine::TextAsset), "level/" + std::to_string(n)),
            {}};
        // A file that cannot be read is left to the bot to call broken.
        if (auto text = ReadFile(level.file)) level.header = ReadHeader(*text);
        levels.push_back(std::move(level));
    }

    std::fprintf(stderr, "levelprove: levels %d to %d, %zu seeds each, %d games at once, with %s\n",
                 first, last, options->seeds.size(), config.jobs, config.program.c_str());
    int stopSignal = 0;
    const std::vector<LevelFigures> figures = Play(levels, *options, config, stopSignal);
    if (stopSignal != 0) EndBy(stopSignal);
    std::vector<std::string> failures;
    int32_t failed = 0;
    for (const LevelFigures& f : figures) {
        std::printf("%s\n", FormatFigures(f).c_str());
        auto lines = Failures(f);
        if (!lines.empty()) ++failed;
        failures.insert(failures.end(), lines.begin(), lines.end());
    }
    for (const std::string& line : failures) std::printf("%s\n", line.c_str());
    const auto played = static_cast<int32_t>(levels.size());
    std::printf("levelprove: %s, %s each: %d passed, %d failed\n",
                Count(played, "level", "levels").c_str(),
                Count(static_cast<int32_t>(options->seeds.size()), "seed", "seeds").c_str(),
                played - failed, failed);
    std::fflush(stdout);

    if (options->suggest) return Suggest(levels, figures, *options, config);
    return failures.empty() ? kExitOk : kExitFailed;
}
