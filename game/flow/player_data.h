#pragma once

#include <string>
#include <string_view>

namespace engine {
class Settings;
}

namespace game {

/// The player's stored record: the only code that knows its keys. Every accessor reads or writes
/// the current engine's settings store at each call; nothing is cached here, so a change made
/// anywhere is seen by the next read everywhere.
class PlayerData {
public:
    // Keys of the record, with their defaults. "Won" and "time" are read and written by other
    // code; they are listed here so that the whole record is in one place.
    static constexpr std::string_view kLifesKey = "Lifes";
    static constexpr std::string_view kGemsKey = "Gems";
    static constexpr std::string_view kSoundKey = "sound";
    static constexpr std::string_view kMusicKey = "music";
    static constexpr std::string_view kOpenLevelKey = "OpenLevel";
    static constexpr std::string_view kRestLifeTimerKey = "RestLifeTimer";
    static constexpr std::string_view kDateOfExitKey = "DateOfExit";
    static constexpr std::string_view kWonKey = "Won";
    static constexpr std::string_view kTimeKey = "time";
    static constexpr std::string_view kMusicVolumeKey = "musicVolume";
    static constexpr std::string_view kSoundVolumeKey = "soundVolume";

    static constexpr int kDefaultLifes = 5;
    static constexpr int kDefaultGems = 20;
    static constexpr int kDefaultOpenLevel = 1;
    static constexpr std::string_view kDefaultTime = "2013 - 10 - 01 10:00:00";
    static constexpr float kDefaultVolume = 1;

    /// Best score of a level: the number in decimal followed by "score" (12 -> "12score").
    static std::string LevelScoreKey(int level);
    /// Best stars of a level, the number in at least three digits (12 -> "Level.012.StarsCount").
    static std::string LevelStarsKey(int level);

    int lifes() const;
    void setLifes(int value);
    int gems() const;
    void setGems(int value);
    /// On when the stored value is 1; stored as 1 or 0.
    bool sound() const;
    void setSound(bool value);
    bool music() const;
    void setMusic(bool value);
    /// Loudness of the music and of the effects while their switch is on, 0..1 (the channels
    /// clamp what they are given).
    float musicVolume() const;
    void setMusicVolume(float value);
    float soundVolume() const;
    void setSoundVolume(float value);
    /// The level last chosen on the map.
    int currentLevel() const;
    void setCurrentLevel(int value);
    /// Seconds left until the next life.
    float RestLifeTimer() const;
    void setRestLifeTimer(float value);
    /// When the game was last paused or quit, as date-and-time text; empty when never.
    std::string DateOfExit() const;
    void setDateOfExit(const std::string& value);

    // The parts of the lives period.
    float TotalTimeForRestLifeHours() const { return 0; }
    float TotalTimeForRestLifeMin() const { return 15; }
    float TotalTimeForRestLifeSec() const { return 60; }

    int getLevelScore(int level) const;
    void setLevelScore(int level, int score);
    int getLevelStars(int level) const;
    void setLevelStars(int level, int starsNumber);

private:
    static engine::Settings& store();
};

}  // namespace game
