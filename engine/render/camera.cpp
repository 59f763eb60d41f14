/*
 * Picks the camera that counts as main and converts between screen pixels and world points. Both
 * conversions share one scale, `unitsPerPixel`, and measure from the screen's centre, where the
 * camera's position lands.
 */
#include "engine/render/camera.h"

#include "engine/render/screen.h"
#include "engine/scene/objects.h"

namespace engine {

namespace {

/// The last answer of `Camera::main`, kept by the world until a search could find another.
struct MainCameraCache {
    uint64_t version = 0;
    bool known = false;
    Ref<Camera> camera;
};

Camera* FindMain() {
    for (GameObject* o : FindGameObjectsWithTag("MainCamera"))
        if (auto* camera = o->GetComponent<Camera>(); camera && camera->enabled()) return camera;
    return nullptr;
}

}  // namespace

Camera* Camera::main() {
    if (!Engine::exists()) return FindMain();
    World& world = Engine::current().world();
    auto& cache = world.Slot<MainCameraCache>();
    // `known` tells "not searched yet" from "searched and found none", so a null answer is cached
    // too.
    if (!cache.known || cache.version != world.findVersion()) {
        cache.camera = FindMain();
        cache.version = world.findVersion();
        cache.known = true;
    }
    return cache.camera.get();
}

float Camera::unitsPerPixel() const {
    // With size 5 and a height of 1000 pixels this gives 10 / 1000 = 0.01. The floor of 1 avoids
    // dividing by a zero height.
    return 2.0f * orthographicSize / static_cast<float>(std::max(1, Screen::height()));
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    Vector3 eye = transform().position();
    float upp = unitsPerPixel();
    return {eye.x + (screen.x - Screen::width() * 0.5f) * upp,
            eye.y + (screen.y - Screen::height() * 0.5f) * upp, screen.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    Vector3 eye = transform().position();
    float upp = unitsPerPixel();
    // Undoes `ScreenToWorldPoint` in x and y only: z comes out relative to the eye here, but
    // passes through unchanged there.
    return {(world.x - eye.x) / upp + Screen::width() * 0.5f,
            (world.y - eye.y) / upp + Screen::height() * 0.5f, world.z - eye.z};
}

}  // namespace engine
