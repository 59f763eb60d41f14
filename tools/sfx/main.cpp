// sfx INPUT OUTPUT: synthesises every INPUT/<name>.sfx.json into OUTPUT/<name>.wav, skipping those
// whose wav is newer than both its parameters and this program.
// sfx --check INPUT: reads every parameter file and reports faults, writing nothing.
// Each bad file gets one "<file>: <fault>" line; the good ones are still made; exit 1 if any fault.

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "render.h"
#include "sound_file.h"
#include "wav.h"

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kSuffix = ".sfx.json";

int Usage() {
    std::fprintf(stderr,
                 "Usage: sfx INPUT_FOLDER OUTPUT_FOLDER\n       sfx --check INPUT_FOLDER\n");
    return 2;
}

std::vector<fs::path> ParameterFiles(const fs::path& folder) {
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (entry.is_regular_file() && name.size() > kSuffix.size() && name.ends_with(kSuffix))
            files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    return files;
}

// A change to the synthesis is a change to every sound, so the program's own age counts too.
fs::file_time_type ProgramTime() {
    std::error_code error;
    auto self = fs::read_symlink("/proc/self/exe", error);
    if (error) return fs::file_time_type::min();
    auto time = fs::last_write_time(self, error);
    return error ? fs::file_time_type::min() : time;
}

bool UpToDate(const fs::path& input, const fs::path& output, fs::file_time_type programTime) {
    std::error_code error;
    auto made = fs::last_write_time(output, error);
    if (error) return false;
    return made >= fs::last_write_time(input) && made >= programTime;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) return Usage();
    const bool checkOnly = std::string_view(argv[1]) == "--check";
    const fs::path input = checkOnly ? argv[2] : argv[1];
    const fs::path output = checkOnly ? fs::path() : fs::path(argv[2]);
    if (!fs::is_directory(input)) {
        std::fprintf(stderr, "%s: not a folder\n", input.c_str());
        return 1;
    }
    std::error_code error;
    if (!checkOnly && !fs::create_directories(output, error) && error) {
        std::fprintf(stderr, "%s: cannot be made (%s)\n", output.c_str(), error.message().c_str());
        return 1;
    }

    const auto programTime = ProgramTime();
    int faults = 0, written = 0, current = 0;
    for (const auto& file : ParameterFiles(input)) {
        std::string name = file.filename().string();
        name.resize(name.size() - kSuffix.size());
        const fs::path wav = output / (name + ".wav");
        try {
            if (!checkOnly && UpToDate(file, wav, programTime)) {
                // Still touched, so the build sees every wav as newer than all the inputs.
                fs::last_write_time(wav, fs::file_time_type::clock::now());
                ++current;
                continue;
            }
            auto sound = sfx::ReadSoundFile(file);
            if (checkOnly) continue;
            if (!sfx::WriteWav(wav, sfx::Render(sound))) {
                std::fprintf(stderr, "%s: cannot be written\n", wav.c_str());
                ++faults;
                continue;
            }
            ++written;
        } catch (const std::exception& e) {
            std::fprintf(stderr, "%s: %s\n", file.c_str(), e.what());
            ++faults;
        }
    }
    if (!checkOnly) std::printf("sfx: %d made, %d up to date\n", written, current);
    return faults > 0 ? 1 : 0;
}
