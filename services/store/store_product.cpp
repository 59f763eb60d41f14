/*
 * Turns the JSON text of a store catalogue into a list of products. It is all or nothing: the
 * first bad entry ends the read with no list and one message in `error`. A list that does come
 * back has at least one product, in the order of the text.
 */
#include "services/store/store_product.h"

#include <nlohmann/json.hpp>
#include <set>

namespace services {

std::optional<std::vector<StoreProduct>> ParseStoreCatalogue(std::string_view text,
                                                             std::string& error) {
    // With exceptions off, malformed text gives a discarded value instead of a throw.
    const nlohmann::json root = nlohmann::json::parse(text, nullptr, false);
    if (root.is_discarded()) {
        error = "not JSON";
        return std::nullopt;
    }
    if (!root.is_object() || !root.contains("products") || !root["products"].is_array() ||
        root["products"].empty()) {
        error = "no \"products\" list";
        return std::nullopt;
    }
    std::vector<StoreProduct> products;
    std::set<std::string> seen;
    for (const nlohmann::json& entry : root["products"]) {
        // Earlier entries were all pushed, so size plus one is this entry's place, counted from 1.
        const std::string where = "product " + std::to_string(products.size() + 1);
        if (!entry.is_object() || !entry.contains("id") || !entry["id"].is_string() ||
            entry["id"].get<std::string>().empty()) {
            error = where + ": no id";
            return std::nullopt;
        }
        StoreProduct product;
        product.id = entry["id"].get<std::string>();
        if (!seen.insert(product.id).second) {
            error = where + ": id " + product.id + " repeated";
            return std::nullopt;
        }
        // Checked as `long long` before narrowing to `int`: 1000000 passes, 1000001 and 100.0 do
        // not.
        if (!entry.contains("gems") || !entry["gems"].is_number_integer() ||
            entry["gems"].get<long long>() <= 0 || entry["gems"].get<long long>() > 1000000) {
            error = where + ": gems must be a whole number above 0";
            return std::nullopt;
        }
        product.gems = entry["gems"].get<int>();
        // The price is optional: when absent or not a string it stays empty.
        if (entry.contains("price") && entry["price"].is_string())
            product.price = entry["price"].get<std::string>();
        products.push_back(std::move(product));
    }
    return products;
}

}  // namespace services
