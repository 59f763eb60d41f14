#pragma once

#include <string>

#include "engine/scene/field_reader.h"

namespace game {

/// One purchasable item: the store's product id and the gems it grants.
struct Products {
    std::string id;
    /// Not read by the game.
    int productType = 0;
    int productNumber = 0;

    static void Fields(engine::FieldList<Products>& f) {
        f("id", &Products::id)("productType", &Products::productType)("productNumber",
                                                                      &Products::productNumber);
    }
};

}  // namespace game
