#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

namespace engine {

/// One file found for a resource path, handed to a kind's loader.
struct AssetFile {
    std::string path;            ///< the resource path, "level/1"
    std::filesystem::path file;  ///< the file on disk
    std::string bytes;           ///< its whole content
};

/// The content store: assets by resource path (relative to the content root, forward slashes,
/// no extension), one loader per asset kind, cached. A path with "..", a leading "/" or a
/// backslash is refused.
class Resources {
public:
    static void SetRoot(std::filesystem::path root);
    static const std::filesystem::path& root();
    /// A second root searched after the first: content made at build time (the sounds).
    static void SetGeneratedRoot(std::filesystem::path root);
    static const std::filesystem::path& generatedRoot();

    /// Loads (or returns the cached) asset of kind T; null when missing, refused or malformed.
    template <class T>
    static std::shared_ptr<T> Load(std::string_view path) {
        return std::static_pointer_cast<T>(LoadAny(typeid(T), path));
    }
    static std::shared_ptr<void> LoadAny(const std::type_info& type, std::string_view path);

    /// Registers how a kind is read: its name (for log lines), its file extensions in the order
    /// tried, and the function that builds it from the file (null on a malformed file, with a log).
    template <class T>
    static void RegisterKind(std::string kindName, std::vector<std::string> extensions,
                             std::function<std::shared_ptr<T>(const AssetFile&)> load) {
        RegisterKindAny(typeid(T), std::move(kindName), std::move(extensions),
                        [load = std::move(load)](const AssetFile& f) -> std::shared_ptr<void> {
                            return load(f);
                        });
    }
    /// The name of a registered kind ("TextAsset"), or the C++ type name.
    static std::string KindName(const std::type_info& type);
    template <class T>
    static std::string KindName() {
        return KindName(typeid(T));
    }

    /// True for a path the store will look up: no "..", no leading "/", no backslash, not empty.
    static bool IsSafePath(std::string_view path);
    /// The file that a path of that kind would load, if it exists.
    static std::filesystem::path FindFile(const std::type_info& type, std::string_view path);
    static void ClearCache();

private:
    static void RegisterKindAny(const std::type_info& type, std::string kindName,
                                std::vector<std::string> extensions,
                                std::function<std::shared_ptr<void>(const AssetFile&)> load);
};

/// A text file ("level/1" reads "level/1.txt").
struct TextAsset {
    std::string name;
    std::string text;
};

}  // namespace engine
