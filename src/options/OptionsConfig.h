#pragma once
// The overlay's configuration asset: the opener's colours and icons, and switches kept with the
// asset for the panels that use them.
#include <memory>
#include <vector>

#include "engine/math/Vector.h"
#include "engine/resources/Texture.h"

namespace Orvane::Options {

struct OptionsConfig {
    bool verbose = false;
    bool menuUser = true;
    bool menuSound = true;
    /// Colour of the closed opener, picked by the overlay's colorId.
    std::vector<engine::Color> openerColor;
    bool soundVolumeFx = true;
    bool soundVolumeMusic = true;
    bool soundVolumeVoice = true;
    bool autoSignOutMobileError = false;
    std::shared_ptr<engine::Sprite> openerOpenLarge;
    std::shared_ptr<engine::Sprite> openerCloseLarge;
    std::shared_ptr<engine::Sprite> openerBackLarge;
    std::shared_ptr<engine::Sprite> openerOpenSmall;
    std::shared_ptr<engine::Sprite> openerCloseSmall;
    std::shared_ptr<engine::Sprite> openerBackSmall;
    std::shared_ptr<engine::Sprite> userSigned;
    std::shared_ptr<engine::Sprite> userUnsigned;
};

}  // namespace Orvane::Options
