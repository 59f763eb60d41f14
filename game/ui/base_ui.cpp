#include "game/ui/base_ui.h"

#include <utility>

#include "game/foundation/sound_manager.h"

namespace game {

Uitl& BaseUI::m_UiUitil() {
    if (!_uiuitl) _uiuitl = gameObject().AddComponent<Uitl>();
    return *_uiuitl;
}

void BaseUI::Init() {
    m_Animator = GetComponent<engine::Animator>();
}

void BaseUI::Show() {
    gameObject().SetActive(true);
    transform().SetAsLastSibling();
    UpDate();
}

void BaseUI::Show(std::string /*showItemName*/) {
    Show();
}

void BaseUI::Show(std::function<void()> callback) {
    this->callback = std::move(callback);
}

void BaseUI::Clear() {
    const size_t count = btnNames.size();
    for (size_t i = 0; i < count; ++i) {
        std::string path = std::move(btnNames.top());
        btnNames.pop();
        if (auto child = m_UiUitil().Get(path)) child->RemoveListenerForBtn();
    }
}

void BaseUI::playAnimation(std::string animatorClipName, std::function<void()> callback) {
    if (!m_Animator) return;
    m_Animator->Play("temp");
    // Takes the switch to "temp" at once, so that the state below starts from its beginning.
    m_Animator->Update(0);
    m_Animator->Play(animatorClipName);
    StartCoroutine(animatorEnumerator(std::move(animatorClipName), std::move(callback)),
                   "animatorEnumerator");
}

engine::Coroutine BaseUI::animatorEnumerator(std::string animatorClipName,
                                             std::function<void()> callback) {
    co_await engine::Wait::Seconds(0.3);
    // The sequence ends with the panel, so the panel's own fields are safe to read here.
    if (m_Animator && m_Animator->currentStateName() == animatorClipName) {
        while (m_Animator && m_Animator->normalizedTime() < 1.0f)
            co_await engine::Wait::NextFrame();
    }
    if (callback) callback();
}

void BaseUI::Hide() {
    transform().SetAsFirstSibling();
    gameObject().SetActive(false);
    if (callback) {
        // Cleared before the call, so a hide made by the callback itself runs nothing.
        std::function<void()> stored = std::move(callback);
        callback = nullptr;
        stored();
    }
}

void BaseUI::Hide(std::function<void()> callback) {
    this->callback = std::move(callback);
    Hide();
}

void BaseUI::addListenerForButton(std::string path, std::string btnclipName,
                                  std::function<void()> action) {
    auto child = m_UiUitil().Get(path);
    if (!child) return;
    child->AddListenrforBtn([action = std::move(action), btnclipName = std::move(btnclipName)] {
        if (action) action();
        if (engine::Ref<SoundManager> sound = SoundManager::Instance())
            sound->PlayUISound(btnclipName);
    });
    btnNames.push(std::move(path));
}

}  // namespace game
