/*
 * Holds the recorded positions of scene objects per camera size and carries them to and from JSON.
 * Parse builds the list and binds each entry to an object of the loaded scene by its path; Load
 * looks an entry up by object, Save updates or adds one, and ToJson turns the objects back into
 * paths for WriteFile. FromContent goes through the content store, which reads this format by
 * calling Parse once RegisterKind has run.
 */
#include "game/ui/ratio_pos_scriptable.h"

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

namespace game {

namespace {

constexpr const char* kExtension = ".ratiopos.json";

// The object's path from its scene root ("Top/GameController").
std::string ScenePath(const engine::GameObject& object) {
    std::string path = object.name();
    // Walks up to the root, putting each parent's name in front: for C under B under A the path
    // grows from "C" to "B/C" to "A/B/C".
    for (engine::Transform* t = object.transform().parent(); t; t = t->parent())
        path = t->gameObject().name() + "/" + path;
    return path;
}

// Writes `out` only after every check has passed, so a false result leaves it untouched. A missing
// "pos" reads as the origin, while a missing "cameraSize" is refused.
bool ReadElement(const nlohmann::json& j, RatioPosElement& out) {
    if (!j.is_object() || !j.contains("cameraSize") || !j["cameraSize"].is_number()) return false;
    const nlohmann::json& pos = j.value("pos", nlohmann::json::array({0, 0, 0}));
    if (!pos.is_array() || pos.size() != 3) return false;
    for (const nlohmann::json& v : pos)
        if (!v.is_number()) return false;
    out.cameraSize = j["cameraSize"].get<float>();
    out.pos = {pos[0].get<float>(), pos[1].get<float>(), pos[2].get<float>()};
    return true;
}

}  // namespace

void RatioPosScriptable::Save(const RatioPos& ratioPos) {
    // The object is searched through the whole list before any name is compared. An object renamed
    // to "Top" therefore still updates its own entry, even when an earlier entry is called "Top".
    RatioPos* entry = nullptr;
    for (RatioPos& stored : ratioList)
        if (stored.gameObject == ratioPos.gameObject) {
            entry = &stored;
            break;
        }
    if (!entry)
        for (RatioPos& stored : ratioList)
            if (stored.name == ratioPos.name) {
                entry = &stored;
                break;
            }
    if (!entry) {
        ratioList.push_back(ratioPos);
        // Taken after the push, which may move the vector's storage.
        entry = &ratioList.back();
    }
    // Replaces the list instead of merging: saving one size into an entry that held three leaves
    // one.
    entry->ratioList = std::vector<RatioPosElement>(ratioPos.ratioList);
}

// Matches the object itself, not its name. The result points into `ratioList`, so do not keep it
// across a Save, which may append and move the entries.
const RatioPos* RatioPosScriptable::Load(const engine::GameObject& object) const {
    for (const RatioPos& stored : ratioList)
        if (stored.gameObject.get() == &object) return &stored;
    return nullptr;
}

std::shared_ptr<RatioPosScriptable> RatioPosScriptable::Parse(std::string_view json,
                                                              const std::string& source) {
    auto fail = [&source](const std::string& what) -> std::shared_ptr<RatioPosScriptable> {
        engine::Log::Error("RatioPosScriptable: " + source + ": " + what);
        return nullptr;
    };
    // With exceptions turned off, a syntax error comes back as a discarded value, tested next.
    nlohmann::json root = nlohmann::json::parse(json, nullptr, false);
    if (root.is_discarded()) return fail("not JSON");
    if (!root.is_object() || !root.value("ratioList", nlohmann::json::array()).is_array())
        return fail("no list of objects");
    // Filled privately and returned only when every entry was read, so callers never get half a
    // list.
    auto asset = std::make_shared<RatioPosScriptable>();
    for (const nlohmann::json& j : root.value("ratioList", nlohmann::json::array())) {
        if (!j.is_object()) return fail("an entry is not an object");
        RatioPos entry;
        entry.name = j.value("name", "");
        const std::string path = j.value("gameObject", "");
        // Without a running engine there is no scene to search; the entry then keeps its name and
        // positions but no object.
        if (!path.empty() && engine::Engine::exists())
            entry.gameObject = engine::Ref<engine::GameObject>(engine::FindByName(path));
        for (const nlohmann::json& e : j.value("ratioList", nlohmann::json::array())) {
            RatioPosElement element;
            if (!ReadElement(e, element))
                return fail("a position of '" + entry.name + "' needs a cameraSize and [x, y, z]");
            entry.ratioList.push_back(element);
        }
        asset->ratioList.push_back(std::move(entry));
    }
    return asset;
}

std::string RatioPosScriptable::ToJson() const {
    nlohmann::json list = nlohmann::json::array();
    for (const RatioPos& entry : ratioList) {
        nlohmann::json positions = nlohmann::json::array();
        // Each float widens to a double without loss, so 8.6f is written as 8.600000381469727 and
        // reads back as the same float, which an exact comparison of sizes relies on.
        for (const RatioPosElement& e : entry.ratioList)
            positions.push_back(
                {{"cameraSize", e.cameraSize}, {"pos", {e.pos.x, e.pos.y, e.pos.z}}});
        nlohmann::json j = {{"name", entry.name}, {"ratioList", positions}};
        // An entry whose object is gone is written without this key, and its name still identifies
        // it to Save.
        if (entry.gameObject) j["gameObject"] = ScenePath(*entry.gameObject);
        list.push_back(j);
    }
    return nlohmann::json{{"ratioList", list}}.dump(2) + "\n";
}

bool RatioPosScriptable::WriteFile(const std::string& file) const {
    // Written beside and moved over: a failed write leaves the old file whole.
    const std::string partial = file + ".partial";
    {
        std::ofstream out(partial, std::ios::binary | std::ios::trunc);
        out << ToJson();
        // Flushing brings out errors that buffering would hide, and it also fails when the file
        // could not be opened.
        if (!out.flush()) {
            engine::Log::Error("RatioPosScriptable: cannot write " + file);
            std::error_code ignored;
            std::filesystem::remove(partial, ignored);
            return false;
        }
    }
    std::error_code ec;
    // Runs after the inner block has closed the stream, so the complete text is in the file that
    // replaces the old one.
    std::filesystem::rename(partial, file, ec);
    if (ec) {
        engine::Log::Error("RatioPosScriptable: cannot write " + file + ": " + ec.message());
        std::filesystem::remove(partial, ec);
        return false;
    }
    return true;
}

std::shared_ptr<RatioPosScriptable> RatioPosScriptable::FromContent(std::string_view path) {
    auto asset = engine::Resources::Load<RatioPosScriptable>(path);
    if (!asset) engine::Log::Error("RatioPosScriptable: no positions at " + std::string(path));
    return asset;
}

void RatioPosScriptable::RegisterKind() {
    // Passes the file's path as the source, so a parse error in the log names the file.
    engine::Resources::RegisterKind<RatioPosScriptable>(
        "RatioPosScriptable", {kExtension},
        [](const engine::AssetFile& file) { return Parse(file.bytes, file.path); });
}

}  // namespace game
