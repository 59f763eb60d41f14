#pragma once

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace engine::testing {

/// The names of the files under a folder, sorted, with their folders ("sub/a.png").
inline std::vector<std::string> FilesIn(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    std::error_code error;
    for (auto it = std::filesystem::recursive_directory_iterator(folder, error);
         !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error))
        if (!it->is_directory()) names.push_back(it->path().lexically_relative(folder).string());
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace engine::testing
