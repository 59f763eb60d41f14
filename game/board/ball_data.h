#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/api.h"
#include "engine/assets/sprite.h"
#include "game/levels/item_kind.h"
#include "game/levels/powerups.h"

namespace game {

class BallBase;
class SquareData;

/// A ball's record: its kind, power, boosts, cell, neighbours and decorations.
class BallData : public engine::Behaviour {
public:
    /// Binds the record to its behaviour and starts it afresh.
    void Init(BallBase& ball);

    /// The catalogue entry; shared, never copied. Null until a kind is set.
    const game::ItemKind* ItemKind() const { return _itemKind; }
    /// Takes the kind and its power; nothing for none or the same entry. An ordinary kind also
    /// brings its look (sprite and animations); other kinds keep the ball's own.
    void setItemKind(const game::ItemKind* kind);

    Powerups PowerUp() const { return powerUp; }
    void setPowerUp(Powerups value) { powerUp = value; }

    SquareData* squareData() const { return _squareData.get(); }
    /// Stores the cell and copies its place.
    void setSquareData(SquareData* cell);

    bool Destroyed() const { return destroyed; }
    /// True removes the ball at once: its shape goes off, its decorations and the object are
    /// destroyed, and its cell is freed. False brings the shape back.
    void setDestroyed(bool value);

    /// Decorations and idle play; offered for content, the turn cycle does not call them.
    void DestroyPrefabs();
    void AddPrefab();
    void HideBallAndPrefabs();
    void setOnDestroyEffectPrefab();
    engine::Coroutine playIdle();

    static void Fields(engine::FieldList<BallData>& f) { f("boosts", &BallData::boosts); }

    engine::Ref<BallBase> ballBase;
    /// Set in the scene description; not used.
    std::vector<std::shared_ptr<engine::Sprite>> boosts;
    /// Crates, and the top row of TOP levels; nothing reads it.
    bool isTarget = false;
    bool newball = false;
    bool colorBoost = false;
    bool dartBoost = false;
    /// The power the ball carries.
    Powerups powerUp = Powerups::NONE;
    std::vector<engine::Ref<engine::GameObject>> prefabList;
    /// The balls touching this one; a wall ball's edge box may make it appear twice.
    std::vector<engine::Ref<BallBase>> nearBall;
    /// Fired or ready to be fired: it belongs to the launchers or the air, not the board.
    bool shootBall = false;
    /// The cell, copied whenever the ball takes one.
    int32_t row = 0;
    int32_t col = 0;
    /// The object's tag when the record was initialised.
    std::string tag;

private:
    bool destroyed = false;
    const game::ItemKind* _itemKind = nullptr;
    engine::Ref<SquareData> _squareData;
};

}  // namespace game
