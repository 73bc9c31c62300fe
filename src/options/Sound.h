#pragma once
// The overlay's sound panel: a switch for all sound and one for the music alone, whose words and
// pictures say their state. The player's choices are kept in the preferences and come back at the
// next start; the hosting page's mute (a page message) is the page's and is not kept.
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
    static constexpr const char* MusicKey = "musicVolume";

    /// One switch of the panel, with what the scene shows for each state.
    struct Switch {
        engine::Ref<engine::Toggle> toggle;
        engine::Ref<engine::Text> label;
        engine::Ref<engine::Image> icon;
        std::string onText, offText;
        std::shared_ptr<engine::Sprite> onIcon, offIcon;
        void Show(bool on);
    };
    Switch sound;
    Switch music;

    /// The volumes the player chose at an earlier start, applied once when the overlay wakes.
    void Restore();
    void OnEnable() override;
    /// All sound on or off, kept for the next start.
    void SwitchSound(bool on);
    /// The music on or off, kept for the next start; voice and effects go on.
    void SwitchMusic(bool on);

    /// The share of its volume the game's music may play at (0 when switched off).
    static float MusicVolume();
};

}  // namespace Orvane::Options
