#include "core/Validator.h"

#include <regex>

namespace Orvane::Tools {

namespace {

const std::regex& UuidPattern() {
    static const std::regex pattern(
        R"(^(\{{0,1}([0-9a-fA-F]){8}-([0-9a-fA-F]){4}-([0-9a-fA-F]){4}-([0-9a-fA-F]){4}-([0-9a-fA-F]){12}\}{0,1})$)",
        std::regex::ECMAScript);
    return pattern;
}

const std::regex& EmailPattern() {
    static const std::regex pattern(
        R"([a-z0-9!#$%&'*+/=?^_`{|}~-]+(?:.[a-z0-9!#$%&'*+/=?^_`{|}~-]+)*@(?:[a-z0-9](?:[a-z0-9-]*[a-z0-9])?.)+[a-z0-9](?:[a-z0-9-]*[a-z0-9])?)",
        std::regex::ECMAScript);
    return pattern;
}

}  // namespace

bool Validator::IsUuid(const std::optional<std::string>& uuid) {
    return uuid && std::regex_search(*uuid, UuidPattern());
}

bool Validator::IsEmail(const std::optional<std::string>& email) {
    return email && std::regex_search(*email, EmailPattern());
}

}  // namespace Orvane::Tools
