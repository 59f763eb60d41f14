#pragma once

#ifndef ENGINE_DETAIL_ACCESS
#error "engine detail headers are private to the engine: include the module's public header"
#endif

// Private to the engine: the window backend hands every SDL event it pumps to the input here.
// The game never includes this file (it sees no SDL types).

union SDL_Event;

namespace engine {

/// Turns one SDL mouse, wheel, finger or key event into `Input::Inject...` calls. `windowWidth` and
/// `windowHeight` are the window's size in the units of SDL's mouse events
/// (`SDL_GetWindowSize`); positions are scaled to `Screen` pixels and flipped so that y grows
/// upwards from the bottom-left. A window that loses the focus lets go of every key, button
/// and finger (`Input::InjectFocusLost`); a window minimised or hidden, or a program sent to the
/// background, pauses it (`Application::SetPaused`) until it shows again. Returns true when the
/// event was input or one of those.
bool HandleSdlInputEvent(const SDL_Event& event, int windowWidth, int windowHeight);

}  // namespace engine
