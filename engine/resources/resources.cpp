/*
 * Finds content files by asset type and relative path, loads them and shares the results through a
 * cache. Registered kinds supply the extensions to try and the function that turns bytes into an
 * asset. LoadAny checks the path, the cache and the kind before FindFile touches the disk. All of
 * it works on one process-wide Store, and changing a root or a kind drops the cached assets it
 * could affect.
 */
#include "engine/resources/resources.h"

#include <fstream>
#include <map>
#include <sstream>
#include <unordered_map>

#include "engine/core/log.h"

namespace engine {
namespace {

struct Kind {
    std::string name;
    std::vector<std::string> extensions;
    // The asset's type is erased here, yet a shared_ptr<void> made from a typed one still destroys
    // the object correctly.
    std::function<std::shared_ptr<void>(const AssetFile&)> load;
};

struct Store {
    std::filesystem::path root;
    std::filesystem::path generated;  // content made at build time (sounds), searched second
    std::unordered_map<std::type_index, Kind> kinds;
    // The type is part of the key, so one path can name assets of different kinds.
    std::map<std::pair<std::type_index, std::string>, std::shared_ptr<void>> cache;
};

Store& store() {
    // Built on first use, so callers running during static initialisation still find it ready.
    static Store s = [] {
        Store st;
        // The build says where the content is; a program may point elsewhere (SetRoot).
#ifdef ENGINE_CONTENT_DIR
        st.root = ENGINE_CONTENT_DIR;
#else
        st.root = "content";
#endif
#ifdef ENGINE_GENERATED_CONTENT_DIR
        st.generated = ENGINE_GENERATED_CONTENT_DIR;
#endif
        st.kinds[typeid(TextAsset)] = {
            "TextAsset", {".txt", ".json"}, [](const AssetFile& f) -> std::shared_ptr<void> {
                auto asset = std::make_shared<TextAsset>();
                // Without a slash rfind gives npos, and npos + 1 wraps to 0, so the whole path
                // becomes the name.
                asset->name = f.path.substr(f.path.rfind('/') + 1);
                asset->text = f.bytes;
                return asset;
            }};
        return st;
    }();
    return s;
}

bool ReadFile(const std::filesystem::path& file, std::string& out) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    std::ostringstream ss;
    // An empty file sets the fail bit on ss, but str() is still an empty string and the read
    // counts as a success.
    ss << in.rdbuf();
    out = ss.str();
    return true;
}

}  // namespace

void Resources::SetRoot(std::filesystem::path root) {
    Store& s = store();
    s.root = std::move(root);
    // Keys hold no root, so entries from the old folder would otherwise hide files in the new one.
    // Assets already handed out stay alive with their holders.
    s.cache.clear();
}

const std::filesystem::path& Resources::root() {
    return store().root;
}

void Resources::SetGeneratedRoot(std::filesystem::path root) {
    Store& s = store();
    s.generated = std::move(root);
    s.cache.clear();
}

const std::filesystem::path& Resources::generatedRoot() {
    return store().generated;
}

// Judges the text alone, without the disk. Refuses empty and absolute paths, backslashes, colons,
// embedded NULs and any ".." part.
bool Resources::IsSafePath(std::string_view path) {
    if (path.empty() || path.front() == '/' || path.find('\\') != std::string_view::npos)
        return false;
    if (path.find('\0') != std::string_view::npos || path.find(':') != std::string_view::npos)
        return false;
    size_t start = 0;
    while (start <= path.size()) {
        size_t slash = path.find('/', start);
        std::string_view part = path.substr(
            start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
        // Whole parts are compared, so "a/../b" is refused while "a..b" passes.
        if (part == "..") return false;
        if (slash == std::string_view::npos) break;
        start = slash + 1;
    }
    return true;
}

std::filesystem::path Resources::FindFile(const std::type_info& type, std::string_view path) {
    Store& s = store();
    auto kind = s.kinds.find(type);
    if (kind == s.kinds.end() || !IsSafePath(path)) return {};
    // Every extension is tried under the main root before the generated one, so a main file wins
    // even if its extension is listed later.
    for (const std::filesystem::path* root : {&s.root, &s.generated}) {
        // Joining onto an empty root would search the working directory.
        if (root->empty()) continue;
        for (const std::string& ext : kind->second.extensions) {
            std::filesystem::path file = *root / (std::string(path) + ext);
            // With an error code, a failed query reads as not a file instead of throwing.
            std::error_code ec;
            if (std::filesystem::is_regular_file(file, ec)) return file;
        }
    }
    return {};
}

std::shared_ptr<void> Resources::LoadAny(const std::type_info& type, std::string_view path) {
    Store& s = store();
    if (!IsSafePath(path)) {
        Log::Error("Resources: refused unsafe path '" + std::string(path) + "'");
        return nullptr;
    }
    auto key = std::make_pair(std::type_index(type), std::string(path));
    if (auto hit = s.cache.find(key); hit != s.cache.end()) return hit->second;
    auto kind = s.kinds.find(type);
    if (kind == s.kinds.end()) {
        Log::Error("Resources: no loader for the kind of '" + std::string(path) + "'");
        return nullptr;
    }
    std::filesystem::path file = FindFile(type, path);
    // A missing file returns null without a log line, which lets callers treat content as
    // optional, as the sorting layers do.
    if (file.empty()) return nullptr;
    AssetFile asset{std::string(path), file, {}};
    if (!ReadFile(file, asset.bytes)) {
        Log::Error("Resources: cannot read " + file.string());
        return nullptr;
    }
    std::shared_ptr<void> loaded = kind->second.load(asset);
    // Failures are not cached, so a later call tries the file again.
    if (loaded) s.cache[key] = loaded;
    return loaded;
}

std::string Resources::KindName(const std::type_info& type) {
    Store& s = store();
    auto kind = s.kinds.find(type);
    // An unregistered type falls back to the compiler's own name for it, which varies between
    // compilers.
    return kind == s.kinds.end() ? std::string(type.name()) : kind->second.name;
}

void Resources::RegisterKindAny(const std::type_info& type, std::string kindName,
                                std::vector<std::string> extensions,
                                std::function<std::shared_ptr<void>(const AssetFile&)> load) {
    Store& s = store();
    s.kinds[type] = {std::move(kindName), std::move(extensions), std::move(load)};
    // Only this type's assets are dropped, since the previous loader may have made them; other
    // kinds keep theirs.
    std::erase_if(s.cache, [&](const auto& entry) { return entry.first.first == type; });
}

void Resources::ClearCache() {
    store().cache.clear();
}

}  // namespace engine
