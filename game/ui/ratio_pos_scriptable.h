#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/api.h"
#include "game/ui/ratio_pos.h"

namespace game {

/// The stored per-size positions of a scene's objects ("<path>.ratiopos.json"):
///
///     { "ratioList": [ { "name": "Top", "gameObject": "Top",
///                        "ratioList": [ { "cameraSize": 8.6, "pos": [0, 1.2, 0] } ] } ] }
///
/// `gameObject` is the object's path from its scene root; it is found again in the loaded
/// scene when the file is read.
class RatioPosScriptable {
public:
    std::vector<RatioPos> ratioList;

    /// Records `ratioPos`: into the entry of the same object, else of the same name, else a new
    /// last entry; that entry's positions become a copy of `ratioPos.ratioList`.
    void Save(const RatioPos& ratioPos);
    /// The entry of that object; none when it has none.
    const RatioPos* Load(const engine::GameObject& object) const;

    /// The asset at a resource path, through the content store (cached); null (logged) when
    /// missing or malformed.
    static std::shared_ptr<RatioPosScriptable> FromContent(std::string_view path);
    /// Reads the stored format; null (logged, naming `source`) when it is malformed.
    static std::shared_ptr<RatioPosScriptable> Parse(std::string_view json,
                                                     const std::string& source);
    /// The stored format.
    std::string ToJson() const;
    /// Writes the stored format to a file; false (logged) when it cannot.
    bool WriteFile(const std::string& file) const;

    /// Lets the content store read the format (for `FromContent` and asset fields).
    static void RegisterKind();
};

}  // namespace game
