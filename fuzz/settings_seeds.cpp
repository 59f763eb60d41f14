// settings_seeds FOLDER: writes real settings stores, as the engine leaves them, to seed the
// settings fuzzer: an empty one, a small one, a large one and one of another program.

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>

#include "engine/core/log.h"
#include "engine/settings/settings.h"

namespace fs = std::filesystem;

namespace {

// Each store is made in a folder of its own, then moved out: closing it folds its journal in.
template <class Fill>
bool Make(const fs::path& folder, const std::string& name, const engine::StoreIdentity& identity,
          Fill fill) {
    const fs::path scratch = folder / (name + ".d");
    fs::remove_all(scratch);
    {
        auto store = engine::Settings::Open(scratch / engine::Settings::kFileName, identity);
        if (store->inMemory()) return false;
        fill(*store);
    }
    std::error_code ec;
    fs::rename(scratch / engine::Settings::kFileName, folder / (name + ".db"), ec);
    fs::remove_all(scratch);
    return !ec;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "Usage: settings_seeds FOLDER\n");
        return 2;
    }
    engine::Log::SetQuiet(true);
    const fs::path folder = argv[1];
    fs::create_directories(folder);
    const engine::StoreIdentity ours;
    bool ok = Make(folder, "empty", ours, [](engine::Settings&) {});
    ok &= Make(folder, "small", ours, [](engine::Settings& s) {
        s.SetInt("level", 12);
        s.SetFloat("music", 0.5f);
        s.SetFloat("nan", std::nanf(""));
        s.SetString("name", "player");
        s.SetString("empty", "");
    });
    // More than one page of rows, so the table is a tree with inner pages.
    ok &= Make(folder, "large", ours, [](engine::Settings& s) {
        for (int i = 0; i < 300; ++i) {
            s.SetInt("level_" + std::to_string(i) + "_stars", i % 4);
            s.SetString("note_" + std::to_string(i), std::string(static_cast<size_t>(i), 'x'));
        }
        s.DeleteKey("level_7_stars");
    });
    ok &= Make(folder, "other_program", engine::StoreIdentity{"other", 0x4F544852},
               [](engine::Settings& s) { s.SetInt("level", 3); });
    if (!ok) std::fprintf(stderr, "settings_seeds: could not write every store in %s\n", argv[1]);
    return ok ? 0 : 1;
}
