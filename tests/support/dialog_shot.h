#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/api.h"
#include "engine/render/render_backend.h"
#include "engine/render/render_system.h"
#include "tests/support/temp_folder.h"

namespace testing_support {

/// Draws one frame off-screen at `width` x `height` and writes it as `name`.png: into the folder
/// ZOOPOP_DIALOG_SHOTS names, to keep it for a look, else into a folder that goes afterwards.
/// False when there is no renderer or the picture could not be written.
inline bool SaveDialogShot(engine::Engine& engine, const std::string& name, int width = 540,
                           int height = 960, float dt = 1.0f / 60.0f) {
    TempFolder temp;
    const char* kept = std::getenv("ZOOPOP_DIALOG_SHOTS");
    const std::filesystem::path folder = kept ? std::filesystem::path(kept) : temp.path();
    auto* render = engine.GetSystem<engine::RenderSystem>();
    if (render == nullptr) return false;
    render->SetBackend(engine::MakeOffscreenBackend(width, height));
    engine.Step(dt);
    return render->SaveScreenshot((folder / (name + ".png")).string());
}

}  // namespace testing_support
