#pragma once

#include <functional>
#include <stack>
#include <string>

#include "engine/api.h"
#include "game/ui/iui.h"
#include "game/ui/uitl.h"

namespace game {

/// The base of every panel: a component on the panel's root object. Its visible state is the
/// active flag of that object; the panel shown last is the last child of the canvas, drawn on top.
///
/// A panel class that overrides one `Show` or `Hide` hides the other overloads in C++: add
/// `using BaseUI::Show;` / `using BaseUI::Hide;` to keep them.
class BaseUI : public engine::Behaviour, public IUI {
public:
    /// The panel's child cache, added to the root object on first use.
    Uitl& m_UiUitil();

    /// Reads the animator of the root object.
    void Init() override;
    /// Activates the panel, raises it above its siblings, then refreshes it.
    void Show() override;
    /// A panel with several variants shows the named one; here it is `Show()`.
    virtual void Show(std::string showItemName);
    /// Only stores the action run by the next `Hide()`; nothing is shown.
    virtual void Show(std::function<void()> callback);
    void UpDate() override {}
    /// Unwires every button wired through `addListenerForButton`.
    void Clear() override;
    /// Restarts the animator in the state `animatorClipName` and runs `callback` once it has
    /// played through; without an animator nothing happens and `callback` never runs.
    virtual void playAnimation(std::string animatorClipName, std::function<void()> callback);
    virtual engine::Coroutine animatorEnumerator(std::string animatorClipName,
                                                 std::function<void()> callback);
    /// Sends the panel below its siblings, deactivates it, then runs the stored action once.
    void Hide() override;
    virtual void Hide(std::function<void()> callback);
    /// Wires the button at `path`: a press runs `action`, plays `btnclipName` on the interface
    /// channel, then refreshes every panel.
    virtual void addListenerForButton(std::string path, std::string btnclipName,
                                      std::function<void()> action);

    /// The paths wired through `addListenerForButton`, most recent on top.
    std::stack<std::string> btnNames;
    /// Child path of the button that Return presses while this panel is the top one shown;
    /// empty when Return does nothing here. Set in the panel template.
    std::string defaultButton;
    /// Child path of the button that Escape presses while this panel is the top one shown (its
    /// close, resume or "no"); empty when Escape does nothing here. Set in the panel template.
    std::string cancelButton;

protected:
    engine::Ref<Uitl> _uiuitl;
    engine::Ref<engine::Animator> m_Animator;
    std::function<void()> callback;
};

}  // namespace game
