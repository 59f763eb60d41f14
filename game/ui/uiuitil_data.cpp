/*
 * Gathers the widgets of one panel child into a handle and wires its button. AddListenrforBtn goes
 * through HasButton first, so a child without a button costs a log line and no listener.
 */
#include "game/ui/uiuitil_data.h"

#include "game/ui/ui_panel_manager.h"

namespace game {

UIUitilData::UIUitilData(engine::Transform& transform)
    : _trans(transform),
      _text(transform.GetComponent<engine::Text>()),
      _image(transform.GetComponent<engine::Image>()),
      _btn(transform.GetComponent<engine::Button>()),
      _scrollRect(transform.GetComponent<engine::ScrollRect>()),
      _slider(transform.GetComponent<engine::Slider>()),
      _obj(transform.gameObject()) {}

bool UIUitilData::HasButton() const {
    if (_btn) return true;
    engine::Log::Error("UIUitilData: no Button on '" + (_obj ? _obj->name() : std::string("?")) +
                       "'");
    return false;
}

void UIUitilData::AddListenrforBtn(std::function<void()> action) {
    if (!HasButton()) return;
    // The listener owns the action, and an empty one still leads to the refresh. The refresh comes
    // last so that the panels see what the action changed.
    _btn->onClick.AddListener([action = std::move(action)] {
        if (action) action();
        UIPanelManager::Instance()->UpdatePanel();
    });
}

void UIUitilData::RemoveListenerForBtn() {
    // A child destroyed with its panel has no listeners left to remove.
    if (_btn) _btn->onClick.RemoveAllListeners();
}

}  // namespace game
