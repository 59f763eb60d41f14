#pragma once

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/core/math.h"
#include "engine/scene/game_object.h"
#include "engine/scene/ref.h"

namespace engine {

class GameObject;
class Component;
class Transform;

/// What a field reader may ask of the object being built: where it sits, how to log a fault,
/// and how to resolve a reference once the whole template or scene exists.
class ReadContext {
public:
    virtual ~ReadContext() = default;
    /// Where the values come from, for log lines ("Objects/ball_bear").
    virtual const std::string& source() const = 0;
    /// The object whose component is being read.
    virtual GameObject& self() const = 0;
    /// Runs once every object of the template or scene exists.
    virtual void Defer(std::function<void()> resolve) = 0;
    /// An object by path: relative to `self`, else to the instance root, else from a scene root.
    virtual GameObject* Resolve(std::string_view path) const = 0;

    void Fault(std::string_view field, std::string_view what) const;
};

/// Loads an asset by resource path for a field (see `Resources`).
std::shared_ptr<void> LoadAssetForField(const std::type_info& type, std::string_view path);

template <class T>
struct FieldReader;

/// Types that describe their own fields: `static void Fields(FieldList<T>& f)`.
template <class T>
class FieldList;

template <class T>
concept DescribesFields = requires(FieldList<T>& f) {
    T::Fields(f);
};

/// Reads one value of type T from JSON; returns false (leaving `out` alone) when it does not fit.
template <class T>
bool ReadValue(const nlohmann::json& j, T& out, ReadContext& ctx, std::string_view field);

/// A list of named fields of T, each read from a JSON object's key of the same name.
template <class T>
class FieldList {
public:
    using Reader = std::function<void(T&, const nlohmann::json&, ReadContext&)>;

    template <class M, class U>
    requires std::is_base_of_v<U, T> FieldList& operator()(std::string name, M U::*member) {
        std::string key = name;
        entries_.push_back(
            {std::move(name), [member, key](T& t, const nlohmann::json& j, ReadContext& ctx) {
                 ReadValue(j, static_cast<U&>(t).*member, ctx, key);
             }});
        return *this;
    }

    /// Reads every listed key present in `j` into `target`.
    void Read(T& target, const nlohmann::json& j, ReadContext& ctx) const {
        for (auto& e : entries_) {
            auto it = j.find(e.name);
            if (it != j.end()) e.read(target, *it, ctx);
        }
    }
    bool Has(std::string_view name) const {
        for (auto& e : entries_)
            if (e.name == name) return true;
        return false;
    }

private:
    struct Entry {
        std::string name;
        Reader read;
    };
    std::vector<Entry> entries_;
};

template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {
    using type = T;
};
template <class T>
struct IsSharedPtr : std::false_type {};
template <class T>
struct IsSharedPtr<std::shared_ptr<T>> : std::true_type {
    using type = T;
};
template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {
    using type = T;
};

/// Enumerations read by name through `bool FromName(std::string_view, E&)` found by lookup
/// in the enum's namespace, or by number.
template <class E>
concept NamedEnum = std::is_enum_v<E> && requires(std::string_view s, E& e) {
    { FromName(s, e) } -> std::convertible_to<bool>;
};

GameObject* ResolveObjectField(std::string_view path, ReadContext& ctx, std::string_view field);
bool ReadColor(const nlohmann::json& j, Color& out);

/// A JSON value as a log line shows it: compact, cut short when long, never throwing.
inline std::string ShowJson(const nlohmann::json& j) {
    constexpr size_t kMaxShown = 80;
    std::string text = j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    if (text.size() <= kMaxShown) return text;
    size_t cut = kMaxShown - 3;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
    return text.substr(0, cut) + "...";
}

/// A JSON number as T when T can hold it (a fraction read as an integer is truncated); false,
/// leaving `out` alone, for anything else. Content may say 1e39 or 2^63: neither fits.
template <class T>
bool NumberAs(const nlohmann::json& j, T& out) {
    static_assert(std::is_arithmetic_v<T> && !std::is_same_v<T, bool>);
    if (j.is_number_unsigned()) {
        uint64_t v = j.get<uint64_t>();
        if constexpr (std::is_integral_v<T>)
            if (!std::in_range<T>(v)) return false;
        return out = static_cast<T>(v), true;
    }
    if (j.is_number_integer()) {
        int64_t v = j.get<int64_t>();
        if constexpr (std::is_integral_v<T>)
            if (!std::in_range<T>(v)) return false;
        return out = static_cast<T>(v), true;
    }
    if (!j.is_number_float()) return false;
    double v = j.get<double>();
    if constexpr (std::is_integral_v<T>) {
        // T holds every whole number in [low, limit).
        const double limit = std::ldexp(1.0, std::numeric_limits<T>::digits);
        const double low = std::is_signed_v<T> ? -limit : 0.0;
        if (!(std::trunc(v) >= low && v < limit)) return false;
    } else {
        if (!(std::abs(v) <= static_cast<double>(std::numeric_limits<T>::max()))) return false;
    }
    return out = static_cast<T>(v), true;
}

/// True when `j` is an object whose `keys`, where present, all hold numbers that fit a float.
inline bool FloatMembers(const nlohmann::json& j, std::initializer_list<const char*> keys) {
    for (const char* key : keys) {
        auto it = j.find(key);
        float ignored = 0;
        if (it != j.end() && !NumberAs(*it, ignored)) return false;
    }
    return true;
}

template <class T>
bool ReadValue(const nlohmann::json& j, T& out, ReadContext& ctx, std::string_view field) {
    if constexpr (std::is_same_v<T, bool>) {
        if (j.is_boolean()) return out = j.get<bool>(), true;
        if (j.is_number()) return out = j.get<double>() != 0, true;
    } else if constexpr (std::is_arithmetic_v<T>) {
        if (NumberAs(j, out)) return true;
        if (j.is_boolean()) return out = static_cast<T>(j.get<bool>()), true;
    } else if constexpr (std::is_enum_v<T>) {
        std::underlying_type_t<T> number{};
        if (j.is_number_integer() && NumberAs(j, number)) return out = static_cast<T>(number), true;
        if constexpr (NamedEnum<T>) {
            if (j.is_string() && FromName(j.get<std::string>(), out)) return true;
        }
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (j.is_string()) return out = j.get<std::string>(), true;
        if (j.is_number()) return out = j.dump(), true;
    } else if constexpr (std::is_same_v<T, Vector2> || std::is_same_v<T, Vector3>) {
        float v[3] = {0, 0, 0};
        int n = std::is_same_v<T, Vector2> ? 2 : 3;
        if (j.is_array() && j.size() >= 2 && j.size() <= 3) {
            for (size_t i = 0; i < j.size() && static_cast<int>(i) < n; ++i)
                if (!NumberAs(j[i], v[i])) goto bad;
        } else if (j.is_object() && FloatMembers(j, {"x", "y", "z"})) {
            v[0] = j.value("x", 0.0f), v[1] = j.value("y", 0.0f), v[2] = j.value("z", 0.0f);
        } else {
            goto bad;
        }
        if constexpr (std::is_same_v<T, Vector2>)
            out = Vector2{v[0], v[1]};
        else
            out = Vector3{v[0], v[1], v[2]};
        return true;
    } else if constexpr (std::is_same_v<T, Color>) {
        // Every channel a float first: the colour parser takes numbers as they come.
        bool channels = j.is_object() ? FloatMembers(j, {"r", "g", "b", "a"}) : true;
        if (j.is_array())
            for (const nlohmann::json& c : j)
                if (float ignored = 0; !NumberAs(c, ignored)) channels = false;
        if (channels && ReadColor(j, out)) return true;
    } else if constexpr (std::is_same_v<T, nlohmann::json>) {
        return out = j, true;
    } else if constexpr (IsRef<T>::value) {
        using Target = typename IsRef<T>::type;
        if (j.is_null()) return out = T{}, true;
        if (!j.is_string()) goto bad;
        std::string path = j.get<std::string>();
        std::string key(field);
        // References resolve once the whole tree exists; `out` lives in a component of it.
        ctx.Defer([&out, path, key, &ctx] {
            GameObject* object = ResolveObjectField(path, ctx, key);
            if (!object) return;
            if constexpr (std::is_same_v<Target, GameObject>) {
                out = Ref<GameObject>(object);
            } else {
                Target* component = object->template GetComponent<Target>();
                if (!component) ctx.Fault(key, "object '" + path + "' has no such component");
                out = Ref<Target>(component);
            }
        });
        return true;
    } else if constexpr (IsSharedPtr<T>::value) {
        using Asset = typename IsSharedPtr<T>::type;
        if (j.is_null()) return out = nullptr, true;
        if (!j.is_string()) goto bad;
        auto asset =
            std::static_pointer_cast<Asset>(LoadAssetForField(typeid(Asset), j.get<std::string>()));
        if (!asset) ctx.Fault(field, "asset '" + j.get<std::string>() + "' not found");
        out = std::move(asset);
        return true;
    } else if constexpr (IsVector<T>::value) {
        if (!j.is_array()) goto bad;
        out.clear();
        out.resize(j.size());
        for (size_t i = 0; i < j.size(); ++i) ReadValue(j[i], out[i], ctx, field);
        return true;
    } else if constexpr (DescribesFields<T>) {
        if (!j.is_object()) goto bad;
        static const FieldList<T> fields = [] {
            FieldList<T> f;
            T::Fields(f);
            return f;
        }();
        fields.Read(out, j, ctx);
        return true;
    } else {
        static_assert(sizeof(T) == 0, "no JSON reader for this field type");
    }
bad:
    __attribute__((unused));
    ctx.Fault(field, "value " + ShowJson(j) + " does not fit");
    return false;
}

}  // namespace engine
