/*
 * Applies the rules for score, stars, lives, gems and boost charges, and refreshes the interface
 * through one event. Lasting values go to playerData, while score, stars and charges stay in
 * memory. The notifying setters write first and call Notify afterwards, so a callback reads the
 * new value.
 */
#include "game/flow/data_manager.h"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/core/log.h"
#include "game/flow/ui_sound_request.h"
#include "game/foundation/prefab_path.h"
#include "game/levels/level_count.h"
#include "game/levels/map_manager.h"

namespace game {

void DataManager::Init() {
    playerData = PlayerData();
    KeepCurrentLevelInRange();
}

void DataManager::KeepCurrentLevelInRange() {
    const int last = LevelCount();
    // Without level files there is nothing to measure against.
    if (last < 1) return;
    const int stored = currentLevel();
    // With 80 levels, a stored 120 becomes 80 and a stored 0 becomes 1.
    const int nearest = std::clamp(stored, 1, last);
    if (nearest == stored) return;
    engine::Log::Error("DataManager: the stored level " + std::to_string(stored) +
                       " does not exist (the levels are 1 to " + std::to_string(last) +
                       "); play starts at level " + std::to_string(nearest));
    setCurrentLevel(nearest);
}

void DataManager::setScore(int value) {
    score = value;
    Notify();
}

void DataManager::setColorLamb(int value) {
    colorLamb = value;
    Notify();
}

void DataManager::setExtraLamb(int value) {
    extraLamb = value;
    Notify();
}

void DataManager::setAnimLamb(int value) {
    animLamb = value;
    Notify();
}

void DataManager::setDartLamb(int value) {
    dartLamb = value;
    Notify();
}

engine::Subscription DataManager::RegisterUIUpData(std::function<void()> callback) {
    return uiUpdata.Subscribe(std::move(callback));
}

void DataManager::ReMoveUIUpData(engine::Subscription& subscription) {
    // The check comes first because Reset would end whatever subscription it is given, including
    // one to another event.
    if (uiUpdata.Holds(subscription)) subscription.Reset();
}

void DataManager::InitLevelData() {
    setScore(0);
    levelStars = 0;
}

void DataManager::AddGems(int count) {
    setGems(gems() + count);
    Notify();
}

void DataManager::SpendGems(int count) {
    UISoundRequested(PrefabPath::AUDIO_CLIP_COIN);
    setGems(gems() - count);
    Notify();
}

void DataManager::RestoreLifes() {
    setLifes(CapOfLife);
    Notify();
}

void DataManager::AddLife(int count) {
    setLifes(lifes() + count);
    // From 4 lives, adding 3 stores 7 and then 5; the refresh comes after the cap, so callbacks
    // see 5.
    if (lifes() > CapOfLife) setLifes(CapOfLife);
    Notify();
}

void DataManager::SpendLife(int count) {
    if (lifes() > 0) setLifes(lifes() - count);
    engine::Log::Info("剩余体力值为：" + std::to_string(lifes()));
    Notify();
}

void DataManager::AddScore(int numer) {
    setScore(score + numer);
    auto* map = MapManager::Instance();
    // The three checks run in rising order and build on each other, so one large gain can climb
    // from 0 to 3 stars in a single call. Stars already held fail the second condition and are not
    // lowered.
    if (score >= map->star_1_number() && levelStars <= 0) levelStars = 1;
    if (score >= map->star_2_number() && levelStars <= 1) levelStars = 2;
    if (score >= map->star_3_number() && levelStars <= 2) levelStars = 3;
}

bool DataManager::Cutdown(int& counter) {
    // The counter is the caller's own field, passed by reference. From 3 it drops to 2 and returns
    // true; from 1 it drops to 0 and returns false after a second refresh, so the last charge
    // still counts as used.
    counter -= 1;
    Notify();
    if (counter > 0) return true;
    counter = 0;
    Notify();
    return false;
}

bool DataManager::cutdownColorLamb() {
    return Cutdown(colorLamb);
}
bool DataManager::cutdownExtraLamb() {
    return Cutdown(extraLamb);
}
bool DataManager::cutdownAnimLamb() {
    return Cutdown(animLamb);
}
bool DataManager::cutdownDartLamb() {
    return Cutdown(dartLamb);
}

}  // namespace game
