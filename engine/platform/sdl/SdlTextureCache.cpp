/*
 * Keeps an SDL texture for each engine texture that is drawn, creating, refilling or replacing it
 * on demand in Get. Each Get stamps the entry with the current frame number, and EndFrame advances
 * that number and destroys entries left unused too long. EndFrame therefore has to run once per
 * frame for the ages to mean frames.
 */
#include "engine/platform/sdl/SdlTextureCache.h"

#include <SDL.h>

#include "engine/log/Log.h"

namespace engine {

// SDL destroys a renderer's textures along with it, so the cache must go before the renderer does.
SdlTextureCache::~SdlTextureCache() { Clear(); }

SDL_Texture* SdlTextureCache::Get(const Texture& texture) {
    if (texture.Width() <= 0 || texture.Height() <= 0) return nullptr;
    Entry& entry = entries_[texture.Id()];
    entry.lastUsed = frame_;
    // An SDL texture cannot change size, so a new size needs a new one.
    if (entry.texture && (entry.width != texture.Width() || entry.height != texture.Height())) {
        SDL_DestroyTexture(entry.texture);
        entry.texture = nullptr;
    }
    if (!entry.texture) {
        entry.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, texture.Width(),
                                          texture.Height());
        if (!entry.texture) {
            Log::Warning("Cannot make a " + std::to_string(texture.Width()) + "x" + std::to_string(texture.Height()) +
                         " texture for " + texture.Name() + ": " + SDL_GetError());
            // The lookup above already inserted the entry; removing it keeps null textures out of
            // the map and lets the next Get try again.
            entries_.erase(texture.Id());
            return nullptr;
        }
        SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
        entry.width = texture.Width();
        entry.height = texture.Height();
        entry.version = 0;
        entry.smooth = !texture.smooth;  // forces the scale mode below
    }
    if (entry.version != texture.Version()) {
        SDL_UpdateTexture(entry.texture, nullptr, texture.Pixels().data(), texture.Width() * 4);
        entry.version = texture.Version();
        // The GPU holds them now; a picture from a file decodes them again should it need them.
        texture.ReleasePixels();
    }
    if (entry.smooth != texture.smooth) {
        SDL_SetTextureScaleMode(entry.texture, texture.smooth ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
        entry.smooth = texture.smooth;
    }
    return entry.texture;
}

void SdlTextureCache::Clear() {
    for (auto& [id, entry] : entries_) SDL_DestroyTexture(entry.texture);
    entries_.clear();
}

void SdlTextureCache::EndFrame() {
    ++frame_;
    // An entry last used in frame 0 survives while frame_ is at most 600 and goes at 601.
    std::erase_if(entries_, [this](auto& item) {
        if (frame_ - item.second.lastUsed <= kEvictAfterFrames) return false;
        SDL_DestroyTexture(item.second.texture);
        return true;
    });
}

}  // namespace engine
