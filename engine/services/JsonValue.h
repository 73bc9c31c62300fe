#pragma once
// The JSON value type alone, for headers that only pass values on; the library itself and the
// record walkers are in Json.h, which only the files that read or write JSON include.
#include <nlohmann/json_fwd.hpp>

namespace engine::Json {

using Value = nlohmann::ordered_json;

}  // namespace engine::Json
