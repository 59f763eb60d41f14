#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/api.h"
#include "game/board/ball_base.h"
#include "game/board/board_fixture.h"
#include "game/shooting/catapult_shoot.h"
#include "game/shooting/draw_manager.h"
#include "game/shooting/first_shoot.h"
#include "game/shooting/second_shoot.h"
#include "game/shooting/shoot_controller.h"

namespace game::testing {

/// The board on the real content with the three launcher slots as the game scene places them,
/// the shooter, and a main camera that holds the launcher balls. The board controller is
/// switched off: its start would build the player's level and its frame check would end this
/// one, so a test sets the state and the moves itself.
class ShooterFixture : public BoardFixture {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;
    static constexpr engine::Vector3 kCatapultAt{0, -5.2f, 0};
    static constexpr engine::Vector3 kSecondAt{1.55f, -5.75f, 0};
    static constexpr engine::Vector3 kFirstAt{2.55f, -5.75f, 0};

    ShooterFixture() {
        controller->setEnabled(false);
        camera = engine::CreateGameObject("Main Camera");
        camera->setTag("MainCamera");
        camera->transform().setPosition({0, 0, -10});
        camera->AddComponent<engine::Camera>();
    }
    /// The board: `row0` as the top row of a four-row TOP level, then the level's moves.
    void Board(const std::string& row0, float moves) {
        const std::string text =
            "MODE 1\nSIZE 11/4\nLIMIT 0/20\nCOLOR LIMIT 2\nSTARS 100/200/300\n"
            "POWERUPS 0/0/0/0\nTRAGET 1/11,3\n" +
            row0 + "\n0 0 0 0 0 0 0 0 0 0 0\n0 0 0 0 0 0 0 0 0 0 0\n0 0 0 0 0 0 0 0 0 0 0\n";
        MapManager::Instance()->targetManager.reset();
        auto record = MapManager::Instance()->processGameDataFromString(text);
        ASSERT_TRUE(record);
        MapManager::Instance()->mapData = record;
        grid = &controller->renewCreatorball();
        grid->useMapData(record);
        grid->createSquare();
        grid->creatorBallForMap(MapManager::Instance()->map());
        grid->connectNearBallsGlobal();
        SetMoves(moves);
    }
    /// The slots and the shooter, initialised as the board's completion does.
    void Slots() {
        auto* shooterRoot = engine::CreateGameObject("Shooter");
        catapultObject = engine::CreateGameObject("catapult", &shooterRoot->transform());
        catapultObject->transform().setPosition(kCatapultAt);
        catapultSlot = catapultObject->AddComponent<catapultShoot>();
        effect = engine::CreateGameObject("aim_boost_effect", &catapultObject->transform());
        effect->SetActive(false);
        engine::CreateGameObject("frame", &catapultObject->transform());
        auto* secondObject = engine::CreateGameObject("secondShoot", &shooterRoot->transform());
        secondObject->transform().setPosition(kSecondAt);
        secondSlot = secondObject->AddComponent<secondShoot>();
        auto* firstObject = engine::CreateGameObject("firstShoot", &shooterRoot->transform());
        firstObject->transform().setPosition(kFirstAt);
        firstSlot = firstObject->AddComponent<firstShoot>();
        shooter = engine::CreateGameObject("ShootController", &shooterRoot->transform())
                      ->AddComponent<ShootController>();
        shooter->Init();
    }
    /// The board, the slots, and the first refill on entering `GamePlaying`, arrived.
    void Playing(const std::string& row0 = "1 1 1 5 5 0 0 0 0 0 0", float moves = 10) {
        Board(row0, moves);
        Slots();
        SetState(GameState::GamePlaying);
        Seconds(0.5f);
    }

    void SetMoves(float moves) { MapManager::Instance()->setLimitAmount(moves); }
    void SetState(GameState state) { GameEvent::Instance()->setGameStatus(state); }
    void Seconds(float s) { engine.RunFor(s, kFrame); }

    BallBase* Current() const { return catapultSlot->Busy(); }
    BallBase* Next() const { return secondSlot->Busy(); }
    BallBase* Third() const { return firstSlot->Busy(); }
    /// Launcher balls in existence: they are all built under the camera.
    int LauncherBalls() const {
        int n = 0;
        for (engine::Transform* child : camera->transform().children())
            n += child->gameObject().alive() && child->gameObject().GetComponent<BallBase>();
        return n;
    }
    static int Order(const BallBase* ball) {
        auto* sprite = ball ? ball->GetComponent<engine::SpriteRenderer>() : nullptr;
        return sprite ? sprite->sortingOrder : -1;
    }
    static ItemColor ColorOf(const BallBase* ball) {
        return ball && ball->itemKind() ? ball->itemKind()->color : ItemColor::Unbreakable;
    }
    static void ExpectAt(const BallBase* ball, engine::Vector3 at) {
        ASSERT_TRUE(ball);
        EXPECT_NEAR(ball->transform().position().x, at.x, 1e-4f);
        EXPECT_NEAR(ball->transform().position().y, at.y, 1e-4f);
    }

    engine::GameObject* camera = nullptr;
    engine::GameObject* catapultObject = nullptr;
    engine::GameObject* effect = nullptr;
    catapultShoot* catapultSlot = nullptr;
    secondShoot* secondSlot = nullptr;
    firstShoot* firstSlot = nullptr;
    ShootController* shooter = nullptr;
};

}  // namespace game::testing
