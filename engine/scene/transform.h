#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace engine {

/// Position, rotation about z (degrees) and scale, relative to the parent; and the children in
/// sibling order (which is also drawing order for UI).
class Transform : public Component {
public:
    Transform() { Touch(); }

    Vector3 localPosition() const { return localPosition_; }
    void setLocalPosition(Vector3 p) {
        if (p != localPosition_) Touch();
        localPosition_ = p;
    }
    Vector3 position() const;
    void setPosition(Vector3 p);

    /// Rotation about z in degrees.
    float localEulerZ() const { return localAngle_; }
    void setLocalEulerZ(float degrees) {
        if (degrees != localAngle_) Touch();
        localAngle_ = degrees;
    }
    float eulerZ() const;
    void setEulerZ(float degrees);
    void Rotate(float degrees) { setLocalEulerZ(localAngle_ + degrees); }

    Vector3 localScale() const { return localScale_; }
    void setLocalScale(Vector3 s) {
        if (s != localScale_) Touch();
        localScale_ = s;
    }
    /// World scale (the product of the scales up the chain).
    Vector3 lossyScale() const;

    /// Local point to world, and back.
    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;
    /// Local direction to world (rotation only), and back.
    Vector3 TransformDirection(Vector3 local) const;
    Vector3 InverseTransformDirection(Vector3 world) const;

    /// A stamp that changes whenever this transform's local position, rotation or scale takes
    /// a new value or it moves to another parent (sibling order does not count). One counter
    /// serves every transform, so a stamp is never given twice: keep it and compare it later
    /// to learn whether anything changed.
    uint64_t version() const { return version_; }
    /// The newest `version` from here up to the root: it changes whenever the world position,
    /// rotation or scale may have changed, by this transform or by one above it.
    uint64_t worldVersion() const;

    Transform* parent() const { return parent_; }
    /// Moves under a new parent (null: the scene root). With `worldPositionStays` the object keeps
    /// its world position, rotation and scale; otherwise it keeps its local values.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    Transform& root();

    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const;
    const std::vector<Transform*>& children() const { return children_; }
    /// A descendant by relative path of names, "a/b/c"; null when there is none.
    Transform* Find(std::string_view path) const;
    bool IsChildOf(const Transform& ancestor) const;

    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();

private:
    friend class GameObject;
    friend class World;
    void DetachFromParent();
    void Touch() { version_ = ++lastVersion_; }

    static inline uint64_t lastVersion_ = 0;  // the last stamp given, by any transform
    uint64_t version_ = 0;
    Vector3 localPosition_{};
    float localAngle_ = 0;
    Vector3 localScale_{1, 1, 1};
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
};

}  // namespace engine
