// Templates and scenes: the input is stored as a prefab file and as a scene file in a content
// folder searched after the shipped one (so it may name shipped templates), then loaded
// through the resource store, instantiated and loaded as the active scene in a headless engine
// with the engine's and the game's component types, so every field reader runs. It is also
// stored as a second prefab, so that an input can name a template other than itself.

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/api.h"
#include "engine/scene/world.h"
#include "game/register_components.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kTemplatePath = "FuzzInput/Input";
constexpr const char* kSecondTemplatePath = "FuzzInput/Base";
constexpr const char* kSceneName = "FuzzInput";

// A folder of this process for the input files, removed at exit.
const fs::path& InputRoot() {
    static const fs::path root = [] {
        std::string pattern = (fs::temp_directory_path() / "zoopop_fuzz_template_XXXXXX").string();
        if (!mkdtemp(pattern.data())) {
            std::perror("fuzz_template: mkdtemp");
            std::abort();
        }
        fs::create_directories(fs::path(pattern) / "FuzzInput");
        fs::create_directories(fs::path(pattern) / "Scenes");
        return fs::path(pattern);
    }();
    // Registered once the path exists, so that it runs before the path is destroyed (a handler
    // registered inside the initializer would read a destroyed path and leave the folder).
    static const bool removedAtExit = [] {
        std::atexit([] {
            std::error_code ignored;
            fs::remove_all(InputRoot(), ignored);
        });
        return true;
    }();
    (void)removedAtExit;
    return root;
}

void WriteFile(const fs::path& file, const uint8_t* data, size_t size) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::SetQuiet(true);
    engine::Resources::SetRoot(ZOOPOP_CONTENT_DIR);
    engine::Resources::SetGeneratedRoot(InputRoot());
    // One engine for the run (a new one per input costs more than the input); the world is
    // emptied after each input.
    new engine::Engine();
    game::RegisterComponents();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    WriteFile(InputRoot() / kTemplatePath += ".prefab.json", data, size);
    WriteFile(InputRoot() / kSecondTemplatePath += ".prefab.json", data, size);
    WriteFile(InputRoot() / "Scenes" / kSceneName += ".scene.json", data, size);
    engine::Resources::ClearCache();

    if (auto prefab = engine::Resources::Load<engine::Template>(kTemplatePath))
        engine::Instantiate(*prefab);
    engine::SceneManager::LoadScene(kSceneName);
    engine::Engine::current().world().Clear();
    return 0;
}
