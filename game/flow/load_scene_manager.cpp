/*
 * Loads scenes behind a loading cover and reports back through callbacks. Every LoadScene overload
 * shows the cover and ends up in the Load coroutine; those that animate play "close" before it and
 * "open" after it, the others simply show and hide the cover. A missing cover or animator drops
 * the visuals but keeps the same sequence of callbacks.
 */
#include "game/flow/load_scene_manager.h"

#include <utility>

namespace game {

void LoadSceneManager::Start() {
    baseUI = gameObject().GetComponentInChildren<LoadingPanel>(true);
    if (!baseUI) {
        engine::Log::Error("LoadSceneManager: no LoadingPanel below " + name() +
                           "; scenes change without a cover");
        return;
    }
    baseUI->Init();
    if (!CoverAnimates())
        engine::Log::Error(
            "LoadSceneManager: the loading cover has no animator; scenes change "
            "without its animations");
}

bool LoadSceneManager::CoverAnimates() const {
    if (!baseUI) return false;
    auto* animator = baseUI->GetComponent<engine::Animator>();
    return animator && animator->controller;
}

bool LoadSceneManager::Covering() const {
    return baseUI && baseUI->gameObject().activeSelf();
}

void LoadSceneManager::ShowCover() {
    if (baseUI) baseUI->Show();
}

void LoadSceneManager::HideCover() {
    if (baseUI) baseUI->Hide();
}

// `then` has to run on both branches: the load itself starts in it, and so does the end report, so
// dropping it without an animator would leave the caller waiting forever.
void LoadSceneManager::PlayCover(const std::string& state, std::function<void()> then) {
    if (CoverAnimates())
        baseUI->playAnimation(state, std::move(then));
    else
        then();
}

void LoadSceneManager::LoadScene(const std::string& sceneName, SceneAction action) {
    LoadScene(sceneName, std::move(action), EndAction());
}

void LoadSceneManager::LoadScene(const std::string& sceneName, SceneAction action,
                                 EndAction ended) {
    ShowCover();
    engine::Ref<LoadSceneManager> self(this);
    PlayCover("close", [self, sceneName, action = std::move(action), ended = std::move(ended)] {
        if (self)
            self->StartCoroutine(self->Load(sceneName, nullptr, action, ended, true), "LoadScene");
    });
}

void LoadSceneManager::LoadScene(const std::string& sceneName) {
    ShowCover();
    StartCoroutine(Load(sceneName, nullptr, nullptr, nullptr, false), "LoadScene");
}

void LoadSceneManager::LoadScene(const std::string& sceneName, SceneAction action_2,
                                 std::function<void()> action_1) {
    ShowCover();
    SceneAction before;
    // Wrapped to fit the SceneAction signature, ignoring the name. An empty action_1 leaves
    // `before` empty, which Load skips.
    if (action_1) before = [action_1 = std::move(action_1)](const std::string&) { action_1(); };
    StartCoroutine(Load(sceneName, std::move(before), std::move(action_2), nullptr, false),
                   "LoadScene");
}

// The parameters are taken by value because the coroutine outlives the call that starts it;
// references could dangle after the first wait.
engine::Coroutine LoadSceneManager::Load(std::string sceneName, SceneAction before,
                                         SceneAction after, EndAction ended, bool animated) {
    co_await engine::Wait::Seconds(kWaitBeforeLoad);
    if (before) before(sceneName);
    std::shared_ptr<engine::AsyncOperation> operation =
        engine::SceneManager::LoadSceneAsync(sceneName);
    while (!operation->isDone()) co_await engine::Wait::FixedUpdate();
    const bool arrived = !operation->failed();
    if (!arrived) {
        engine::Log::Error("LoadSceneManager: the scene '" + sceneName +
                           "' could not be loaded; the cover opens on the scene as it was");
    } else {
        // Animated callers hear of the arrival before the wait, so the new scene is set up while
        // the cover is still closed. The others hear after it, just before the cover hides. A
        // failed load calls neither.
        if (animated && after) after(sceneName);
        co_await engine::Wait::Seconds(kWaitAfterLoad);
        if (!animated && after) after(sceneName);
    }
    if (!animated) {
        HideCover();
        if (ended) ended(arrived);
        co_return;
    }
    engine::Ref<LoadSceneManager> self(this);
    PlayCover("open", [self, arrived, ended = std::move(ended)] {
        // Hidden before `ended` runs, since `ended` may start the next change and show the cover
        // again; the other order would hide that new cover.
        if (self) self->HideCover();
        if (ended) ended(arrived);
    });
}

}  // namespace game
