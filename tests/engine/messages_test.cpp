/*
 * Checks how SendMessage finds the methods to call by name. The fixture registers names for three
 * component types, and each method that runs writes a line to the shared journal. Comparing the
 * whole journal therefore shows which components answered, in which order, and that no others did,
 * while the returned bool tells whether there was an answer at all.
 */
#include <gtest/gtest.h>

#include "engine_fixture.h"

namespace engine::testing {
namespace {

class Ball : public Behaviour {
public:
    // Registered as &Ball::Pop. Calling a virtual method through a member pointer dispatches on
    // the real object, so FireBall's override runs without a registration of its own.
    virtual void Pop() { Journal().push_back(name() + " pops"); }
    void Roll() { Journal().push_back(name() + " rolls"); }
};

class FireBall : public Ball {
public:
    void Pop() override { Journal().push_back(name() + " bursts into flames"); }
    void Burn() { Journal().push_back(name() + " burns"); }
};

// Has a Pop method that the fixture does not register, so a "Pop" message must pass it by.
class Unlisted : public Behaviour {
public:
    void Pop() { Journal().push_back("unlisted pops"); }
};

class MessagesTest : public EngineTest {
protected:
    MessagesTest() {
        ComponentTypes::Add<Ball>("Ball")
            .Base<Behaviour>()
            .Message("Pop", &Ball::Pop)
            .Message("Roll", &Ball::Roll);
        ComponentTypes::Add<FireBall>("FireBall").Base<Ball>().Message("Burn", &FireBall::Burn);
        // A message can also be bound to a callable that takes the component, not only to a method
        // of it.
        ComponentTypes::Add<Probe>("Probe").Base<Behaviour>().Message(
            "Pop", [](Probe& p) { p.Note("Pop"); });
    }
};

TEST_F(MessagesTest, AMessageCallsTheRegisteredMethod) {
    GameObject* ball = CreateGameObject("ball");
    ball->AddComponent<Ball>();
    EXPECT_TRUE(SendMessage(*ball, "Roll"));
    EXPECT_EQ(Journal(), (std::vector<std::string>{"ball rolls"}));
}

TEST_F(MessagesTest, ASubclassAnswersTheMessagesItsBaseRegistered) {
    GameObject* fire = CreateGameObject("fire");
    fire->AddComponent<FireBall>();
    EXPECT_TRUE(SendMessage(*fire, "Roll"));
    EXPECT_TRUE(SendMessage(*fire, "Pop"));  // the override runs
    EXPECT_TRUE(SendMessage(*fire, "Burn"));
    EXPECT_EQ(Journal(),
              (std::vector<std::string>{"fire rolls", "fire bursts into flames", "fire burns"}));
}

TEST_F(MessagesTest, EveryComponentThatAnswersIsCalledInOrder) {
    GameObject* object = CreateGameObject("both");
    object->AddComponent<Probe>("probe");
    object->AddComponent<Ball>();
    object->AddComponent<Unlisted>();
    // Drops whatever was written while the components were being added, so that only the message's
    // own calls are compared.
    Journal().clear();
    EXPECT_TRUE(object->SendMessage("Pop"));
    EXPECT_EQ(Journal(), (std::vector<std::string>{"probe.Pop", "both pops"}));
}

TEST_F(MessagesTest, NoAnswerReturnsFalse) {
    GameObject* object = CreateGameObject("quiet");
    object->AddComponent<Ball>();
    object->AddComponent<Unlisted>();
    EXPECT_FALSE(SendMessage(*object, "Burn"));  // only the subclass has it
    EXPECT_FALSE(SendMessage(*object, "Unknown"));
    EXPECT_FALSE(SendMessage(*CreateGameObject("empty"), "Pop"));
    EXPECT_TRUE(Journal().empty());
}

TEST_F(MessagesTest, ADestroyedComponentNoLongerAnswers) {
    GameObject* object = CreateGameObject("ball");
    Ball* ball = object->AddComponent<Ball>();
    // Destroys the component and not its object. No frame runs before the message is sent, so the
    // answer has to stop at once.
    Destroy(*ball);
    EXPECT_FALSE(SendMessage(*object, "Pop"));
    EXPECT_TRUE(Journal().empty());
}

}  // namespace
}  // namespace engine::testing
