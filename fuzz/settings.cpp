// The settings store's open path: the input is the store's file as found on disk (damaged or
// not). Opening must never fail hard, and the store it gives must read and write.

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/log.h"
#include "engine/settings/settings.h"

namespace fs = std::filesystem;

namespace {

const fs::path& Folder() {
    static const fs::path folder = [] {
        std::string pattern = (fs::temp_directory_path() / "zoopop_fuzz_settings_XXXXXX").string();
        if (!mkdtemp(pattern.data())) {
            std::perror("fuzz_settings: mkdtemp");
            std::abort();
        }
        return fs::path(pattern);
    }();
    // Registered once the path exists, so that it runs before the path is destroyed (a handler
    // registered inside the initializer would read a destroyed path and leave the folder).
    static const bool removedAtExit = [] {
        std::atexit([] {
            std::error_code ignored;
            fs::remove_all(Folder(), ignored);
        });
        return true;
    }();
    (void)removedAtExit;
    return folder;
}

// Empties the folder: a damaged store is moved aside beside the file, named by the second.
void ClearFolder() {
    std::error_code ignored;
    for (const auto& entry : fs::directory_iterator(Folder(), ignored))
        fs::remove_all(entry.path(), ignored);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::SetQuiet(true);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ClearFolder();
    const fs::path file = Folder() / engine::Settings::kFileName;
    {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    bool onDisk = false;
    {
        auto store = engine::Settings::Open(file);
        onDisk = !store->inMemory();
        (void)store->GetInt("level");
        (void)store->GetFloat("music_volume");
        (void)store->GetString("name");
        store->SetInt("level", 7);
        store->SetString("name", "fuzz");
        // What was just written reads back, on disk or in memory.
        if (store->GetInt("level") != 7 || store->GetString("name") != "fuzz") __builtin_trap();
    }
    // A store that opened on the file keeps what was written: reopen and look.
    if (onDisk) {
        auto again = engine::Settings::Open(file);
        if (again->inMemory() || again->GetInt("level") != 7) __builtin_trap();
    }
    return 0;
}
