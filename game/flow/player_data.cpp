/*
 * Maps the player's record onto keys of the engine's settings store. Getters pass the default to
 * use when a key has no value yet, and setters write straight through without checking ranges, so
 * callers keep the values sensible. Scores and stars have one key per level, built from the level
 * number by the two key functions, which reading and writing share.
 */
#include "game/flow/player_data.h"

#include <fmt/format.h>

#include <cstdint>
#include <cstdlib>

#include "engine/engine.h"
#include "engine/settings/settings.h"

namespace game {

engine::Settings& PlayerData::store() {
    return engine::Engine::current().settings();
}

// The number is not padded here, unlike in the stars key: level 7 gives "7score". Changing the
// format would cut off scores already stored.
std::string PlayerData::LevelScoreKey(int level) {
    return fmt::format("{}score", level);
}

// The level is widened to 64 bits before its magnitude is taken, because the lowest int has no
// positive counterpart in an int.
std::string PlayerData::LevelStarsKey(int level) {
    // Padding counts digits only, so a negative number keeps its sign in front: -5 -> "-005".
    const int64_t magnitude = std::llabs(static_cast<int64_t>(level));
    // Three digits is a minimum, not a limit: 7 gives "Level.007.StarsCount" and 1234 gives
    // "Level.1234.StarsCount".
    return fmt::format("Level.{}{:03}.StarsCount", level < 0 ? "-" : "", magnitude);
}

int PlayerData::lifes() const {
    return store().GetInt(kLifesKey, kDefaultLifes);
}
void PlayerData::setLifes(int value) {
    store().SetInt(kLifesKey, value);
}

int PlayerData::gems() const {
    return store().GetInt(kGemsKey, kDefaultGems);
}
void PlayerData::setGems(int value) {
    store().SetInt(kGemsKey, value);
}

bool PlayerData::sound() const {
    // A missing key reads as 1, so sound starts switched on; a stored value other than 1 counts as
    // off.
    return store().GetInt(kSoundKey, 1) == 1;
}
void PlayerData::setSound(bool value) {
    store().SetInt(kSoundKey, value ? 1 : 0);
}

bool PlayerData::music() const {
    return store().GetInt(kMusicKey, 1) == 1;
}
void PlayerData::setMusic(bool value) {
    store().SetInt(kMusicKey, value ? 1 : 0);
}

float PlayerData::musicVolume() const {
    return store().GetFloat(kMusicVolumeKey, kDefaultVolume);
}
void PlayerData::setMusicVolume(float value) {
    store().SetFloat(kMusicVolumeKey, value);
}

float PlayerData::soundVolume() const {
    return store().GetFloat(kSoundVolumeKey, kDefaultVolume);
}
void PlayerData::setSoundVolume(float value) {
    store().SetFloat(kSoundVolumeKey, value);
}

int PlayerData::currentLevel() const {
    return store().GetInt(kOpenLevelKey, kDefaultOpenLevel);
}
void PlayerData::setCurrentLevel(int value) {
    store().SetInt(kOpenLevelKey, value);
}

float PlayerData::RestLifeTimer() const {
    return store().GetFloat(kRestLifeTimerKey, 0);
}
void PlayerData::setRestLifeTimer(float value) {
    store().SetFloat(kRestLifeTimerKey, value);
}

std::string PlayerData::DateOfExit() const {
    return store().GetString(kDateOfExitKey, "");
}
void PlayerData::setDateOfExit(const std::string& value) {
    store().SetString(kDateOfExitKey, value);
}

int PlayerData::getLevelScore(int level) const {
    // A level without a stored score reads as 0, which cannot be told from a stored 0.
    return store().GetInt(LevelScoreKey(level), 0);
}
void PlayerData::setLevelScore(int level, int score) {
    // Overwrites without comparing, so a caller that wants to keep the best score must read the
    // old one first.
    store().SetInt(LevelScoreKey(level), score);
}

int PlayerData::getLevelStars(int level) const {
    return store().GetInt(LevelStarsKey(level), 0);
}
void PlayerData::setLevelStars(int level, int starsNumber) {
    store().SetInt(LevelStarsKey(level), starsNumber);
}

}  // namespace game
