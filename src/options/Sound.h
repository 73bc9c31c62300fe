#pragma once
// Marks the overlay's sound panel; the panel shows whatever the scene puts in it.
#include "engine/core/Component.h"

namespace Orvane::Options {

class Sound : public engine::Behaviour {};

}  // namespace Orvane::Options
