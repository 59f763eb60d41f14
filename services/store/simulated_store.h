#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/game_object.h"
#include "engine/scene/ref.h"
#include "services/store/store.h"
#include "services/store/store_product.h"

namespace services {

/// What the simulation answers to a purchase.
enum class StoreOutcome {
    Player,   ///< the player's click on the dialog: Buy succeeds, Cancel fails
    Success,  ///< succeeds without waiting for a click
    Cancel,   ///< fails as if the player cancelled
    Fail,     ///< fails as a broken payment would
};

/// How the simulation answers its initialisation.
enum class StoreInitAnswer { Succeed, Fail, Never };

/// The desktop store: a local simulation whose catalogue is content. A purchase shows a Buy /
/// Cancel dialog over the game (an overlay canvas above every other), and the answer comes
/// `answerFrames` frames after the decision (the click, or the request itself when a test has
/// chosen the outcome). One purchase at a time; it grants nothing.
class SimulatedStore : public Store {
public:
    static constexpr const char* kCatalogue = "Store/products";
    /// Above every game canvas: the dialog takes every touch while it is shown.
    static constexpr int kDialogSortingOrder = 1000;
    /// Half a second at 60 frames: the moment a real store takes to answer.
    static constexpr int kAnswerFrames = 30;

    static constexpr const char* kCancelledMessage = "the player cancelled the purchase";
    static constexpr const char* kFailedMessage = "the payment was declined";

    /// The dialog is made under `dialogParent` (the scene root when null), so a persistent owner
    /// keeps it across scenes.
    explicit SimulatedStore(engine::Transform* dialogParent = nullptr,
                            std::string cataloguePath = kCatalogue);
    ~SimulatedStore() override;
    SimulatedStore(const SimulatedStore&) = delete;
    SimulatedStore& operator=(const SimulatedStore&) = delete;

    void Initialize(StoreInitListener* listener) override;
    bool initialized() const override { return initialized_; }
    void Purchase(const std::string& productId, const std::string& payload,
                  StorePurchaseListener* listener) override;
    void QueryInventory(StorePurchaseListener* listener) override;
    void Update() override;

    /// Chooses the answer to the next purchases and how many frames after the decision it comes.
    void AnswerWith(StoreOutcome outcome, int afterFrames = 0);
    void InitializeWith(StoreInitAnswer answer, int afterFrames = 0);

    /// The catalogue, read by `Initialize` (empty before, or when it could not be read).
    const std::vector<StoreProduct>& products() const override { return products_; }
    const StoreProduct* Find(const std::string& productId) const;
    /// The Buy / Cancel dialog while it is shown, else null.
    engine::GameObject* dialog() const { return dialog_.get(); }
    /// The id of the purchase waiting for its answer, "" when none.
    const std::string& purchasing() const { return purchasing_; }

private:
    struct Pending {
        int framesLeft;
        std::function<void()> deliver;
    };
    void Queue(int frames, std::function<void()> deliver);
    void Decide(bool bought);
    void Answer(StoreOutcome outcome);
    void ShowDialog(const StoreProduct& product);
    void CloseDialog();

    engine::Ref<engine::Transform> dialogParent_;
    bool parentGiven_ = false;
    std::string cataloguePath_;
    std::vector<StoreProduct> products_;
    bool initialized_ = false;
    StoreInitAnswer initAnswer_ = StoreInitAnswer::Succeed;
    int initFrames_ = 0;
    StoreOutcome outcome_ = StoreOutcome::Player;
    int answerFrames_ = kAnswerFrames;
    std::vector<Pending> queue_;
    std::string purchasing_;
    StorePurchaseListener* purchaseListener_ = nullptr;
    engine::Ref<engine::GameObject> dialog_;
};

}  // namespace services
