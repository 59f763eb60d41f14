/*
 * Registers the UI's component types under their names, each with its base type, and adds the
 * UiSystem to the engine.
 */
#include <memory>

#include "engine/engine.h"
#include "engine/modules.h"
#include "engine/scene/component_types.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"

namespace engine {

void InstallUi(Engine& engine) {
    ComponentTypes::Add<Canvas>("Canvas").Base<Behaviour>();
    ComponentTypes::Add<RectTransform>("RectTransform").Base<Behaviour>();
    // Graphic cannot be created itself, since its Draw() is pure virtual, but it has an entry that
    // Image and Text name as their base.
    ComponentTypes::Add<Graphic>("Graphic").Base<Behaviour>();
    ComponentTypes::Add<Image>("Image").Base<Graphic>();
    ComponentTypes::Add<Text>("Text").Base<Graphic>();
    ComponentTypes::Add<Button>("Button").Base<Behaviour>();
    ComponentTypes::Add<Slider>("Slider").Base<Behaviour>();
    ComponentTypes::Add<ScrollRect>("ScrollRect").Base<Behaviour>();
    ComponentTypes::Add<EventSystem>("EventSystem").Base<Behaviour>();
    // Ownership of the system is handed over here; EventSystem later finds it by its type.
    engine.AddSystem(std::make_unique<UiSystem>());
}

}  // namespace engine
