#pragma once
// The web page's own input element over the game's text field being typed into, through the
// page's window.pixelDetective.textEntry (show, update, hide, take, offer); a page without one has none.
#include "engine/services/TextEntry.h"

namespace engine {

class WebTextEntry final : public TextEntry {
public:
    bool IsPresent() const override;
    void Show(const TextEntryRequest& request) override;
    void Update(const TextEntryRequest& request) override;
    void Hide() override;
    TextEntryEdit TakeEdit() override;
    void Offer(const std::vector<TextEntryRequest>& fields) override;
};

}  // namespace engine
