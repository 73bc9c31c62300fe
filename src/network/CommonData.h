#pragma once
// Data records that several operations share.
#include <optional>
#include <string>

namespace Orvane::Network {

using OptionalText = std::optional<std::string>;

namespace CommonData {

struct TokenOnly {
    OptionalText token;
    template <class V>
    void Fields(V& v) {
        v("token", token);
    }
};

struct StatusOnly {
    OptionalText status;
    template <class V>
    void Fields(V& v) {
        v("status", status);
    }
};

}  // namespace CommonData

}  // namespace Orvane::Network
