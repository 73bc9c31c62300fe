#pragma once
// The JSON form of plain records, with the reading rules in one place. A record lists its fields
// once, in the order they are written:
//
//     template <class V> void Fields(V& v) { v("nick", nick); v("gender", gender); }
//
// Writing gives every field, in that order; an absent text is written as "". Reading matches keys
// by name; a key that is missing, null or of the wrong type leaves its field empty (false, 0, "",
// an absent text, an empty list, a nested record whose own fields are all empty); unknown keys are
// ignored. Nothing here throws on bad input.
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/services/JsonValue.h"

namespace engine::Json {

/// A field kept as the JSON it was read from, written back unchanged (null when empty).
struct Raw {
    Value value;
    bool operator==(const Raw&) const = default;
};

/// How much outside text one parse accepts. Both limits are checked before or while the text is
/// read, so a value beyond them is never built (a deep value would overflow the stack when it is
/// copied or destroyed).
struct Limits {
    std::size_t maxBytes;
    int maxDepth = 64;
};
/// A save file or a preferences file.
inline constexpr Limits FileLimits{std::size_t{1} << 20};
/// A server's answer.
inline constexpr Limits AnswerLimits{std::size_t{8} << 20};
/// What the game ships: level and suspect tables, texts, configuration.
inline constexpr Limits AssetLimits{std::size_t{8} << 20};

/// The outcome of a parse; reads like std::optional of the value.
template <class V>
struct Parsed {
    std::optional<V> value;
    /// Why the text was refused when there is no value: not JSON, too large or nested too deep.
    /// Never quotes the text.
    std::string error;
    /// The first key met twice in one object, when there was one; the last of its values is kept.
    std::optional<std::string> duplicateKey;

    explicit operator bool() const { return value.has_value(); }
    V& operator*() { return *value; }
    const V& operator*() const { return *value; }
    V* operator->() { return &*value; }
    const V* operator->() const { return &*value; }
};

/// Parses JSON text from outside the program, refusing what is beyond the limits as broken
/// text is refused. Never throws on bad input. V is Value (keys keep their order) or
/// nlohmann::json.
template <class V = Value>
Parsed<V> Parse(std::string_view text, const Limits& limits);

extern template Parsed<nlohmann::ordered_json> Parse(std::string_view, const Limits&);
extern template Parsed<nlohmann::json> Parse(std::string_view, const Limits&);

/// Compact text of any value, without throwing on invalid UTF-8.
std::string Dump(const Value& json);

namespace detail {
struct Writer;
struct Reader;
struct Clearer;
}  // namespace detail

template <class T>
concept Record = requires(T& record, detail::Writer& writer) { record.Fields(writer); };

namespace detail {

template <class T>
concept Integer = std::integral<T> && !std::same_as<T, bool>;

template <class T>
struct IsVector : std::false_type {};
template <class T>
struct IsVector<std::vector<T>> : std::true_type {};

template <class T>
void Clear(T& field);
template <class T>
Value Encode(const T& field);
template <class T>
void Decode(const Value& json, T& field);

/// Walks a record's fields into a JSON object.
struct Writer {
    /// A record may leave an empty field out of its text (one added later, say), never out of a read.
    static constexpr bool writes = true;
    Value& object;
    template <class T>
    void operator()(std::string_view key, const T& field) {
        object[std::string(key)] = Encode(field);
    }
};

/// Walks a record's fields, reading each from a JSON object.
struct Reader {
    static constexpr bool writes = false;
    const Value& object;
    template <class T>
    void operator()(std::string_view key, T& field) {
        auto found = object.find(key);
        if (found == object.end()) {
            Clear(field);
        } else {
            Decode(*found, field);
        }
    }
};

/// Walks a record's fields, emptying each.
struct Clearer {
    static constexpr bool writes = false;
    template <class T>
    void operator()(std::string_view, T& field) {
        Clear(field);
    }
};

template <class T>
void Clear(T& field) {
    if constexpr (Record<T>) {
        Clearer clearer;
        field.Fields(clearer);
    } else {
        field = T{};
    }
}

template <class T>
Value Encode(const T& field) {
    if constexpr (std::same_as<T, Raw>) {
        return field.value;
    } else if constexpr (std::same_as<T, std::optional<std::string>>) {
        return Value(field.value_or(std::string()));
    } else if constexpr (Record<T>) {
        Value object = Value::object();
        Writer writer{object};
        // Writing reads the fields only; Fields is one non-const template for both directions.
        const_cast<T&>(field).Fields(writer);
        return object;
    } else if constexpr (IsVector<T>::value) {
        Value array = Value::array();
        for (const auto& element : field) {
            // Named element type: libc++'s std::vector<bool> yields a proxy, not a bool.
            array.push_back(Encode<typename T::value_type>(element));
        }
        return array;
    } else {
        static_assert(std::same_as<T, bool> || Integer<T> || std::floating_point<T> ||
                          std::same_as<T, std::string>,
                      "unsupported JSON field type");
        return Value(field);
    }
}

template <Integer T>
void DecodeInteger(const Value& json, T& field) {
    field = 0;
    if (json.is_number_unsigned()) {
        auto number = json.get<std::uint64_t>();
        if (number <= static_cast<std::uint64_t>(std::numeric_limits<T>::max())) {
            field = static_cast<T>(number);
        }
    } else if (json.is_number_integer()) {
        auto number = json.get<std::int64_t>();
        if (std::in_range<T>(number)) {
            field = static_cast<T>(number);
        }
    }
}

template <class T>
void Decode(const Value& json, T& field) {
    if constexpr (std::same_as<T, Raw>) {
        field.value = json;
    } else if constexpr (std::same_as<T, bool>) {
        field = json.is_boolean() && json.get<bool>();
    } else if constexpr (Integer<T>) {
        DecodeInteger(json, field);
    } else if constexpr (std::floating_point<T>) {
        field = json.is_number() ? json.get<T>() : T{};
    } else if constexpr (std::same_as<T, std::string>) {
        field = json.is_string() ? json.get<std::string>() : std::string();
    } else if constexpr (std::same_as<T, std::optional<std::string>>) {
        field = json.is_string() ? std::optional(json.get<std::string>()) : std::nullopt;
    } else if constexpr (Record<T>) {
        if (json.is_object()) {
            Reader reader{json};
            field.Fields(reader);
        } else {
            Clear(field);
        }
    } else {
        static_assert(IsVector<T>::value, "unsupported JSON field type");
        field.clear();
        if (json.is_array()) {
            field.reserve(json.size());
            for (const auto& item : json) {
                // Through a temporary, so std::vector<bool> works too.
                typename T::value_type element{};
                Decode(item, element);
                field.push_back(std::move(element));
            }
        }
    }
}

}  // namespace detail

template <Record T>
Value ToJson(const T& record) {
    return detail::Encode(record);
}

/// Compact text (no white space), fields in declaration order. Invalid UTF-8 in a text is
/// replaced rather than failing the whole record.
template <Record T>
std::string ToText(const T& record) {
    return Dump(ToJson(record));
}

/// Reads a record from a JSON value; anything but an object empties every field.
template <Record T>
void FromJson(const Value& json, T& record) {
    detail::Decode(json, record);
}

/// False, with the record untouched, when the text is not JSON (within the limits) or not a JSON
/// object.
template <Record T>
bool FromText(std::string_view text, T& record, const Limits& limits) {
    Parsed<Value> json = Parse(text, limits);
    if (!json || !json->is_object()) {
        return false;
    }
    FromJson(*json, record);
    return true;
}

}  // namespace engine::Json
