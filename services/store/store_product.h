#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace services {

/// One product of a store's catalogue.
struct StoreProduct {
    std::string id;
    /// Gems the product gives (what the store shows; the game grants from its own list).
    int gems = 0;
    /// The price as the store shows it ("0,99 €").
    std::string price;
};

/// Reads a catalogue: `{"products": [{"id": "301", "gems": 100, "price": "0,99 €"}, ...]}`.
/// None, with `error` saying why, when the text is not such a list (no product, an id missing or
/// repeated, gems not a positive number).
std::optional<std::vector<StoreProduct>> ParseStoreCatalogue(std::string_view text,
                                                             std::string& error);

}  // namespace services
