/*
 * Turns the command line into an Options, starting from its defaults and stopping at the first
 * error. ParseOptions walks the arguments once from left to right; the small parsers above it just
 * say yes or no, and it words the message. A rule that spans two options is checked after the
 * walk, so their order does not matter. Whether paths exist and levels are in the content is left
 * to the caller.
 */
#include "tools/levelprove/options.h"

#include <charconv>
#include <cmath>
#include <set>
#include <string_view>

namespace levelprove {
namespace {

/// More seeds than this is a typo, not a plan: each one is a whole game per level.
constexpr uint32_t kMaxSeeds = 1000;
constexpr int32_t kMaxJobs = 256;

template <class T>
bool ParseNumber(std::string_view text, T& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    // The whole text has to be the number: "5x" stops short of the end, and from_chars skips no
    // leading space or plus sign. A value too large for T fails through `ec`.
    return !text.empty() && ec == std::errc() && ptr == end;
}

bool ParseSeedList(std::string_view text, std::vector<uint32_t>& out) {
    out.clear();
    std::set<uint32_t> seen;
    while (true) {
        size_t comma = text.find(',');
        uint32_t seed = 0;
        // Without a comma, substr runs to the end, so the last piece takes the same path as the
        // others. An empty piece, as in "1,,2" or after a trailing comma, fails to parse, and a
        // repeated seed fails the insert, as in "3,1,3".
        if (!ParseNumber(text.substr(0, comma), seed) || !seen.insert(seed).second) return false;
        out.push_back(seed);
        if (comma == std::string_view::npos) break;
        text.remove_prefix(comma + 1);
    }
    return out.size() <= kMaxSeeds;
}

bool ParseLevels(std::string_view text, std::pair<int32_t, int32_t>& out) {
    // "3-7" gives 3 and 7, and "5" gives 5 and 5. "-3" and "3-" fail on their empty half.
    size_t dash = text.find('-');
    if (dash == std::string_view::npos) {
        if (!ParseNumber(text, out.first)) return false;
        out.second = out.first;
    } else if (!ParseNumber(text.substr(0, dash), out.first) ||
               !ParseNumber(text.substr(dash + 1), out.second)) {
        return false;
    }
    // There is no upper bound here, since the number of levels is not known until the content
    // folder is; main checks it.
    return out.first >= 1 && out.first <= out.second;
}

}  // namespace

std::string Usage() {
    return "Usage: levelprove [options] [CONTENT_DIR]\n"
           "Plays every level of the content with the bot over several seeds and says whether\n"
           "each can be won within its move limit and with three stars.\n"
           "  --program PATH    the bot program (default: the zoopop built beside levelprove)\n"
           "  --seeds N         play seeds 1 to N (default 5)\n"
           "  --seed-list a,b,c play these seeds\n"
           "  --jobs J          run up to J games at once (default: one per core)\n"
           "  --levels a-b      play only levels a to b (or one level: --levels a)\n"
           "  --timeout S       kill a game still running after S seconds (default 600)\n"
           "  --suggest         print a LIMIT and STARS line for each level from the figures\n"
           "  --write           with --suggest: write those lines into the level files\n"
           "  --help            show this text\n"
           "Exit status: 0 every level passes, 1 a level fails or a game fails, 2 bad usage.\n";
}

std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string& error) {
    Options o;
    bool seedsGiven = false;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Advances `i` past the value so the loop does not read it as an option. The next argument
        // is taken whatever it looks like, even with a leading dash.
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                error = a + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--help" || a == "-h") {
            // Parsing goes on after this, so a bad argument later on is still an error.
            o.help = true;
        } else if (a == "--program") {
            if (!value(o.program)) return std::nullopt;
            // The comma expression sets `error` and then yields nullopt as the value returned.
            if (o.program.empty()) return error = "--program wants a path", std::nullopt;
        } else if (a == "--seeds" || a == "--seed-list") {
            // One flag covers both options, as each replaces the whole seed list.
            if (seedsGiven) return error = "give --seeds or --seed-list once", std::nullopt;
            seedsGiven = true;
            if (!value(v)) return std::nullopt;
            if (a == "--seeds") {
                uint32_t n = 0;
                if (!ParseNumber(v, n) || n < 1 || n > kMaxSeeds)
                    return error = "--seeds wants a number from 1 to " + std::to_string(kMaxSeeds),
                           std::nullopt;
                // The default seeds have to go first: "--seeds 3" is to give 1, 2, 3 and not add
                // to the five already there.
                o.seeds.clear();
                for (uint32_t s = 1; s <= n; ++s) o.seeds.push_back(s);
            } else if (!ParseSeedList(v, o.seeds)) {
                return error = "--seed-list wants different whole numbers separated by commas",
                       std::nullopt;
            }
        } else if (a == "--jobs") {
            if (!value(v)) return std::nullopt;
            if (!ParseNumber(v, o.jobs) || o.jobs < 1 || o.jobs > kMaxJobs)
                return error = "--jobs wants a number from 1 to " + std::to_string(kMaxJobs),
                       std::nullopt;
        } else if (a == "--levels") {
            std::pair<int32_t, int32_t> range;
            if (!value(v)) return std::nullopt;
            if (!ParseLevels(v, range))
                return error = "--levels wants a-b with 1 <= a <= b, or one level number",
                       std::nullopt;
            o.levels = range;
        } else if (a == "--timeout") {
            if (!value(v)) return std::nullopt;
            // from_chars reads "inf" and "nan" as doubles, hence the test for a finite value.
            if (!ParseNumber(v, o.timeoutSeconds) || !std::isfinite(o.timeoutSeconds) ||
                o.timeoutSeconds <= 0)
                return error = "--timeout wants a number of seconds", std::nullopt;
        } else if (a == "--suggest") {
            o.suggest = true;
        } else if (a == "--write") {
            o.write = true;
        } else if (!a.empty() && a[0] == '-') {
            return error = "unknown option " + a, std::nullopt;
        } else if (o.contentDir.empty()) {
            // An empty contentDir means that none was given, so an empty argument is refused
            // instead of passing for the default.
            if (a.empty()) return error = "the content folder is empty", std::nullopt;
            o.contentDir = a;
        } else {
            return error = "one content folder only", std::nullopt;
        }
    }
    if (o.write && !o.suggest) return error = "--write goes with --suggest", std::nullopt;
    return o;
}

}  // namespace levelprove
