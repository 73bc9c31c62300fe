#pragma once
// GPU copies of engine textures, keyed by Texture::Id(); uploaded again when the texture's version
// changes, and let go when a texture has not been drawn for a while (it may no longer exist). Once
// uploaded, a texture decoded from a file lets its pixels go.
#include <cstdint>
#include <unordered_map>

#include "engine/resources/Texture.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

class SdlTextureCache {
public:
    static constexpr uint64_t kEvictAfterFrames = 600;

    explicit SdlTextureCache(SDL_Renderer* renderer) : renderer_(renderer) {}
    ~SdlTextureCache();
    SdlTextureCache(const SdlTextureCache&) = delete;
    SdlTextureCache& operator=(const SdlTextureCache&) = delete;

    /// The up-to-date GPU texture; null when it cannot be made (empty or too large).
    SDL_Texture* Get(const Texture& texture);
    /// Drops the textures not used in the last kEvictAfterFrames frames.
    void EndFrame();
    /// Drops every GPU copy (the renderer lost them); each is made again when next drawn.
    void Clear();
    size_t Size() const { return entries_.size(); }

private:
    struct Entry {
        SDL_Texture* texture = nullptr;
        uint64_t version = 0;
        int width = 0, height = 0;
        bool smooth = true;
        uint64_t lastUsed = 0;
    };
    SDL_Renderer* renderer_;
    std::unordered_map<uint64_t, Entry> entries_;
    uint64_t frame_ = 0;
};

}  // namespace engine
