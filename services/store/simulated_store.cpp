/*
 * Simulates a store whose answers all pass through a queue counted in frames, so no listener is
 * called inside its own request. Initialize reads the catalogue, Purchase opens the dialog, Decide
 * or a preset outcome leads to Answer, and Update delivers what is due. Purchases are refused
 * until the initialisation answer has been delivered. A non-empty purchasing_ marks the one
 * purchase in progress, from Purchase until its answer is delivered. Without regular calls to
 * Update nothing is answered.
 */
#include "services/store/simulated_store.h"

#include <utility>

#include "engine/assets/sprite.h"
#include "engine/core/log.h"
#include "engine/engine.h"
#include "engine/resources/resources.h"
#include "engine/scene/objects.h"
#include "engine/ui/ui.h"

namespace services {
namespace {

constexpr const char* kGemSprite = "Store/gem";
constexpr engine::Color kShade{0, 0, 0, 0.6f};
constexpr engine::Color kCard{0.98f, 0.95f, 0.86f, 1};
constexpr engine::Color kInk{0.17f, 0.3f, 0.49f, 1};
constexpr engine::Color kBuyColour{0.36f, 0.72f, 0.36f, 1};
constexpr engine::Color kCancelColour{0.72f, 0.72f, 0.72f, 1};

// The size is added to the span between the anchors. With equal anchors it is the element's own
// size; with anchors {0, 0} and {1, 1} a zero size fills the parent, as the dialog's shade does.
engine::RectTransform& Element(const std::string& name, engine::Transform& parent,
                               engine::Vector2 anchorMin, engine::Vector2 anchorMax,
                               engine::Vector2 position, engine::Vector2 size) {
    engine::GameObject* object = engine::CreateGameObject(name, &parent);
    auto* rect = object->AddComponent<engine::RectTransform>();
    rect->anchorMin = anchorMin;
    rect->anchorMax = anchorMax;
    rect->sizeDelta = size;
    rect->setAnchoredPosition(position);
    return *rect;
}

engine::RectTransform& Centred(const std::string& name, engine::Transform& parent,
                               engine::Vector2 position, engine::Vector2 size) {
    return Element(name, parent, {0.5f, 0.5f}, {0.5f, 0.5f}, position, size);
}

void Label(engine::Transform& parent, const std::string& name, const std::string& text,
           engine::Vector2 position, engine::Vector2 size, float fontSize,
           engine::Color colour = kInk) {
    auto* label = Centred(name, parent, position, size).gameObject().AddComponent<engine::Text>();
    label->text = text;
    label->fontSize = fontSize;
    label->alignment = engine::TextAlign::MiddleCenter;
    label->bold = true;
    label->color = colour;
    // A label lies over its button, so it must let presses through to it.
    label->raycastTarget = false;
}

engine::Button& ButtonOf(engine::Transform& parent, const std::string& name,
                         const std::string& caption, engine::Vector2 position,
                         engine::Color colour) {
    engine::RectTransform& rect = Centred(name, parent, position, {320, 140});
    rect.gameObject().AddComponent<engine::Image>()->color = colour;
    auto* button = rect.gameObject().AddComponent<engine::Button>();
    Label(rect.transform(), "text", caption, {0, 0}, {320, 140}, 56, engine::Color::white());
    return *button;
}

}  // namespace

SimulatedStore::SimulatedStore(engine::Transform* dialogParent, std::string cataloguePath)
    : dialogParent_(dialogParent),
      parentGiven_(dialogParent != nullptr),
      cataloguePath_(std::move(cataloguePath)) {}

SimulatedStore::~SimulatedStore() {
    // The store may outlive the engine, and the dialog can only be destroyed while there is one.
    if (engine::Engine::exists()) CloseDialog();
}

void SimulatedStore::Queue(int frames, std::function<void()> deliver) {
    queue_.push_back({frames, std::move(deliver)});
}

// An entry queued with 0 frames is delivered by the next Update; one queued with 2 is passed over
// twice and delivered by the third. Due entries leave the queue before any of them runs, because a
// callback may queue another answer and upset the iteration.
void SimulatedStore::Update() {
    // Answers queued while these run wait for the next frame.
    std::vector<Pending> due;
    for (auto it = queue_.begin(); it != queue_.end();) {
        if (it->framesLeft-- <= 0) {
            due.push_back(std::move(*it));
            it = queue_.erase(it);
        } else {
            ++it;
        }
    }
    for (Pending& p : due) p.deliver();
}

// Purchase reads the outcome once, when it opens the dialog, so a change made after that does not
// answer a purchase already waiting. The delay is read when the answer is queued, and a negative
// one counts as 0.
void SimulatedStore::AnswerWith(StoreOutcome outcome, int afterFrames) {
    outcome_ = outcome;
    answerFrames_ = afterFrames < 0 ? 0 : afterFrames;
}

void SimulatedStore::InitializeWith(StoreInitAnswer answer, int afterFrames) {
    initAnswer_ = answer;
    initFrames_ = afterFrames < 0 ? 0 : afterFrames;
}

// The pointer leads into products_ and holds only while that list is unchanged. With duplicate ids
// the first entry wins.
const StoreProduct* SimulatedStore::Find(const std::string& productId) const {
    for (const StoreProduct& p : products_)
        if (p.id == productId) return &p;
    return nullptr;
}

// An empty message stands for success all the way to the queued callback. The catalogue is read
// only while products_ is empty, so a repeated call reuses the list. The listener is kept as a
// plain pointer and must live until the answer; a null one still lets the store become
// initialised.
void SimulatedStore::Initialize(StoreInitListener* listener) {
    if (initAnswer_ == StoreInitAnswer::Never) return;
    std::string message;
    if (initAnswer_ == StoreInitAnswer::Fail) {
        message = "the store is not reachable";
    } else if (products_.empty()) {
        auto text = engine::Resources::Load<engine::TextAsset>(cataloguePath_);
        // This text stands when the asset itself does not load and nothing is parsed.
        std::string error = "missing";
        auto products = text ? ParseStoreCatalogue(text->text, error) : std::nullopt;
        if (products) {
            products_ = std::move(*products);
        } else {
            message = "the product catalogue " + cataloguePath_ + " cannot be read: " + error;
            engine::Log::Error("SimulatedStore: " + message);
        }
    }
    Queue(initFrames_, [this, listener, message] {
        if (message.empty()) {
            initialized_ = true;
            if (listener) listener->OnInitialized();
        } else if (listener) {
            listener->OnInitializeFailed(message);
        }
    });
}

// The refusals are tested in order: store not initialised, product unknown, another purchase open.
// A refusal is queued without touching purchasing_ or purchaseListener_, so the purchase in
// progress keeps its own listener.
void SimulatedStore::Purchase(const std::string& productId, const std::string& /*payload*/,
                              StorePurchaseListener* listener) {
    std::string refusal;
    const StoreProduct* product = initialized_ ? Find(productId) : nullptr;
    if (!initialized_)
        refusal = "the store is not initialised";
    else if (!product)
        refusal = "no product " + productId + " in the store";
    else if (!purchasing_.empty())
        refusal = "a purchase of " + purchasing_ + " is in progress";
    if (!refusal.empty()) {
        Queue(0, [listener, refusal, productId] {
            if (listener) listener->OnPurchaseFailed(refusal, productId);
        });
        return;
    }
    purchasing_ = productId;
    purchaseListener_ = listener;
    ShowDialog(*product);
    // A preset outcome is answered without waiting for a button; with Player the purchase stays
    // open until Decide.
    if (outcome_ != StoreOutcome::Player) Answer(outcome_);
}

void SimulatedStore::QueryInventory(StorePurchaseListener* listener) {
    // Taken at the request, so an initialisation delivered before this answer does not change it.
    const bool ready = initialized_;
    Queue(0, [listener, ready] {
        if (!listener) return;
        // Every product is a consumable: nothing stays owned.
        if (ready)
            listener->OnInventory({});
        else
            listener->OnInventoryFailed("the store is not initialised");
    });
}

// Ignored when no purchase is open.
void SimulatedStore::Decide(bool bought) {
    if (purchasing_.empty()) return;
    Answer(bought ? StoreOutcome::Success : StoreOutcome::Cancel);
}

// Turning the buttons off keeps a second press from queuing a second answer during the delay.
void SimulatedStore::Answer(StoreOutcome outcome) {
    // The dialog stays until the answer: the player sees the store still working.
    if (dialog_)
        for (auto* button : dialog_->GetComponentsInChildren<engine::Button>())
            button->interactable = false;
    Queue(answerFrames_, [this, outcome] {
        // The purchase is cleared and its dialog closed before the listener is called, so the
        // listener may start another purchase at once. In the other order that purchase would be
        // refused as in progress, or its new dialog would be closed here.
        const std::string id = std::exchange(purchasing_, {});
        StorePurchaseListener* listener = std::exchange(purchaseListener_, nullptr);
        CloseDialog();
        if (!listener) return;
        if (outcome == StoreOutcome::Success)
            listener->OnPurchaseSucceeded(id);
        else
            listener->OnPurchaseFailed(
                outcome == StoreOutcome::Cancel ? kCancelledMessage : kFailedMessage, id);
    });
}

void SimulatedStore::ShowDialog(const StoreProduct& product) {
    // Removes a dialog left from before, so dialog_ refers to the only one.
    CloseDialog();
    engine::Transform* parent = parentGiven_ ? dialogParent_.get() : nullptr;
    engine::GameObject* root = engine::CreateGameObject("StoreDialog", parent);
    auto* canvas = root->AddComponent<engine::Canvas>();
    canvas->sortingOrder = kDialogSortingOrder;
    dialog_ = root;

    // The shade takes every touch, so nothing under the dialog is played meanwhile.
    engine::RectTransform& shade =
        Element("shade", root->transform(), {0, 0}, {1, 1}, {0, 0}, {0, 0});
    shade.gameObject().AddComponent<engine::Image>()->color = kShade;
    // Positions on the card count from its centre. The two buttons, 320 wide at -190 and 190,
    // cover -350 to -30 and 30 to 350, which leaves a gap of 60 and stays within the card's 430 on
    // each side.
    engine::RectTransform& card = Centred("card", shade.transform(), {0, 0}, {860, 640});
    card.gameObject().AddComponent<engine::Image>()->color = kCard;
    Label(card.transform(), "text_title", "Store", {0, 250}, {800, 90}, 60);
    auto* gem = Centred("icon_gem", card.transform(), {-250, 110}, {140, 140})
                    .gameObject()
                    .AddComponent<engine::Image>();
    gem->sprite = engine::Resources::Load<engine::Sprite>(kGemSprite);  // plain when missing
    gem->preserveAspect = true;
    gem->raycastTarget = false;
    Label(card.transform(), "text_product", std::to_string(product.gems) + " gems", {60, 110},
          {600, 110}, 84);
    Label(card.transform(), "text_price", product.price, {0, 0}, {800, 90}, 60);
    // Both handlers capture this store, which is why its destructor takes the dialog down.
    ButtonOf(card.transform(), "btn_buy", "Buy", {-190, -190}, kBuyColour)
        .onClick.AddListener([this] { Decide(true); });
    ButtonOf(card.transform(), "btn_cancel", "Cancel", {190, -190}, kCancelColour)
        .onClick.AddListener([this] { Decide(false); });
}

// Does nothing when no dialog is open, so callers need not check first.
void SimulatedStore::CloseDialog() {
    if (dialog_) engine::Destroy(dialog_.get());
    dialog_ = nullptr;
}

}  // namespace services
