/*
 * Brings a level from the loading cover into play. Show() either displays the banner at once or,
 * with the cover active, leaves a coroutine on the scene loader that calls Show() again later.
 * stop() then hides the banner and sets the state to GamePlaying.
 */
#include "game/ui/ui_panel_play_banner.h"

#include <string>

#include "game/flow/game_event.h"
#include "game/flow/load_scene_manager.h"
#include "game/foundation/prefab_path.h"
#include "game/foundation/sound_manager.h"
#include "game/ui/ui_panel_manager.h"

namespace game {

namespace {

// Runs on the scene loader, which outlives the cover's animation; the banner may go meanwhile.
engine::Coroutine ShowAfterCover(engine::Ref<LoadingPanel> cover,
                                 engine::Ref<UIPanelPlayBanner> banner) {
    // A destroyed cover counts as lifted; otherwise the wait would have nothing left to end it.
    auto lifted = [cover] { return !cover || !cover->gameObject().activeInHierarchy(); };
    co_await engine::Wait::Until(lifted);
    // Goes back through Show() and not ShowNow(), so a cover that is active again starts a new
    // wait.
    if (banner) banner->Show();
}

}  // namespace

void UIPanelPlayBanner::Show() {
    engine::Ref<LoadSceneManager> loader = LoadSceneManager::Instance();
    engine::Ref<LoadingPanel> cover = loader ? loader->baseUI : engine::Ref<LoadingPanel>();
    if (cover && cover->gameObject().activeInHierarchy()) {
        // The loader needs no test of its own here: a cover can only have come from it.
        loader->StartCoroutine(ShowAfterCover(cover, this), "ShowPlayBannerAfterCover");
        return;
    }
    ShowNow();
}

void UIPanelPlayBanner::ShowNow() {
    BaseUI::Show();
    if (engine::Ref<SoundManager> sound = SoundManager::Instance())
        sound->PlayUISound(std::string(PrefabPath::AUDIO_CLIP_BANER) + "1");
}

void UIPanelPlayBanner::stop() {
    UIPanelManager::Instance()->HideUIPanel(PrefabPath::UIPANEL_PLAY_BANNER);
    if (engine::Ref<GameEvent> events = GameEvent::Instance())
        events->setGameStatus(GameState::GamePlaying);
    else
        engine::Log::Error("UIPanelPlayBanner: no GameEvent in the scene; play cannot begin");
}

}  // namespace game
