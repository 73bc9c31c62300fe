#pragma once
// Whether the opening jingle plays; a configuration setting.
namespace Orvane::Animations {

enum class JinglePlayback { Enabled = 0, Disabled = 1 };

}  // namespace Orvane::Animations
