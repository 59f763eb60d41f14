#include <charconv>
#include <cmath>
#include <cstdint>
#include <exception>
#include <functional>
#include <limits>
#include <optional>
#include <string_view>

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

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// The leading number of an SVG length ("128", "12.5px"); units are ignored, as the art is
// drawn at whatever size the scene asks. Empty when there is no finite number there.
std::optional<float> LeadingNumber(std::string_view text) {
    size_t end = text.find_first_not_of("0123456789.");
    std::string_view digits = text.substr(0, end);
    float value = 0;
    auto [ptr, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (error != std::errc() || ptr != digits.data() + digits.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

// The value of an attribute of one element's start tag, without its quotes.
std::optional<std::string_view> Attribute(std::string_view tag, std::string_view name) {
    for (size_t at = tag.find(name); at != std::string_view::npos; at = tag.find(name, at + 1)) {
        if (at == 0 || !IsSpace(tag[at - 1])) continue;  // "stroke-width" is not "width"
        size_t i = at + name.size();
        while (i < tag.size() && IsSpace(tag[i])) ++i;
        if (i >= tag.size() || tag[i] != '=') continue;
        ++i;
        while (i < tag.size() && IsSpace(tag[i])) ++i;
        if (i >= tag.size() || (tag[i] != '"' && tag[i] != '\'')) continue;
        size_t close = tag.find(tag[i], i + 1);
        if (close == std::string_view::npos) return std::nullopt;
        return tag.substr(i + 1, close - i - 1);
    }
    return std::nullopt;
}

// What is wrong with an image's size, or empty.
using SizeFault = std::string;

// SVG: the root element's width and height, else its viewBox. A size that is there but is not
// a number is a fault: such a file is not drawn.
SizeFault SvgSize(std::string_view bytes, Vector2& size) {
    std::string_view head = bytes.substr(0, 2048);
    size_t open = head.find("<svg");
    if (open == std::string_view::npos) return {};
    std::string_view tag = head.substr(open, head.find('>', open) - open);
    auto width = Attribute(tag, "width"), height = Attribute(tag, "height");
    if (width && height) {
        auto w = LeadingNumber(*width), h = LeadingNumber(*height);
        if (!w || !h)
            return "its size \"" + std::string(*width) + "\" x \"" + std::string(*height) +
                   "\" is not a number";
        size = {*w, *h};
        return {};
    }
    auto box = Attribute(tag, "viewBox");
    if (!box) return {};
    // "min-x min-y width height", split by spaces or commas.
    std::string_view rest = *box;
    std::string_view parts[4];
    int count = 0;
    while (count < 4) {
        size_t from = rest.find_first_not_of(" \t\n\r,");
        if (from == std::string_view::npos) break;
        rest.remove_prefix(from);
        size_t to = std::min(rest.find_first_of(" \t\n\r,"), rest.size());
        parts[count++] = rest.substr(0, to);
        rest.remove_prefix(to);
    }
    auto w = count == 4 ? LeadingNumber(parts[2]) : std::nullopt;
    auto h = count == 4 ? LeadingNumber(parts[3]) : std::nullopt;
    if (!w || !h) return "its viewBox \"" + std::string(*box) + "\" is not four numbers";
    size = {*w, *h};
    return {};
}

Vector2 PngSize(const std::string& bytes) {
    if (bytes.size() >= 24 && bytes.compare(1, 3, "PNG") == 0)
        return {static_cast<float>(BigU32(bytes, 16)), static_cast<float>(BigU32(bytes, 20))};
    return {};
}

// A finite number of a JSON value, else empty.
std::optional<float> Finite(const nlohmann::json& v) {
    if (!v.is_number()) return std::nullopt;
    double d = v.get<double>();
    if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max()) return std::nullopt;
    return static_cast<float>(d);
}

// Applies one "<name>.sprite.json" to a sprite; bad values are skipped with a log line.
void ApplySpriteMeta(Sprite& sprite, const std::string& spritePath, const std::string& metaPath) {
    auto meta = Resources::Load<TextAsset>(metaPath);
    if (!meta) return;
    auto j = nlohmann::json::parse(meta->text, nullptr, false);
    if (!j.is_object()) {
        Log::Error("sprite " + spritePath + ": " + metaPath + ".json is not valid JSON");
        return;
    }
    if (auto pivot = j.find("pivot"); pivot != j.end()) {
        auto x = pivot->is_array() && pivot->size() == 2 ? Finite((*pivot)[0]) : std::nullopt;
        auto y = pivot->is_array() && pivot->size() == 2 ? Finite((*pivot)[1]) : std::nullopt;
        if (x && y)
            sprite.pivot = {*x, *y};
        else
            Log::Error("sprite " + spritePath + ": " + metaPath +
                       ".json: \"pivot\" is not two numbers; keeping the centre");
    }
    if (auto ppu = j.find("pixelsPerUnit"); ppu != j.end()) {
        auto value = Finite(*ppu);
        if (value && *value > 0)
            sprite.pixelsPerUnit = *value;
        else
            Log::Error("sprite " + spritePath + ": " + metaPath +
                       ".json: \"pixelsPerUnit\" is not a number above 0; keeping " +
                       std::to_string(static_cast<int>(sprite.pixelsPerUnit)));
    }
}

std::shared_ptr<Sprite> ReadSprite(const AssetFile& f) {
    auto sprite = std::make_shared<Sprite>();
    sprite->name = LastPart(f.path);
    sprite->file = f.file;
    if (f.file.extension() == ".png") {
        sprite->pixelSize = PngSize(f.bytes);
    } else if (SizeFault fault = SvgSize(f.bytes, sprite->pixelSize); !fault.empty()) {
        Log::Error("sprite " + f.path + " (" + f.file.string() + "): " + fault + "; not loaded");
        return nullptr;
    }
    // A folder's "folder.sprite.json" sets defaults for its sprites; a sprite's own
    // "<name>.sprite.json" overrides them.
    std::string folder = f.path.substr(0, f.path.rfind('/') + 1);
    for (const std::string& metaPath : {folder + "folder.sprite", f.path + ".sprite"})
        ApplySpriteMeta(*sprite, f.path, metaPath);
    return sprite;
}

std::shared_ptr<SpriteAtlas> ReadAtlas(const AssetFile& f) {
    auto j = nlohmann::json::parse(f.bytes, nullptr, false);
    if (!j.is_object() || !j.contains("sprites") || !j["sprites"].is_object()) {
        Log::Error("sprite atlas " + f.path + ": needs a \"sprites\" object");
        return nullptr;
    }
    auto atlas = std::make_shared<SpriteAtlas>();
    atlas->name = LastPart(f.path);
    for (auto& [name, path] : j["sprites"].items())
        if (path.is_string()) atlas->paths[name] = path.get<std::string>();
    return atlas;
}

// A reader's unforeseen fault (out of memory on a huge file, say) costs the one resource,
// not the program.
template <class T>
std::function<std::shared_ptr<T>(const AssetFile&)> Guarded(
    const char* kind, std::shared_ptr<T> (*read)(const AssetFile&)) {
    return [kind, read](const AssetFile& f) -> std::shared_ptr<T> {
        try {
            return read(f);
        } catch (const std::exception& e) {
            Log::Error(std::string(kind) + " " + f.path + " (" + f.file.string() +
                       "): cannot be read: " + e.what());
            return nullptr;
        }
    };
}

std::shared_ptr<AudioClip> ReadAudioClip(const AssetFile& f) {
    return std::make_shared<AudioClip>(AudioClip{LastPart(f.path), f.file, WaveLength(f.bytes)});
}

}  // namespace

float WaveLength(const std::string& b) {
    if (b.size() < 12 || b.compare(0, 4, "RIFF") != 0 || b.compare(8, 4, "WAVE") != 0) return 0;
    uint32_t byteRate = 0;
    for (size_t at = 12; at + 8 <= b.size();) {
        size_t size = U32(b, at + 4);
        if (b.compare(at, 4, "fmt ") == 0 && at + 20 <= b.size()) {
            byteRate = U32(b, at + 16);
        } else if (b.compare(at, 4, "data") == 0) {
            return byteRate ? static_cast<float>(size) / static_cast<float>(byteRate) : 0;
        }
        // In size_t: a chunk claiming 4 GB must not wrap round to the same place.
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
    Resources::RegisterKind<AudioClip>("AudioClip", {".wav", ".ogg"},
                                       Guarded("sound", &ReadAudioClip));
    Resources::RegisterKind<Sprite>("Sprite", {".svg", ".png"}, Guarded("sprite", &ReadSprite));
    Resources::RegisterKind<SpriteAtlas>("SpriteAtlas", {".atlas.json"},
                                         Guarded("sprite atlas", &ReadAtlas));
}

}  // namespace engine
