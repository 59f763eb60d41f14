/*
 * Connects rendering to the engine: it registers the component types by name with their base
 * types, loads the sorting layers, then adds the render system with the backend chosen from the
 * configuration.
 */
#include "engine/engine.h"
#include "engine/modules.h"
#include "engine/render/camera.h"
#include "engine/render/line_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/render_system.h"
#include "engine/render/renderer.h"
#include "engine/render/sorting_layers.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/trail_renderer.h"
#include "engine/scene/component_types.h"

namespace engine {

void InstallRender(Engine& engine) {
    ComponentTypes::Add<Camera>("Camera").Base<Behaviour>();
    // Registered ahead of the four types below that name it as their base.
    ComponentTypes::Add<Renderer>("Renderer").Base<Behaviour>();
    ComponentTypes::Add<SpriteRenderer>("SpriteRenderer").Base<Renderer>();
    ComponentTypes::Add<LineRenderer>("LineRenderer").Base<Renderer>();
    ComponentTypes::Add<TrailRenderer>("TrailRenderer").Base<Renderer>();
    // The two messages let Play and Stop be reached by name, without a direct call on the type.
    ComponentTypes::Add<ParticleSystem>("ParticleSystem")
        .Base<Renderer>()
        .Message("Play", &ParticleSystem::Play)
        .Message("Stop", &ParticleSystem::Stop);
    SortingLayers::LoadFromContent();
    const EngineConfig& config = engine.config();
    engine.AddSystem(std::make_unique<RenderSystem>(MakeBackend(config), config.screenshot));
}

}  // namespace engine
