// levelcheck [CONTENT_DIR]: checks every level of the content against its item catalogue.
// Prints one "file:line: what" per fault; exits 1 when there is one, 0 otherwise.

#include <cstdio>
#include <string_view>

#include "engine/api.h"
#include "game/levels/level_check.h"

int main(int argc, char** argv) {
    if (argc > 2 || (argc == 2 && (std::string_view(argv[1]) == "--help" ||
                                   std::string_view(argv[1]) == "-h"))) {
        std::fprintf(stderr, "Usage: levelcheck [CONTENT_DIR]\n");
        return argc > 2 ? 2 : 0;
    }
    // The faults are the output; the engine's own log lines would only repeat them.
    engine::Log::SetQuiet(true);
    engine::Engine engine;
    std::filesystem::path content =
        argc == 2 ? std::filesystem::path(argv[1]) : engine::Resources::root();
    auto faults = game::CheckLevels(content);
    for (const auto& fault : faults) std::printf("%s\n", fault.c_str());
    return faults.empty() ? 0 : 1;
}
