/*
 * Parses JSON text within size and depth limits and prints values back as compact text. Parse
 * checks the byte count first, then lets nlohmann's SAX parser drive a Builder, which keeps a
 * stack of the containers still being filled. An event that returns false stops the parser, and
 * Parse then reports the builder's reason; otherwise it moves out the finished root and the first
 * repeated key.
 */
#include "engine/services/Json.h"

#include <type_traits>
#include <unordered_map>
#include <vector>

namespace engine::Json {

namespace {

// Whole MiB from 1 MiB up, plain bytes otherwise: 8388608 gives "8 MiB", 1048577 gives "1048577
// bytes".
std::string SizeText(std::size_t bytes) {
    if (bytes >= (std::size_t{1} << 20) && bytes % (std::size_t{1} << 20) == 0) {
        return std::to_string(bytes >> 20) + " MiB";
    }
    return std::to_string(bytes) + " bytes";
}

/// Builds the value from the parser's events, refusing to open a container beyond the depth limit.
/// nlohmann's own builder has no such limit, and its insert into an ordered object searches the
/// whole member list; here an index per open object keeps a wide object linear in its size.
template <class V>
class Builder {
public:
    using String = typename V::string_t;
    using Object = typename V::object_t;
    // Picks the branch in Place: an ordered object is a vector of pairs, while the object of
    // nlohmann::json is a map with a fast lookup of its own.
    static constexpr bool ordered = std::is_same_v<Object, typename nlohmann::ordered_json::object_t>;

    explicit Builder(int maxDepth) : maxDepth_(maxDepth) {}

    bool null() { return Put(V(nullptr)); }
    bool boolean(bool value) { return Put(V(value)); }
    bool number_integer(typename V::number_integer_t value) { return Put(V(value)); }
    bool number_unsigned(typename V::number_unsigned_t value) { return Put(V(value)); }
    bool number_float(typename V::number_float_t value, const String&) { return Put(V(value)); }
    bool string(String& value) { return Put(V(std::move(value))); }
    bool binary(typename V::binary_t& value) { return Put(V::binary(std::move(value))); }
    bool start_object(std::size_t) { return Open(V::object()); }
    bool start_array(std::size_t) { return Open(V::array()); }
    // The key waits in key_ for the next value or container. A container is placed as it opens, so
    // the keys inside it may overwrite key_.
    bool key(String& key) {
        key_ = std::move(key);
        return true;
    }
    bool end_object() { return Close(); }
    bool end_array() { return Close(); }
    // The parser's own message can quote the input, so it is dropped and just the position is
    // kept.
    bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception&) {
        error_ = "not JSON (at byte " + std::to_string(position) + ")";
        return false;
    }

    V& Root() { return root_; }
    const std::string& Error() const { return error_; }
    std::optional<std::string>& DuplicateKey() { return duplicateKey_; }

private:
    struct OpenContainer {
        // Stays valid while the container is open: its parent gains nothing until it closes, so
        // the parent's storage does not move.
        V* container;
        /// Position of each key in an ordered object's member list.
        std::unordered_map<String, std::size_t> index;
    };

    bool Open(V&& container) {
        // With a limit of 64, the 64th nested container still opens and the 65th is refused before
        // it is placed.
        if (static_cast<int>(open_.size()) >= maxDepth_) {
            error_ = "nested deeper than " + std::to_string(maxDepth_) + " levels";
            return false;
        }
        V* placed = Place(std::move(container));
        open_.push_back({placed, {}});
        return true;
    }

    bool Close() {
        open_.pop_back();
        return true;
    }

    bool Put(V&& value) {
        Place(std::move(value));
        return true;
    }

    /// Puts a value where the parser is: the root, the end of an array, or the current key.
    V* Place(V&& value) {
        if (open_.empty()) {
            root_ = std::move(value);
            return &root_;
        }
        OpenContainer& parent = open_.back();
        if (parent.container->is_array()) {
            parent.container->push_back(std::move(value));
            return &parent.container->back();
        }
        auto& members = parent.container->template get_ref<Object&>();
        if constexpr (ordered) {
            // members.size() is the position a new member is about to take; for a known key the
            // stored position stays as it was.
            auto [known, fresh] = parent.index.try_emplace(key_, members.size());
            if (fresh) {
                // Straight onto the member list: the map's own insert searches it first.
                members.Object::Container::emplace_back(key_, std::move(value));
                return &members.back().second;
            }
            // For {"a":1,"b":2,"a":3} the member "a" becomes 3 but keeps its place ahead of "b".
            NoteDuplicate();
            V& member = members.Object::Container::operator[](known->second).second;
            member = std::move(value);
            return &member;
        } else {
            auto [member, fresh] = members.try_emplace(key_, std::move(value));
            if (!fresh) {
                NoteDuplicate();
                // try_emplace leaves its argument unmoved when the key exists, so the value is
                // still whole here.
                member->second = std::move(value);
            }
            return &member->second;
        }
    }

    void NoteDuplicate() {
        if (!duplicateKey_) {
            duplicateKey_ = key_;
        }
    }

    int maxDepth_;
    V root_;
    std::vector<OpenContainer> open_;
    String key_;
    std::string error_;
    std::optional<std::string> duplicateKey_;
};

}  // namespace

template <class V>
Parsed<V> Parse(std::string_view text, const Limits& limits) {
    Parsed<V> parsed;
    if (text.size() > limits.maxBytes) {
        parsed.error = "larger than " + SizeText(limits.maxBytes) + " (" + SizeText(text.size()) + ")";
        return parsed;
    }
    Builder<V> builder(limits.maxDepth);
    if (!V::sax_parse(text, &builder)) {
        parsed.error = builder.Error().empty() ? std::string("not JSON") : builder.Error();
        return parsed;
    }
    parsed.value = std::move(builder.Root());
    parsed.duplicateKey = std::move(builder.DuplicateKey());
    return parsed;
}

template Parsed<nlohmann::ordered_json> Parse(std::string_view, const Limits&);
template Parsed<nlohmann::json> Parse(std::string_view, const Limits&);

std::string Dump(const Value& json) {
    // No indentation, and non-ASCII text stays unescaped; the replace handler writes U+FFFD for
    // invalid UTF-8, where the default handler would throw.
    return json.dump(-1, ' ', false, Value::error_handler_t::replace);
}

}  // namespace engine::Json
