#pragma once
// Assets by a path under the asset root, without extension ("Images/kocka"). Each asset is loaded
// once and shared; a missing or unreadable one gives null and one warning line, never a crash.
#include <functional>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/resources/TextAsset.h"
#include "engine/resources/Texture.h"
#include "engine/text/Font.h"

namespace engine {

class Resources {
public:
    /// The asset folder; set once at start-up. Changing it empties the cache.
    static void SetRoot(std::string folder);
    static const std::string& Root();

    /// .png, .jpg or .jpeg.
    static std::shared_ptr<Texture> LoadTexture(std::string_view path);
    /// The bytes of a .png asset, not cached, for a caller that checks them before decoding.
    static std::optional<std::vector<uint8_t>> LoadPngBytes(std::string_view path);
    /// The whole texture as a sprite, pivot in the centre.
    static std::shared_ptr<Sprite> LoadSprite(std::string_view path, float pixelsPerUnit = 100);
    /// .ogg or .wav; the clip's name is the file stem.
    static std::shared_ptr<AudioClip> LoadAudioClip(std::string_view path);
    /// .json or .txt.
    static std::shared_ptr<TextAsset> LoadText(std::string_view path);
    /// .ttf or .otf.
    static std::shared_ptr<Font> LoadFont(std::string_view path);

    /// Reads and decodes these textures and clips on a worker thread, while the caller gets on
    /// with something slow of its own (opening a window); a later load of one takes the result,
    /// waiting for it if need be. Nothing is done ahead where there are no threads (the web).
    static void Prefetch(std::vector<std::string> texturePaths, std::vector<std::string> clipPaths);

    /// Which texture paths are pixel art, drawn without smoothing (level images); none by default.
    using PixelArtRule = std::function<bool(std::string_view path)>;
    static void SetPixelArtRule(PixelArtRule rule);

    /// Forgets every loaded asset (those still in use live on with their users).
    static void ClearCache();
};

}  // namespace engine
