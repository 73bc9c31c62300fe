#include "core/Startup.h"

#include "engine/core/Time.h"

namespace Orvane::Core {

// The frame-rate cap of one mobile platform does not apply to any build of this game.
Startup::Startup() { engine::Time::SetTimeScale(1); }

}  // namespace Orvane::Core
