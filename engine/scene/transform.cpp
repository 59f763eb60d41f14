/*
 * Turns local position, z angle and scale into world values and back by recursing up the parent
 * chain; no world value is cached, so a query reads the ancestors as they are now. World setters
 * convert through the parent and store local values. A child's parent pointer and the parent's
 * child list mirror each other, so reparenting changes both and then passes the new parent's
 * activity on to the object.
 */
#include "engine/scene/transform.h"

#include <algorithm>

#include "engine/scene/game_object.h"

namespace engine {
namespace {

Vector3 RotateZ(Vector3 v, float degrees) {
    if (degrees == 0) return v;
    float r = degrees * Deg2Rad;
    float c = std::cos(r), s = std::sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c, v.z};
}

// An axis with zero scale gives 0 instead of infinity or NaN.
Vector3 SafeDivide(Vector3 v, Vector3 s) {
    auto div = [](float a, float b) { return b != 0 ? a / b : 0.0f; };
    return {div(v.x, s.x), div(v.y, s.y), div(v.z, s.z)};
}

}  // namespace

Vector3 Transform::TransformPoint(Vector3 local) const {
    // Scale, rotate, then move: with position (10, 0), angle 90 and scale 2, local (1, 0) becomes
    // (2, 0), then (0, 2), then (10, 2).
    Vector3 p = localPosition_ + RotateZ(Vector3::Scale(localScale_, local), localAngle_);
    return parent_ ? parent_->TransformPoint(p) : p;
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    // The ancestors are undone first, from the root down, then this transform's own steps in
    // reverse order.
    Vector3 p = parent_ ? parent_->InverseTransformPoint(world) : world;
    return SafeDivide(RotateZ(p - localPosition_, -localAngle_), localScale_);
}

Vector3 Transform::TransformDirection(Vector3 local) const {
    return RotateZ(local, eulerZ());
}

Vector3 Transform::InverseTransformDirection(Vector3 world) const {
    return RotateZ(world, -eulerZ());
}

Vector3 Transform::position() const {
    return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_;
}

void Transform::setPosition(Vector3 p) {
    setLocalPosition(parent_ ? parent_->InverseTransformPoint(p) : p);
}

// The sum is not wrapped: 350 under a parent at 20 reads 370.
float Transform::eulerZ() const {
    return parent_ ? parent_->eulerZ() + localAngle_ : localAngle_;
}

void Transform::setEulerZ(float degrees) {
    setLocalEulerZ(parent_ ? degrees - parent_->eulerZ() : degrees);
}

uint64_t Transform::worldVersion() const {
    uint64_t newest = version_;
    // A new stamp exceeds all earlier ones, so a change to any link raises this maximum.
    for (const Transform* t = parent_; t; t = t->parent_) newest = std::max(newest, t->version_);
    return newest;
}

Vector3 Transform::lossyScale() const {
    return parent_ ? Vector3::Scale(parent_->lossyScale(), localScale_) : localScale_;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_ || parent == this) return;
    if (parent && parent->IsChildOf(*this)) return;  // would make a cycle
    // Read before the parent changes, since all three are worked out through it.
    Vector3 worldPos = position();
    float worldAngle = eulerZ();
    Vector3 worldScale = lossyScale();
    DetachFromParent();
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    // The setters stamp only when a local value differs, so the move itself needs a stamp.
    Touch();
    if (worldPositionStays) {
        setPosition(worldPos);
        setEulerZ(worldAngle);
        setLocalScale(parent_ ? SafeDivide(worldScale, parent_->lossyScale()) : worldScale);
    }
    GameObject& object = gameObject();
    // At the scene root there is no parent to switch the object off, hence true.
    object.RefreshActivity(parent_ ? parent_->gameObject().activeInHierarchy() : true);
}

void Transform::DetachFromParent() {
    if (!parent_) return;
    auto& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    parent_ = nullptr;
    Touch();
}

Transform& Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return *t;
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return children_[static_cast<size_t>(index)];
}

Transform* Transform::Find(std::string_view path) const {
    const Transform* current = this;
    // Takes the first living child with a matching name at each level and does not go back to try
    // a later namesake. An empty path gives this transform itself.
    while (!path.empty() && current) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        if (part.empty() || part == ".") continue;
        const Transform* next = nullptr;
        for (Transform* child : current->children_) {
            if (child->gameObject().alive() && child->gameObject().name() == part) {
                next = child;
                break;
            }
        }
        current = next;
    }
    return const_cast<Transform*>(current);
}

// A transform counts as a child of itself.
bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == &ancestor) return true;
    return false;
}

int Transform::GetSiblingIndex() const {
    if (!parent_) return 0;
    auto& siblings = parent_->children_;
    return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!parent_) return;
    auto& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    // The index counts places after removal: moving a to 1 in [a, b, c] gives [b, a, c].
    index = std::clamp(index, 0, static_cast<int>(siblings.size()));
    siblings.insert(siblings.begin() + index, this);
}

void Transform::SetAsLastSibling() {
    // The size still counts this transform; the clamp brings it down to the last place.
    if (parent_) SetSiblingIndex(static_cast<int>(parent_->children_.size()));
}

}  // namespace engine
