#pragma once

#include <functional>

#include "engine/api.h"

namespace game {

/// A handle on one child of a panel: its transform, its object and the widgets on it, each
/// read once when the handle is made (none where the child has no widget of that kind).
class UIUitilData {
public:
    explicit UIUitilData(engine::Transform& transform);

    const engine::Ref<engine::Transform>& trans() const { return _trans; }
    const engine::Ref<engine::Text>& text() const { return _text; }
    const engine::Ref<engine::Image>& image() const { return _image; }
    const engine::Ref<engine::Button>& btn() const { return _btn; }
    const engine::Ref<engine::ScrollRect>& scrollRect() const { return _scrollRect; }
    const engine::Ref<engine::Slider>& slider() const { return _slider; }
    const engine::Ref<engine::GameObject>& obj() const { return _obj; }

    /// A click runs `action` (when set), then refreshes every panel of the scene.
    void AddListenrforBtn(std::function<void()> action);
    /// Unwires every click listener added by code.
    void RemoveListenerForBtn();

private:
    // False, with a log line, when the child has no button to wire.
    bool HasButton() const;

    engine::Ref<engine::Transform> _trans;
    engine::Ref<engine::Text> _text;
    engine::Ref<engine::Image> _image;
    engine::Ref<engine::Button> _btn;
    engine::Ref<engine::ScrollRect> _scrollRect;
    engine::Ref<engine::Slider> _slider;
    engine::Ref<engine::GameObject> _obj;
};

}  // namespace game
