#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace levelprove {

/// The command line.
struct Options {
    /// The bot program; empty means the zoopop built beside this tool.
    std::string program;
    std::vector<uint32_t> seeds{1, 2, 3, 4, 5};
    /// Children run at once; 0 means one per core.
    int32_t jobs = 0;
    /// The levels to play, inclusive; none means every level of the content.
    std::optional<std::pair<int32_t, int32_t>> levels;
    bool suggest = false;
    bool write = false;
    /// Wall-clock seconds a child may run before it is killed.
    double timeoutSeconds = 600;
    /// Empty means the game's own content folder.
    std::string contentDir;
    bool help = false;
};

std::string Usage();

/// The options, or none with `error` saying what is wrong.
std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string& error);

}  // namespace levelprove
