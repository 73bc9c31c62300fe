#pragma once
// The overlay's sound panel: one switch for all sound, whose words and picture say its state. The
// player's choice is kept in the preferences and comes back at the next start; the hosting page's
// mute (a page message) is the page's and is not kept.
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Image;
struct Sprite;
class Text;
class Toggle;
}  // namespace engine

namespace Orvane::Options {

class Sound : public engine::Behaviour {
public:
    static constexpr const char* VolumeKey = "soundVolume";

    engine::Ref<engine::Toggle> toggle;
    engine::Ref<engine::Text> label;
    engine::Ref<engine::Image> icon;
    /// Set by the scene.
    std::string onText, offText;
    std::shared_ptr<engine::Sprite> onIcon, offIcon;

    /// The volume the player chose at an earlier start, applied once when the overlay wakes.
    void Restore();
    void OnEnable() override;
    /// The switch was flipped: sound on or off, kept for the next start.
    void Switch(bool on);

private:
    void Show(bool on);
};

}  // namespace Orvane::Options
