// zoopop: the game's program. Reads the command line, opens the settings store, loads the menu
// scene and runs the frame loop (headless in simulated time, or paced by the clock).

#include <stdlib.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "apps/zoopop/content_root.h"
#include "apps/zoopop/frame_pacer.h"
#include "apps/zoopop/frame_times.h"
#include "apps/zoopop/options.h"
#include "apps/zoopop/stop_signals.h"
#include "apps/zoopop/version.h"
#include "engine/api.h"
#include "engine/render/render_system.h"
#include "engine/render/renderer_probe.h"
#include "game/bot/auto_player.h"
#include "game/flow/data_manager.h"
#include "game/flow/game_manager.h"
#include "game/foundation/prefab_path.h"
#include "game/levels/level_count.h"
#include "game/register_components.h"

namespace {

// SQLite application id of the player's store ("ZOOP"): stores written by earlier versions carry
// it.
constexpr int kStoreApplicationId = 0x5A4F4F50;

// Goes into the level the way a level button does, once the start scene's objects have started;
// without a level, into the stored current one. False when there is no game manager to do it.
bool EnterLevel(engine::Engine& engine, std::optional<int> level) {
    engine.Step(0);
    auto manager = game::GameManager::Instance();
    if (!manager) {
        engine::Log::Error("zoopop: the start scene has no game manager; --level is ignored");
        return false;
    }
    if (level) game::DataManager::Instance()->setCurrentLevel(*level);
    manager->ChangeScene(game::PrefabPath::SCENE_GAME);
    return true;
}

// Exit statuses: the run ended, a screenshot could not be written, the command line is refused,
// the level the bot was to play cannot be played.
constexpr int kExitOk = 0;
constexpr int kExitFailed = 1;
constexpr int kExitUsage = 2;
constexpr int kExitBroken = 3;
// A frame that starts this long after the one before shows as a stutter at 60 frames a second
// (a frame and a half).
constexpr std::chrono::milliseconds kLateFrame{25};

// A store folder of its own for a headless bot, so that the player's progress and lives stay
// as they are; removed with its contents when the run ends.
class ScratchStore {
public:
    ScratchStore() {
        std::error_code ec;
        std::string pattern =
            (std::filesystem::temp_directory_path(ec) / "zoopop-autoplay-XXXXXX").string();
        // mkdtemp makes the folder itself, private to this user, under a name nobody guessed.
        if (!ec && ::mkdtemp(pattern.data())) path_ = pattern;
    }
    ~ScratchStore() {
        std::error_code ec;
        if (!path_.empty()) std::filesystem::remove_all(path_, ec);
    }
    ScratchStore(const ScratchStore&) = delete;
    ScratchStore& operator=(const ScratchStore&) = delete;
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

int Refuse(const std::string& error) {
    std::fprintf(stderr, "zoopop: %s\n%s", error.c_str(), app::Usage().c_str());
    return kExitUsage;
}

// `elapsed` is the run's own seconds: a paused game (time scale 0) still ends on time.
bool Finished(const app::Options& o, long frames, double elapsed) {
    // A stop signal is only noted by its handler; the request is made here, between frames.
    if (app::StopSignal() != 0) engine::Application::Quit();
    if (engine::Application::quitRequested()) return true;
    if (o.frames && frames >= *o.frames) return true;
    if (o.seconds && elapsed >= *o.seconds - 1e-9) return true;
    return false;
}

// Runs the game to its end; the exit status.
int Play(const app::Options& options) {
    // Made before the engine and removed after it, once the store is closed.
    std::optional<ScratchStore> scratch;
    std::string dataDir = options.dataDir;
    if (options.autoplay && options.headless && dataDir.empty()) {
        scratch.emplace();
        if (scratch->path().empty()) {
            std::fprintf(stderr, "zoopop: no temporary folder for the bot's store\n");
            return kExitFailed;
        }
        dataDir = scratch->path();
    }
    engine::EngineConfig config;
    config.headless = options.headless;
    config.width = options.windowWidth;
    config.height = options.windowHeight;
    config.fullscreen = options.fullscreen;
    config.renderer = options.renderer;
    config.mute = options.mute || options.headless;
    config.screenshot = options.screenshot;
    config.title = "Zoopop";
    config.dataFolderName = "zoopop";
    config.storeApplicationId = kStoreApplicationId;
    engine::Engine engine(config);
    if (options.seed)
        engine::Random::InitState(*options.seed);
    else
        engine::Random::Randomize();
    engine.OpenSettings(dataDir);
    game::RegisterComponents();

    const std::string scene = options.scene.empty() ? "MenuScene" : options.scene;
    if (!engine::SceneManager::LoadScene(scene))
        engine::Log::Error("zoopop: the scene '" + scene +
                           "' could not be loaded; running an empty scene");
    std::optional<game::AutoPlayer> bot;
    if (options.level || options.autoplay) {
        const bool entered = EnterLevel(engine, options.level);
        if (options.autoplay && entered) bot.emplace();
    }

    const float step =
        1.0f / static_cast<float>(std::max(1, engine::Application::targetFrameRate()));
    long frames = 0;
    double elapsed = 0;
    // The bot's level has ended: its line is printed and the run ends.
    auto botDone = [&bot] {
        if (!bot) return false;
        bot->Tick();
        return bot->result().has_value();
    };
    if (options.headless) {
        // Simulated time: every frame advances the clock by one step, as fast as it can.
        while (!Finished(options, frames, elapsed) && !botDone()) {
            engine.Step(step);
            elapsed += engine::Time::unscaledDeltaTime();
            ++frames;
        }
    } else {
        // Real time, paced by the display where the present waits for it, else by sleeping.
        const auto* render = engine.GetSystem<engine::RenderSystem>();
        app::FramePacer pacer(step, render && render->vsync());
        app::FrameTimes times(kLateFrame);
        auto last = std::chrono::steady_clock::now();
        while (!Finished(options, frames, elapsed) && !botDone()) {
            auto now = std::chrono::steady_clock::now();
            times.FrameStarted(now);
            engine.Step(std::chrono::duration<float>(now - last).count());
            elapsed += engine::Time::unscaledDeltaTime();
            last = now;
            ++frames;
            pacer.FrameDone();
        }
        engine::Log::Info(times.Line());
    }
    int status = kExitOk;
    if (bot && bot->result() && app::StopSignal() == 0) {
        std::printf("%s\n", bot->result()->Line().c_str());
        std::fflush(stdout);
        if (bot->result()->outcome == game::LevelResult::Outcome::Broken) status = kExitBroken;
        std::fprintf(stderr,
                     "zoopop: the bot played %.2f s of game time in %ld frames; %d of %d "
                     "landings on the cell predicted\n",
                     elapsed, frames, bot->landingsPredicted(), bot->landingsSeen());
    }
    engine::Application::DispatchQuit();
    auto* render = engine.GetSystem<engine::RenderSystem>();
    // An interrupted run leaves no picture.
    if (app::StopSignal() != 0 && render) render->DiscardScreenshot();
    if (!options.screenshot.empty() && app::StopSignal() == 0) {
        if (!render || !render->WriteScreenshot()) {
            std::fprintf(stderr, "zoopop: the screenshot could not be written to %s\n",
                         options.screenshot.c_str());
            return kExitFailed;
        }
    }
    return status;
}

}  // namespace

int main(int argc, char** argv) {
    // Before anything else: the program may have been started only to look at the renderer.
    engine::AnswerRendererProbe(argc, argv);
    std::string error;
    auto options = app::ParseOptions(std::vector<std::string>(argv + 1, argv + argc), error);
    if (!options) return Refuse(error);
    if (options->help) {
        std::fputs(app::Usage().c_str(), stdout);
        return kExitOk;
    }
    if (options->version) {
        std::fputs(app::VersionText().c_str(), stdout);
        return kExitOk;
    }
    app::InstallStopSignals();

    app::UseContentRoots(options->contentDir, argv[0]);
    // Without its content the game would run an empty scene and seem to work.
    const std::filesystem::path content = engine::Resources::root();
    std::error_code ec;
    if (!std::filesystem::is_directory(content, ec))
        return Refuse("the content folder '" + content.string() + "' does not exist");
    // Refused before anything is stored: a level past the last would show an empty board.
    if (options->level) {
        const int32_t last = game::LevelCount();
        if (*options->level > last)
            return Refuse("--level " + std::to_string(*options->level) +
                          " does not exist; the levels are 1 to " + std::to_string(last));
    }

    const int status = Play(*options);
    // Stopped by a signal: end by it once the engine is down, so the caller sees the signal.
    if (app::StopSignal() != 0) app::EndByStopSignal();
    return status;
}
