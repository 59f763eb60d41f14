#pragma once

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/math.h"
#include "engine/scene/ref.h"

namespace engine {

class GameObject;
class Transform;

/// A stored object tree ("prefab", `*.prefab.json`) from which instances are made.
///
/// Shape: { "name", "tag", "layer" (number or name), "active", "transform": { "position",
/// "rotation" (degrees about z), "scale" }, "components": [ { "type": "Name", fields... } ],
/// "children": [ ... ] }. A child may be { "template": "path", overrides... }.
/// A key holding the wrong kind of value is one log line naming the file; the rest is built.
struct Template {
    std::string path;
    nlohmann::json root;

    const std::string& name() const;
};

/// A scene file (`Scenes/<name>.scene.json`): { "settings": {...}, "objects": [...] }.
struct SceneAsset {
    std::string name;
    nlohmann::json settings;
    nlohmann::json objects;
};

/// Creates an instance of a template under `parent` (null: the scene root); the template's own
/// transform is taken as local to the parent. The root is named "<name>(Clone)". References
/// resolve before any hook runs; then `Awake`/`OnEnable` run on every active object.
Ref<GameObject> Instantiate(const Template& original, Transform* parent = nullptr);
/// As above, then places the instance at a world position.
Ref<GameObject> Instantiate(const Template& original, Vector3 position,
                            Transform* parent = nullptr);

/// Builds the objects of a scene file; returns its root objects.
std::vector<GameObject*> BuildScene(const SceneAsset& scene);

/// Registers the template and scene asset kinds with `Resources`.
void RegisterTemplateKinds();

}  // namespace engine
