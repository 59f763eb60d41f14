/*
 * Replays the component lookups of earlier walks as long as each visited transform is the one
 * recorded at the cursor. Begin has to open each walk, since it rewinds the cursor and drops
 * everything when the world or its version has changed.
 */
#include "engine/ui/walk_cache.h"

#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"

namespace engine {

void UiWalkCache::Begin(const World& world) {
    if (world_ != &world || version_ != world.findVersion()) {
        slots_.clear();
        graphics_.clear();
        world_ = &world;
        version_ = world.findVersion();
    }
    cursor_ = 0;
}

UiWalkCache::Entry UiWalkCache::Enter(Transform& transform) {
    if (cursor_ < slots_.size() && slots_[cursor_].transform == &transform) {
        const Slot& s = slots_[cursor_++];
        return {s.rect, {graphics_.data() + s.firstGraphic, s.graphicCount}};
    }
    // Something moved in the hierarchy: what follows is looked up afresh.
    slots_.resize(cursor_);
    // Graphics lie in slot order, so the last kept slot marks the end of the valid ones: first 5
    // with count 2 keeps 7.
    graphics_.resize(slots_.empty() ? 0 : slots_.back().firstGraphic + slots_.back().graphicCount);
    GameObject& object = transform.gameObject();
    Slot s{&transform, object.GetComponent<RectTransform>(),
           static_cast<uint32_t>(graphics_.size()), 0};
    for (Graphic* g : object.GetComponents<Graphic>()) graphics_.push_back(g);
    s.graphicCount = static_cast<uint32_t>(graphics_.size()) - s.firstGraphic;
    slots_.push_back(s);
    ++cursor_;
    return {s.rect, {graphics_.data() + s.firstGraphic, s.graphicCount}};
}

}  // namespace engine
