/*
 * Turns the command line into an Options value, or into nothing plus a message for the user.
 * ParseOptions walks the arguments once, left to right, and options that need a value pull the
 * following argument through a shared lambda. Numbers go through ParseNumber, which accepts a text
 * only as a whole, and each option then applies its own range. The first fault ends the parse, and
 * a repeated option keeps its last value.
 */
#include "apps/zoopop/options.h"

#include <charconv>
#include <cmath>

namespace app {
namespace {

// The whole text must be the number: "12x" converts 12 but stops before the end, so it fails, as
// do an empty text, a leading space or plus sign, and a value too large for T. For an unsigned T a
// minus sign fails too.
template <class T>
bool ParseNumber(const std::string& text, T& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}

std::optional<engine::RendererPreference> ParseRenderer(const std::string& text) {
    if (text == "auto") return engine::RendererPreference::Auto;
    if (text == "gpu") return engine::RendererPreference::Gpu;
    if (text == "software") return engine::RendererPreference::Software;
    return std::nullopt;
}

}  // namespace

// The defaults are repeated here by hand: the window size is set in Options, the start scene and
// the exit statuses in main.cpp. A change there needs the same change in this text.
std::string Usage() {
    return "Usage: zoopop [options]\n"
           "  --headless        run without a window or sound\n"
           "  --frames N        stop after N frames\n"
           "  --seconds S       stop after S seconds of game time\n"
           "  --seed N          fix the random numbers\n"
           "  --data-dir DIR    keep the player's data in DIR\n"
           "  --scene NAME      start in the scene NAME (default MenuScene)\n"
           "  --level N         go from the start scene straight into level N\n"
           "  --autoplay        a bot plays the level entered (--level N, else the stored\n"
           "                    current one) and ends the run with one line on stdout:\n"
           "                    'level N: won|lost, shots S, score P, stars K'; headless it\n"
           "                    plays as fast as it can, on a fresh store it removes unless\n"
           "                    --data-dir is given; with a window at the game's own speed\n"
           "  --screenshot FILE write the last frame into FILE (a PNG), also when headless\n"
           "  --window WxH      window size in pixels (default 540x960)\n"
           "  --fullscreen      open the window full screen\n"
           "  --renderer auto|gpu|software\n"
           "                    what the window draws with: auto (default) takes the GPU's\n"
           "                    renderer unless it is a CPU rasterizer such as llvmpipe, then\n"
           "                    SDL's software one; gpu and software take that one always\n"
           "  --mute            play no sound\n"
           "  --content DIR     read the game's content from DIR\n"
           "  --help            show this text\n"
           "  --version         show the program's version\n"
           "Exit status: 0 the run ended (also a level the bot won or lost), 1 the screenshot\n"
           "could not be written or the bot's store could not be made, 2 the command line is\n"
           "refused, 3 the level the bot was to play cannot be played ('level N: broken').\n";
}

std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string& error) {
    Options o;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Moves the loop's own index on, so the value is not read again as an option. The next
        // argument is taken whatever it looks like: "--scene --mute" names a scene "--mute" and
        // mutes nothing.
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                error = a + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--version") {
            o.version = true;
        } else if (a == "--help" || a == "-h") {
            // Parsing goes on after this, so a bad option later on the line is still refused
            // instead of the help being shown.
            o.help = true;
        } else if (a == "--frames") {
            long n = 0;
            if (!value(v)) return std::nullopt;
            // Zero is allowed and ends the run before its first frame, as the loop compares the
            // count before stepping.
            if (!ParseNumber(v, n) || n < 0)
                return error = "--frames wants a whole number", std::nullopt;
            o.frames = n;
        } else if (a == "--seconds") {
            double s = 0;
            if (!value(v)) return std::nullopt;
            // The conversion also accepts "inf" and "nan", and a NaN passes the test against zero,
            // so finiteness is checked as well.
            if (!ParseNumber(v, s) || s < 0 || !std::isfinite(s))
                return error = "--seconds wants a number of seconds", std::nullopt;
            o.seconds = s;
        } else if (a == "--seed") {
            unsigned n = 0;
            if (!value(v)) return std::nullopt;
            if (!ParseNumber(v, n)) return error = "--seed wants a whole number", std::nullopt;
            o.seed = n;
        } else if (a == "--level") {
            int n = 0;
            if (!value(v)) return std::nullopt;
            // Only the lower bound is checked here; main compares the number with the last level
            // once the content folder is known.
            if (!ParseNumber(v, n) || n < 1)
                return error = "--level wants a level number from 1", std::nullopt;
            o.level = n;
        } else if (a == "--data-dir") {
            if (!value(o.dataDir)) return std::nullopt;
            // Empty would mean the default folder: the player's real store.
            if (o.dataDir.empty()) return error = "--data-dir wants a folder", std::nullopt;
        } else if (a == "--content") {
            if (!value(o.contentDir)) return std::nullopt;
            if (o.contentDir.empty()) return error = "--content wants a folder", std::nullopt;
        } else if (a == "--scene") {
            if (!value(o.scene)) return std::nullopt;
            if (o.scene.empty()) return error = "--scene wants a scene name", std::nullopt;
        } else if (a == "--screenshot") {
            if (!value(o.screenshot)) return std::nullopt;
            if (o.screenshot.empty()) return error = "--screenshot wants a file", std::nullopt;
        } else if (a == "--window") {
            if (!value(v)) return std::nullopt;
            size_t x = v.find('x');
            int w = 0, h = 0;
            // The test for a missing 'x' must come first, since the substr calls rely on a real
            // position. "540x960" splits at 3 into 540 and 960, while "540x960x2" fails because
            // "960x2" is not wholly a number. Each side may be 64 to 16384, both included.
            if (x == std::string::npos || !ParseNumber(v.substr(0, x), w) ||
                !ParseNumber(v.substr(x + 1), h) || w < 64 || h < 64 || w > 16384 || h > 16384)
                return error = "--window wants WxH, e.g. 540x960", std::nullopt;
            // Stored only once both sides have passed.
            o.windowWidth = w;
            o.windowHeight = h;
        } else if (a == "--renderer") {
            if (!value(v)) return std::nullopt;
            auto renderer = ParseRenderer(v);
            if (!renderer) return error = "--renderer wants auto, gpu or software", std::nullopt;
            o.renderer = *renderer;
        } else if (a == "--fullscreen") {
            o.fullscreen = true;
        } else if (a == "--autoplay") {
            o.autoplay = true;
        } else if (a == "--mute") {
            o.mute = true;
        } else {
            error = "unknown option " + a;
            return std::nullopt;
        }
    }
    return o;
}

}  // namespace app
