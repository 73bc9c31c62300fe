#pragma once
// A user name and password for signing in. The password never leaves this record except in the
// sign-in request itself.
#include <optional>
#include <string>

namespace Orvane::Network::Data {

class Credentials {
public:
    std::optional<std::string> user;
    std::optional<std::string> password;

    Credentials() = default;
    Credentials(std::optional<std::string> user, std::optional<std::string> password)
        : user(std::move(user)), password(std::move(password)) {}

    /// Neither the user nor the password is absent or empty.
    bool Validate() const;
    /// One line naming the user; never the password.
    std::string ToString() const;

    bool operator==(const Credentials&) const = default;
};

}  // namespace Orvane::Network::Data
