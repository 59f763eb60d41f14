#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "engine/api.h"
#include "game/board/ball_base.h"
#include "game/board/creator_ball.h"
#include "game/board/game_controller.h"
#include "game/board/square_data.h"
#include "game/flow/data_manager.h"
#include "game/flow/game_event.h"
#include "game/foundation/loader.h"
#include "game/levels/game_editor_base.h"
#include "game/levels/map_manager.h"
#include "game/register_components.h"

namespace game::testing {

/// The board controller without its turn cycle: it neither builds the current level when it
/// starts nor reads touches, so that a test builds and plays the board it needs.
class BoardOnlyController : public GameController {
public:
    void Start() override {}
    void Update() override {}
};

/// A headless engine on the real content with the board's scene objects: "Top" with
/// "BallParent" under it, the catalogue, and the board controller (the grid origin) standing at
/// x = 1.5 so that the grid's own move to x = 0 shows.
class BoardFixture : public ::testing::Test {
protected:
    BoardFixture() {
        RegisterComponents();
        engine::Resources::SetRoot(ZOOPOP_CONTENT_DIR);
        engine::Layers::LoadFromContent();
        engine::Random::InitState(engine::Random::kDefaultSeed);
        DataManager::Instance()->Init();
        DataManager::Instance()->InitLevelData();
        auto editorObject = Loader::InstantilGameObject("Prefabs/Other/GameEditorBase");
        editor = editorObject ? editorObject->GetComponent<GameEditorBase>() : nullptr;
        top = engine::CreateGameObject("Top");
        ballParent = engine::CreateGameObject("BallParent", &top->transform());
        engine::CreateGameObject("GameEvent")->AddComponent<GameEvent>();
        GameEvent::Instance()->setGameStatus(GameState::GamePlaying);
        board = engine::CreateGameObject("Board");
        controller = board->AddComponent<BoardOnlyController>();
        // After the controller's own builder has moved it, so that a builder's move shows.
        board->transform().setPosition({1.5f, kOriginY, 0});
    }
    static constexpr float kOriginY = 4;

    /// Makes tests/content/game/board/level/<name>.txt the current level.
    std::shared_ptr<MapData> UseLevel(const std::string& name) {
        std::ifstream in(std::string(ZOOPOP_TEST_CONTENT_DIR "/game/board/level/") + name + ".txt");
        std::stringstream text;
        text << in.rdbuf();
        MapManager::Instance()->targetManager.reset();
        auto record = MapManager::Instance()->processGameDataFromString(text.str());
        if (record) MapManager::Instance()->mapData = record;
        return record;
    }
    /// The level's grid of cells, without its balls.
    creatorBall& BuildCells(const std::string& level) {
        auto record = UseLevel(level);
        EXPECT_TRUE(record) << level;
        grid = &controller->renewCreatorball();
        grid->useMapData(record);
        grid->createSquare();
        return *grid;
    }
    /// The level's grid with its balls and their neighbour lists.
    creatorBall& BuildBoard(const std::string& level) {
        BuildCells(level);
        grid->creatorBallForMap(MapManager::Instance()->map());
        grid->connectNearBallsGlobal();
        return *grid;
    }
    BallBase* BallAt(int row, int col) const {
        SquareData* cell = grid->GetSquare(row, col);
        return cell ? cell->Busy() : nullptr;
    }
    const ItemKind& Kind(int number) const { return editor->itemKinds[number]; }
    /// Living objects whose name begins with the text.
    static int Named(const std::string& prefix) {
        int n = 0;
        for (auto& o : engine::Engine::current().world().objects())
            n += o->alive() && o->name().rfind(prefix, 0) == 0;
        return n;
    }
    int Count(engine::LogLevel level, const std::string& text) const {
        return static_cast<int>(std::count_if(
            logs.lines().begin(), logs.lines().end(), [&](const engine::LogLine& line) {
                return line.level == level && line.text.find(text) != std::string::npos;
            }));
    }

    engine::Engine engine;
    engine::LogCapture logs;
    GameEditorBase* editor = nullptr;
    engine::GameObject* top = nullptr;
    engine::GameObject* ballParent = nullptr;
    engine::GameObject* board = nullptr;
    GameController* controller = nullptr;
    creatorBall* grid = nullptr;
};

}  // namespace game::testing
