#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/engine.h"

namespace app {

/// The command line of `zoopop`.
struct Options {
    bool headless = false;
    bool help = false;
    bool version = false;
    std::optional<long> frames;
    std::optional<double> seconds;
    std::optional<unsigned> seed;
    /// Enter this level's game scene from the start scene.
    std::optional<int> level;
    /// The folder of the player's store; empty for the default one.
    std::string dataDir;
    /// The content folder; empty for the default one.
    std::string contentDir;
    std::string scene;
    std::string screenshot;
    int windowWidth = 540;
    int windowHeight = 960;
    bool fullscreen = false;
    /// The window's renderer: SDL's accelerated one unless it only rasterizes on the CPU.
    engine::RendererPreference renderer = engine::RendererPreference::Auto;
    bool mute = false;
    /// A bot plays the level entered, prints its result line and ends the program.
    bool autoplay = false;
};

/// Parses the arguments after the program name; on a fault returns nothing and sets `error`.
std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string& error);

/// The usage text printed by --help and on a bad command line.
std::string Usage();

}  // namespace app
