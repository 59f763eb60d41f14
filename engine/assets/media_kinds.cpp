#include <cstdint>
#include <cstring>
#include <regex>

#include <nlohmann/json.hpp>

#include "engine/assets/audio_clip.h"
#include "engine/assets/sprite.h"
#include "engine/core/log.h"
#include "engine/resources/resources.h"

namespace engine {
namespace {

uint32_t U32(const std::string& b, size_t at) {
    uint32_t v = 0;
    for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<uint8_t>(b[at + i]);
    return v;
}
uint32_t BigU32(const std::string& b, size_t at) {
    uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v = (v << 8) | static_cast<uint8_t>(b[at + i]);
    return v;
}

std::string LastPart(const std::string& path) {
    return path.substr(path.rfind('/') + 1);
}

Vector2 ImageSize(const std::string& bytes, const std::filesystem::path& file) {
    if (file.extension() == ".png") {
        if (bytes.size() >= 24 && bytes.compare(1, 3, "PNG") == 0)
            return {static_cast<float>(BigU32(bytes, 16)), static_cast<float>(BigU32(bytes, 20))};
        return {};
    }
    // SVG: the root element's width and height, else its viewBox.
    static const std::regex width(R"(<svg[^>]*\swidth\s*=\s*["']([0-9.]+))");
    static const std::regex height(R"(<svg[^>]*\sheight\s*=\s*["']([0-9.]+))");
    static const std::regex viewBox(
        R"(viewBox\s*=\s*["']\s*[-0-9.]+[\s,]+[-0-9.]+[\s,]+([0-9.]+)[\s,]+([0-9.]+))");
    std::smatch w, h, v;
    std::string head = bytes.substr(0, 2048);
    if (std::regex_search(head, w, width) && std::regex_search(head, h, height))
        return {std::stof(w[1]), std::stof(h[1])};
    if (std::regex_search(head, v, viewBox)) return {std::stof(v[1]), std::stof(v[2])};
    return {};
}

}  // namespace

float WaveLength(const std::string& b) {
    if (b.size() < 12 || b.compare(0, 4, "RIFF") != 0 || b.compare(8, 4, "WAVE") != 0) return 0;
    uint32_t byteRate = 0;
    for (size_t at = 12; at + 8 <= b.size();) {
        uint32_t size = U32(b, at + 4);
        if (b.compare(at, 4, "fmt ") == 0 && at + 16 <= b.size()) {
            byteRate = U32(b, at + 16);
        } else if (b.compare(at, 4, "data") == 0) {
            return byteRate ? static_cast<float>(size) / static_cast<float>(byteRate) : 0;
        }
        at += 8 + size + (size & 1);
    }
    return 0;
}

std::shared_ptr<Sprite> SpriteAtlas::GetSprite(std::string_view spriteName) const {
    auto it = paths.find(std::string(spriteName));
    if (it == paths.end()) return nullptr;
    return Resources::Load<Sprite>(it->second);
}

void RegisterMediaKinds() {
    Resources::RegisterKind<AudioClip>(
        "AudioClip", {".wav", ".ogg"}, [](const AssetFile& f) -> std::shared_ptr<AudioClip> {
            return std::make_shared<AudioClip>(
                AudioClip{LastPart(f.path), f.file, WaveLength(f.bytes)});
        });
    Resources::RegisterKind<Sprite>(
        "Sprite", {".svg", ".png"}, [](const AssetFile& f) -> std::shared_ptr<Sprite> {
            auto sprite = std::make_shared<Sprite>();
            sprite->name = LastPart(f.path);
            sprite->file = f.file;
            sprite->pixelSize = ImageSize(f.bytes, f.file);
            // A folder's "folder.sprite.json" sets defaults for its sprites; a sprite's own
            // "<name>.sprite.json" overrides them.
            std::string folder = f.path.substr(0, f.path.rfind('/') + 1);
            for (const std::string& metaPath : {folder + "folder.sprite", f.path + ".sprite"}) {
                auto meta = Resources::Load<TextAsset>(metaPath);
                if (!meta) continue;
                auto j = nlohmann::json::parse(meta->text, nullptr, false);
                if (!j.is_object()) {
                    Log::Error("sprite " + f.path + ": " + metaPath + ".json is not valid JSON");
                    continue;
                }
                if (j.contains("pivot") && j["pivot"].is_array() && j["pivot"].size() == 2 &&
                    j["pivot"][0].is_number() && j["pivot"][1].is_number())
                    sprite->pivot = {j["pivot"][0].get<float>(), j["pivot"][1].get<float>()};
                if (auto ppu = j.find("pixelsPerUnit");
                    ppu != j.end() && ppu->is_number() && ppu->get<float>() > 0)
                    sprite->pixelsPerUnit = ppu->get<float>();
            }
            return sprite;
        });
    Resources::RegisterKind<SpriteAtlas>(
        "SpriteAtlas", {".atlas.json"}, [](const AssetFile& f) -> std::shared_ptr<SpriteAtlas> {
            auto j = nlohmann::json::parse(f.bytes, nullptr, false);
            if (j.is_discarded() || !j.contains("sprites") || !j["sprites"].is_object()) {
                Log::Error("sprite atlas " + f.path + ": needs a \"sprites\" object");
                return nullptr;
            }
            auto atlas = std::make_shared<SpriteAtlas>();
            atlas->name = LastPart(f.path);
            for (auto& [name, path] : j["sprites"].items())
                if (path.is_string()) atlas->paths[name] = path.get<std::string>();
            return atlas;
        });
}

}  // namespace engine
