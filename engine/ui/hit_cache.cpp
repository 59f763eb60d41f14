/*
 * Keeps a snapshot of what a hit test read, so that its answers can be reused while nothing
 * relevant has changed. `Begin` starts the snapshot, then `Add` appends each visited object to
 * flat arrays, where a node refers to its children and graphics by start index and count.
 * `Matches` compares that snapshot with the live objects, and the answers behind `Find` and
 * `Remember` hold only for the state it describes.
 */
#include "engine/ui/hit_cache.h"

#include <algorithm>

#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"

namespace engine {

bool HitCache::Matches(const World& world, std::span<const CanvasPlacement> canvases,
                       std::span<const GameObject* const> viewports) const {
    // This test must come first: the loop below follows raw pointers, which are good only while
    // the world's version stands.
    if (!recorded_ || world_ != &world || version_ != world.findVersion()) return false;
    if (!std::ranges::equal(canvases, canvases_) || !std::ranges::equal(viewports, viewports_))
        return false;
    // The world's version stands, so every recorded object is still alive and keeps its
    // components, activity and enabled flags: only the values that are set freely can differ.
    for (const Node& n : nodes_) {
        const Transform& t = *n.transform;
        // Movement and layout are compared only for nodes with a target at or below them; children
        // and raycast flags are compared for every node.
        if (n.placesTargets) {
            if (t.version() != n.placed) return false;
            if (const RectTransform* r = n.rect;
                r && !(r->anchorMin == n.anchorMin && r->anchorMax == n.anchorMax &&
                       r->pivot == n.pivot && r->sizeDelta == n.sizeDelta))
                return false;
        }
        const auto& children = t.children();
        // The count is compared first, so `std::equal` stays inside this node's range of
        // `children_`.
        if (children.size() != n.childCount ||
            !std::equal(children.begin(), children.end(), children_.begin() + n.firstChild))
            return false;
        for (uint32_t i = 0; i < n.targetCount; ++i) {
            const Target& target = targets_[n.firstTarget + i];
            if (target.graphic->raycastTarget != target.raycastTarget) return false;
        }
    }
    return true;
}

// Points must be equal exactly. A null inside the optional is a remembered answer, while `nullopt`
// means the point was not asked about.
std::optional<Graphic*> HitCache::Find(Vector2 point) const {
    for (const auto& [at, hit] : answers_)
        if (at == point) return hit;
    return std::nullopt;
}

void HitCache::Remember(Vector2 point, Graphic* hit) {
    // Drops the oldest answer: with four kept, a fifth point pushes out the first.
    if (answers_.size() >= kMaxPoints) answers_.erase(answers_.begin());
    answers_.emplace_back(point, hit);
}

void HitCache::Begin(const World& world, std::span<const CanvasPlacement> canvases,
                     std::span<const GameObject* const> viewports) {
    Clear();
    recorded_ = true;
    world_ = &world;
    version_ = world.findVersion();
    canvases_.assign(canvases.begin(), canvases.end());
    viewports_.assign(viewports.begin(), viewports.end());
}

void HitCache::Add(const Transform& t, const RectTransform* rect,
                   std::span<Graphic* const> graphics) {
    Node n{};
    n.transform = &t;
    n.placed = t.version();
    n.rect = rect;
    if (rect) {
        n.anchorMin = rect->anchorMin;
        n.anchorMax = rect->anchorMax;
        n.pivot = rect->pivot;
        n.sizeDelta = rect->sizeDelta;
    }
    // Taken before the append: with 5 children already stored and 2 here, the range is 5 and 6.
    n.firstChild = static_cast<uint32_t>(children_.size());
    n.childCount = static_cast<uint32_t>(t.children().size());
    children_.insert(children_.end(), t.children().begin(), t.children().end());
    n.firstTarget = static_cast<uint32_t>(targets_.size());
    n.targetCount = static_cast<uint32_t>(graphics.size());
    bool target = false;
    for (Graphic* g : graphics) {
        targets_.push_back({g, g->raycastTarget});
        // A disabled graphic is still stored but does not count as a target; enabling it changes
        // the world's version.
        if (g->enabled() && g->raycastTarget) target = true;
    }
    // Objects come depth first: the path holds this one's ancestors among those recorded.
    while (!path_.empty() && nodes_[path_.back()].transform != t.parent()) path_.pop_back();
    // Marks ancestors from the nearest up and stops at one already marked, since everything above
    // that is marked too. A panel's second button therefore stops at the panel.
    if (target)
        for (auto i = path_.rbegin(); i != path_.rend() && !nodes_[*i].placesTargets; ++i)
            nodes_[*i].placesTargets = true;
    n.placesTargets = target;
    path_.push_back(static_cast<uint32_t>(nodes_.size()));
    nodes_.push_back(n);
}

void HitCache::Clear() {
    // `world_` and `version_` may stay stale, because `Matches` tests this flag first.
    recorded_ = false;
    canvases_.clear();
    viewports_.clear();
    nodes_.clear();
    children_.clear();
    targets_.clear();
    path_.clear();
    answers_.clear();
}

}  // namespace engine
