// levelprove [options] [CONTENT_DIR]: plays every level with the bot over several seeds, in
// child processes, and says per level how often it was won within its move limit, with how many
// shots, and how many stars; exits 1 when a level is never won, never earns three stars, is
// broken, or a game fails. With --suggest it proposes the LIMIT and STARS lines instead.

#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include "engine/resources/resources.h"
#include "game/levels/level_count.h"
#include "tools/levelprove/level_set.h"
#include "tools/levelprove/options.h"
#include "tools/levelprove/suggestion_pass.h"

namespace {

using namespace levelprove;
namespace fs = std::filesystem;

constexpr int kExitOk = 0;
constexpr int kExitFailed = 1;
constexpr int kExitUsage = 2;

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

    const std::vector<Level> levels = ReadLevels(first, last);

    std::fprintf(stderr, "levelprove: levels %d to %d, %zu seeds each, %d games at once, with %s\n",
                 first, last, options->seeds.size(), config.jobs, config.program.c_str());
    int stopSignal = 0;
    const std::vector<LevelFigures> figures =
        PlayLevels(levels, options->seeds, config, stopSignal);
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

    if (options->suggest) {
        const bool ok =
            SuggestionPass(levels, figures, options->seeds, config, options->write, stopSignal);
        if (stopSignal != 0) EndBy(stopSignal);
        return ok ? kExitOk : kExitFailed;
    }
    return failures.empty() ? kExitOk : kExitFailed;
}
