#pragma once

#include <functional>
#include <string>

#include "engine/core/event.h"
#include "game/flow/player_data.h"
#include "game/foundation/noraml_instance_example.h"

namespace game {

/// The rest of the game's door to the player's record: forwards the stored values, adds the rules
/// for gems, lives and score, keeps the level being played in memory (score, stars, boost
/// charges), and tells the interface to refresh after every change through one callback list.
class DataManager : public NoramlInstanceExample<DataManager> {
public:
    /// Loads the record afresh. The record exists from the start, so that a value asked for
    /// earlier reads the store (or its default) rather than nothing.
    /// A stored current level that no longer exists is replaced by the nearest one that does.
    void Init() override;
    /// Moves a stored current level outside the content's levels to the nearest one, with one
    /// log line; a level in range, or content without levels, is left as it is.
    void KeepCurrentLevelInRange();

    /// The most lives a player can hold.
    int CapOfLife = 5;
    /// The last text shown by a life countdown.
    std::string timeForReps;
    /// Stars reached in the level being played; the score rules never lower it.
    int levelStars = 0;

    // Stored values, forwarded without notification.
    int lifes() const { return playerData.lifes(); }
    void setLifes(int value) { playerData.setLifes(value); }
    int gems() const { return playerData.gems(); }
    void setGems(int value) { playerData.setGems(value); }
    bool sound() const { return playerData.sound(); }
    void setSound(bool value) { playerData.setSound(value); }
    bool music() const { return playerData.music(); }
    void setMusic(bool value) { playerData.setMusic(value); }
    int currentLevel() const { return playerData.currentLevel(); }
    void setCurrentLevel(int value) { playerData.setCurrentLevel(value); }
    float RestLifeTimer() const { return playerData.RestLifeTimer(); }
    void setRestLifeTimer(float value) { playerData.setRestLifeTimer(value); }
    std::string DateOfExit() const { return playerData.DateOfExit(); }
    void setDateOfExit(const std::string& value) { playerData.setDateOfExit(value); }
    float TotalTimeForRestLifeHours() const { return playerData.TotalTimeForRestLifeHours(); }
    float TotalTimeForRestLifeMin() const { return playerData.TotalTimeForRestLifeMin(); }
    float TotalTimeForRestLifeSec() const { return playerData.TotalTimeForRestLifeSec(); }

    int getLevelScore(int level) const { return playerData.getLevelScore(level); }
    void setLevelScore(int level, int score) { playerData.setLevelScore(level, score); }
    int getLevelStars(int level) const { return playerData.getLevelStars(level); }
    void setLevelStars(int level, int starsNumber) { playerData.setLevelStars(level, starsNumber); }

    // The level being played; writing notifies.
    int Score() const { return score; }
    void setScore(int value);
    int ColorLamb() const { return colorLamb; }
    void setColorLamb(int value);
    int ExtraLamb() const { return extraLamb; }
    void setExtraLamb(int value);
    int AnimLamb() const { return animLamb; }
    void setAnimLamb(int value);
    int DartLamb() const { return dartLamb; }
    void setDartLamb(int value);

    /// Adds a refresh callback, heard while the returned subscription lasts.
    [[nodiscard]] engine::Subscription RegisterUIUpData(std::function<void()> callback);
    /// Ends a subscription of `RegisterUIUpData`; one of anything else changes nothing.
    void ReMoveUIUpData(engine::Subscription& subscription);

    /// Score 0 (notified), then stars 0.
    void InitLevelData();

    void AddGems(int count);
    /// Plays the coins and takes the gems. No balance check: callers check the price first.
    void SpendGems(int count);
    void RestoreLifes();
    /// Adds lives up to `CapOfLife`.
    void AddLife(int count);
    int GetLife() const { return lifes(); }
    /// Takes lives only while some are left; logs and notifies either way.
    void SpendLife(int count);

    /// Adds to the level score and raises the stars the current level's thresholds grant. The
    /// refresh runs before the stars move, so it still sees the previous count.
    void AddScore(int numer);

    /// Uses one charge of a boost: true while charges remain after it, false (and the counter
    /// at 0) when none do.
    bool cutdownColorLamb();
    bool cutdownExtraLamb();
    bool cutdownAnimLamb();
    bool cutdownDartLamb();

private:
    void Notify() const { uiUpdata.Invoke(); }
    bool Cutdown(int& counter);

    PlayerData playerData;
    engine::Event<> uiUpdata;

    int score = 0;
    // Boost charges live for the run only.
    int colorLamb = 0;
    int extraLamb = 0;
    int animLamb = 0;
    int dartLamb = 0;
};

}  // namespace game
