#pragma once

namespace engine {

class Engine;

// Each part of the engine registers its component and asset kinds and adds its systems to a new
// engine, reading `engine.config()` for what the machine offers.
void InstallInput(Engine& engine);
void InstallPhysics(Engine& engine);
void InstallAnimation(Engine& engine);
void InstallAudio(Engine& engine);
void InstallUi(Engine& engine);
void InstallRender(Engine& engine);

}  // namespace engine
