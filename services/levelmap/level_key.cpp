/*
 * Fills a level number into a key format by copying text up to each placeholder, writing the
 * number, and going on after the closing brace.
 */
#include "services/levelmap/level_key.h"

#include <algorithm>
#include <string>

namespace services {

std::string LevelKey(std::string_view format, int level) {
    std::string out;
    size_t at = 0;
    while (at < format.size()) {
        size_t open = format.find("{0", at);
        size_t close = open == std::string_view::npos ? open : format.find('}', open);
        if (close == std::string_view::npos) break;
        std::string_view pattern = format.substr(open + 2, close - open - 2);
        // "{0:}" also counts as padded, with width 0, and so reads like "{0}".
        bool padded =
            !pattern.empty() && pattern[0] == ':' &&
            std::all_of(pattern.begin() + 1, pattern.end(), [](char c) { return c == '0'; });
        if (!pattern.empty() && !padded) {
            // Not a placeholder of ours: kept as text.
            out.append(format.substr(at, close + 1 - at));
            at = close + 1;
            continue;
        }
        out.append(format.substr(at, open - at));
        std::string digits = std::to_string(level < 0 ? -level : level);
        // The width counts digits without the sign: "{0:00}" with -5 gives "-05".
        size_t width = padded ? pattern.size() - 1 : 0;
        if (level < 0) out += '-';
        if (digits.size() < width) out.append(width - digits.size(), '0');
        out += digits;
        at = close + 1;
    }
    // Copies what follows the last placeholder, including a "{0" that has no closing brace.
    out.append(format.substr(std::min(at, format.size())));
    return out;
}

}  // namespace services
