#include "engine/services/Json.h"

namespace engine::Json {

std::optional<Value> Parse(std::string_view text) {
    Value json = Value::parse(text, nullptr, false);
    if (json.is_discarded()) {
        return std::nullopt;
    }
    return json;
}

std::string Dump(const Value& json) {
    return json.dump(-1, ' ', false, Value::error_handler_t::replace);
}

}  // namespace engine::Json
