/*
 * Checks how game states are numbered and named, what setting a state runs and in which order, and
 * that the stored state belongs to no single object. The fixture pairs a component whose hooks are
 * overridden with a listener on the shared OnStatus; both write to one journal, tagging each call
 * with the state stored at that moment. Comparing that journal therefore checks the order of calls
 * and the time of the store together. Tests that need earlier transitions as setup clear the
 * journal before the step they examine.
 */
#include "game/flow/game_event.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/foundation/loader.h"
#include "tests/game/game_fixture.h"

namespace game {
namespace {

/// Notes every hook and listener call with the state stored at that moment.
std::vector<std::string> journal;

// Callers pass the state as read during the call, so entering Level from Loading yields "enter
// Level@Loading"; a store made too early would show up as "@Level".
void Note(const std::string& what, GameState stored) {
    journal.push_back(what + "@" + std::string(ToString(stored)));
}

// No override calls its base version, so the base actions do not run in these tests and cannot set
// further states of their own.
class WatchedGameEvent : public GameEvent {
    void EnterLevel() override { Note("enter Level", GameStatus()); }
    void EnterOutOfMoves() override { Note("enter OutOfMoves", GameStatus()); }
    void EnterGameOver() override { Note("enter GameOver", GameStatus()); }
    void EnterGameWinProccess() override { Note("enter GameWinProccess", GameStatus()); }
    void EnterGamePlayBanner() override { Note("enter GamePlayBanner", GameStatus()); }
    void RepeatGamePlaying() override { Note("repeat GamePlaying", GameStatus()); }
    void RepeatWaitAfterClose() override { Note("repeat WaitAfterClose", GameStatus()); }
};

class GameEventTest : public testing::GameFixture {
protected:
    GameEventTest() {
        event = engine::CreateGameObject("state")->AddComponent<WatchedGameEvent>();
        // The journal is a global that outlives each test, so lines left by the previous one would
        // otherwise head the next comparison.
        journal.clear();
        notify = GameEvent::OnStatus.Subscribe([](GameState s) {
            // The argument is the state being announced, while the instance is asked for the one
            // still stored; both are needed to tell them apart.
            Note("notify " + std::string(ToString(s)), GameEvent::Instance()->GameStatus());
        });
    }

    // Not owned by the fixture: one test destroys its game object and does not use the pointer
    // afterwards.
    GameEvent* event = nullptr;
    engine::Subscription notify;
};

TEST(GameStateTest, NumbersAndNamesAreFixed) {
    struct Case {
        GameState state;
        int32_t number;
        const char* name;
    };
    // Samples spread from 0 to 16, so inserting or removing a state in between shifts at least one
    // later number and fails here.
    for (Case c :
         {Case{GameState::Loading, 0, "Loading"}, Case{GameState::GamePlaying, 3, "GamePlaying"},
          Case{GameState::GamePause, 7, "GamePause"},
          Case{GameState::GameWinProccess, 8, "GameWinProccess"},
          Case{GameState::BlockedGame, 13, "BlockedGame"},
          Case{GameState::WaitForTarget, 16, "WaitForTarget"}}) {
        EXPECT_EQ(static_cast<int32_t>(c.state), c.number) << c.name;
        EXPECT_EQ(ToString(c.state), c.name);
    }
}

TEST(GameStateTest, EveryNameReadsBack) {
    for (int32_t i = 0; i <= 16; ++i) {
        GameState read = GameState::Loading;
        // The result is asserted as well as the value, because for 0 the initial Loading would
        // match even if nothing had been written.
        ASSERT_TRUE(FromName(ToString(static_cast<GameState>(i)), read)) << i;
        EXPECT_EQ(static_cast<int32_t>(read), i);
    }
    // A failed lookup must leave the output alone. The rejected name differs from the real one by
    // a single letter: the double c in GameWinProccess is part of the name.
    GameState untouched = GameState::GameOver;
    EXPECT_FALSE(FromName("GameWinProcess", untouched));
    EXPECT_EQ(untouched, GameState::GameOver);
    // One past the last number gives an empty name.
    EXPECT_EQ(ToString(static_cast<GameState>(17)), "");
}

// A state to set and the complete journal expected when it is set from Loading.
struct Transition {
    GameState value;
    std::vector<std::string> expected;
};

class GameEventTransitionTest : public GameEventTest,
                                public ::testing::WithParamInterface<Transition> {};

// From Loading: entry action, listeners, repeat action, all before the value is stored.
TEST_P(GameEventTransitionTest, RunsItsActionsInOrderBeforeStoring) {
    const Transition& t = GetParam();
    event->setGameStatus(t.value);
    // Whole lists are compared, so an extra, missing or swapped call fails too.
    EXPECT_EQ(journal, t.expected);
    EXPECT_EQ(event->GameStatus(), t.value);
}

INSTANTIATE_TEST_SUITE_P(
    States, GameEventTransitionTest,
    ::testing::Values(
        Transition{GameState::Level, {"enter Level@Loading", "notify Level@Loading"}},
        Transition{GameState::OutOfMoves,
                   {"enter OutOfMoves@Loading", "notify OutOfMoves@Loading"}},
        Transition{GameState::GameOver, {"enter GameOver@Loading", "notify GameOver@Loading"}},
        Transition{GameState::GameWinProccess,
                   {"enter GameWinProccess@Loading", "notify GameWinProccess@Loading"}},
        Transition{GameState::GamePlayBanner,
                   {"enter GamePlayBanner@Loading", "notify GamePlayBanner@Loading"}},
        Transition{GameState::GamePlaying,
                   {"notify GamePlaying@Loading", "repeat GamePlaying@Loading"}},
        Transition{GameState::WaitAfterClose,
                   {"notify WaitAfterClose@Loading", "repeat WaitAfterClose@Loading"}},
        // No action of its own: only the listeners hear of it.
        Transition{GameState::GamePause, {"notify GamePause@Loading"}},
        Transition{GameState::BlockedGame, {"notify BlockedGame@Loading"}}),
    [](const ::testing::TestParamInfo<Transition>& info) {
        // Test names may hold only letters, digits and underscores and must be unique, which the
        // state names satisfy.
        return std::string(ToString(info.param.value));
    });

TEST_F(GameEventTest, SettingTheSameStateAgainOnlyRepeats) {
    event->setGameStatus(GameState::GameWinProccess);
    event->setGameStatus(GameState::GamePlaying);
    journal.clear();

    // Already in GamePlaying, so neither entry action nor listeners run; the repeat action does,
    // and it sees GamePlaying as stored.
    event->setGameStatus(GameState::GamePlaying);
    EXPECT_EQ(journal, (std::vector<std::string>{"repeat GamePlaying@GamePlaying"}));

    event->setGameStatus(GameState::GamePause);
    journal.clear();
    // GamePause has no repeat action, so setting it twice leaves no trace at all.
    event->setGameStatus(GameState::GamePause);
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(event->GameStatus(), GameState::GamePause);
}

TEST_F(GameEventTest, AListenerSeesThePreviousStateWhileNotified) {
    event->setGameStatus(GameState::GameWinProccess);
    // Both start at Loading, which neither check expects, so a listener that never ran fails the
    // test.
    GameState seen = GameState::Loading;
    GameState heard = GameState::Loading;
    engine::Subscription reader = GameEvent::OnStatus.Subscribe([&](GameState s) {
        heard = s;
        seen = GameEvent::Instance()->GameStatus();
    });
    event->setGameStatus(GameState::GameWinBanner);
    reader.Reset();

    EXPECT_EQ(heard, GameState::GameWinBanner);
    EXPECT_EQ(seen, GameState::GameWinProccess);
    EXPECT_EQ(event->GameStatus(), GameState::GameWinBanner);
}

TEST_F(GameEventTest, AStateSetWhileATransitionRunsLandsAfterItInOrder) {
    // A listener that moves play on at once, as a sequence step may.
    engine::Subscription mover = GameEvent::OnStatus.Subscribe([](GameState s) {
        // The listener is called again for the two states it sets itself; this condition keeps it
        // from setting them over and over.
        if (s == GameState::GameWinProccess) {
            GameEvent::Instance()->setGameStatus(GameState::GameWinBanner);
            GameEvent::Instance()->setGameStatus(GameState::GameWinMenu);
        }
    });
    event->setGameStatus(GameState::GameWinProccess);
    mover.Reset();

    EXPECT_EQ(event->GameStatus(), GameState::GameWinMenu) << "not undone by the outer store";
    // The two inner calls wait their turn: GameWinProccess is stored first, then GameWinBanner is
    // announced over it, then GameWinMenu over GameWinBanner.
    EXPECT_EQ(journal,
              (std::vector<std::string>{
                  "enter GameWinProccess@Loading", "notify GameWinProccess@Loading",
                  "notify GameWinBanner@GameWinProccess", "notify GameWinMenu@GameWinBanner"}));
}

TEST_F(GameEventTest, ARemovedListenerHearsNothing) {
    int calls = 0;
    engine::Subscription counter = GameEvent::OnStatus.Subscribe([&](GameState) { ++calls; });
    event->setGameStatus(GameState::Level);
    // After this the second change must not be counted, so the total stays at the one call for
    // Level.
    counter.Reset();
    event->setGameStatus(GameState::GameStart);
    EXPECT_EQ(calls, 1);
}

TEST_F(GameEventTest, OneStateWhateverObjectIsAsked) {
    // The newest component becomes the instance, yet a state set through it is also read through
    // the older one.
    auto* second = engine::CreateGameObject("second")->AddComponent<GameEvent>();
    EXPECT_EQ(GameEvent::Instance().get(), second);
    second->setGameStatus(GameState::GameStart);
    EXPECT_EQ(event->GameStatus(), GameState::GameStart);

    engine::Destroy(second->gameObject());
    engine::Destroy(event->gameObject());
    // With both earlier objects destroyed, the new one still reports GameStart, so the state is
    // not kept in the objects; winStarted, by contrast, begins false.
    auto* later = engine::CreateGameObject("later")->AddComponent<GameEvent>();
    EXPECT_EQ(later->GameStatus(), GameState::GameStart);
    EXPECT_FALSE(later->winStarted);
}

TEST_F(GameEventTest, AHolderFromContentIsTheInstance) {
    engine::Ref<engine::GameObject> holder = Loader::InstantilGameObject("Objects/state_holder");
    ASSERT_TRUE(holder);
    GameEvent* fromContent = holder->GetComponent<GameEvent>();
    ASSERT_NE(fromContent, nullptr);
    EXPECT_EQ(GameEvent::Instance().get(), fromContent);
    // Creating the holder from content must also log nothing.
    EXPECT_TRUE(logs.lines().empty());
}

}  // namespace
}  // namespace game
