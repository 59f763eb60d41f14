#pragma once

#include <string>

#include "engine/api.h"
#include "game/ui/base_ui.h"

namespace services {
struct StoreProduct;
}

namespace game {

/// The gem shop: a free item paid by watching a rewarded video, and four packs bought through
/// the store. Each pack is the store catalogue's product of its place, top to bottom; the
/// catalogue says how many gems it grants and what it costs, and the labels show just that.
class UIPanelMenuGemShop : public BaseUI {
public:
    using BaseUI::Hide;
    using BaseUI::Show;

    /// Gems the rewarded video of the first item gives.
    static constexpr int kVideoGems = 10;
    /// The paid packs: catalogue entry i is "ScrollView/Content/Item{i + 2}".
    static constexpr int kPackCount = 4;

    /// Wires close, the video item and the four packs.
    void Init() override;
    /// Shows the catalogue's packs.
    void Show() override;
    /// Shows the gems the player holds and the packs once the store has its catalogue.
    void UpDate() override;
    /// Buys catalogue entry `index` through the store, its grant set to the catalogue's gems;
    /// the store's answer grants it. A pack the catalogue or the products list lacks buys
    /// nothing.
    void BuyGems(int index);
    /// Asks for a rewarded video that gives `kVideoGems`.
    void ShowAds(int type);
    /// The video's outcome: watched shows the gem reward and adds the gems; else nothing. Also
    /// when the shop has gone meanwhile: a watched video is paid.
    static void addGem(bool result);

    /// The child path of pack `index`.
    static std::string PackPath(int index);
    /// The amount label of a pack: "+2500".
    static std::string AmountText(int gems);

private:
    /// The catalogue entry of pack `index`, or null while the store has none.
    static const services::StoreProduct* Pack(int index);
    void ShowPacks();
};

}  // namespace game
