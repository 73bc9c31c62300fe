#include "engine/resources/Resources.h"

#include <filesystem>
#include <initializer_list>
#include <map>
#include <optional>
#include <vector>

#include "engine/audio/AudioCodec.h"
#include "engine/log/Log.h"
#include "engine/resources/FileIo.h"
#include "engine/resources/ImageCodec.h"

namespace engine {

namespace {

namespace fs = std::filesystem;

struct State {
    std::string root = ".";
    Resources::PixelArtRule pixelArt;
    std::map<std::string, std::shared_ptr<Texture>, std::less<>> textures;
    std::map<std::string, std::shared_ptr<Sprite>, std::less<>> sprites;
    std::map<std::string, std::shared_ptr<AudioClip>, std::less<>> clips;
    std::map<std::string, std::shared_ptr<TextAsset>, std::less<>> texts;
    std::map<std::string, std::shared_ptr<Font>, std::less<>> fonts;
};

State& Get() {
    static State state;
    return state;
}

// Asset paths name files below the root and nothing else.
bool StaysUnderRoot(std::string_view path) {
    const fs::path p(path);
    if (path.empty() || p.is_absolute() || p.has_root_name() || p.has_root_directory()) return false;
    for (const fs::path& part : p)
        if (part == "..") return false;
    return true;
}

struct FoundFile {
    std::string path;  // on disk
    std::vector<uint8_t> bytes;
};

// The first existing file among path + each extension, then the path as given when it has one.
std::optional<FoundFile> Find(std::string_view kind, std::string_view path, std::initializer_list<const char*> extensions) {
    if (!StaysUnderRoot(path)) {
        Log::Warning(std::string(kind) + " path rejected (outside the assets): " + std::string(path));
        return std::nullopt;
    }
    std::vector<std::string> candidates;
    const std::string base = (fs::path(Get().root) / fs::path(path)).string();
    for (const char* extension : extensions) candidates.push_back(base + extension);
    if (fs::path(path).has_extension()) candidates.push_back(base);
    for (const std::string& candidate : candidates) {
        std::error_code ec;
        if (!fs::is_regular_file(candidate, ec)) continue;
        if (auto bytes = ReadFileBytes(candidate)) return FoundFile{candidate, std::move(*bytes)};
        Log::Warning(std::string(kind) + " unreadable: " + candidate);
        return std::nullopt;
    }
    Log::Warning(std::string(kind) + " not found: " + std::string(path));
    return std::nullopt;
}

std::string Stem(const std::string& file) { return fs::path(file).stem().string(); }

void WarnUndecodable(std::string_view kind, const std::string& file, const std::string& reason) {
    Log::Warning(std::string(kind) + " unreadable: " + file + " (" + reason + ")");
}

// The cached asset, or a freshly loaded one (not cached when loading fails).
template <typename T, typename LoadFn>
std::shared_ptr<T> Cached(std::map<std::string, std::shared_ptr<T>, std::less<>>& cache, std::string_view path,
                          LoadFn load) {
    if (auto it = cache.find(path); it != cache.end()) return it->second;
    std::shared_ptr<T> asset = load();
    if (asset) cache.emplace(std::string(path), asset);
    return asset;
}

}  // namespace

void Resources::SetRoot(std::string folder) {
    Get().root = std::move(folder);
    ClearCache();
}

const std::string& Resources::Root() { return Get().root; }

void Resources::SetPixelArtRule(PixelArtRule rule) { Get().pixelArt = std::move(rule); }

void Resources::ClearCache() {
    State& s = Get();
    s.textures.clear();
    s.sprites.clear();
    s.clips.clear();
    s.texts.clear();
    s.fonts.clear();
}

std::shared_ptr<Texture> Resources::LoadTexture(std::string_view path) {
    return Cached(Get().textures, path, [&]() -> std::shared_ptr<Texture> {
        auto file = Find("Texture", path, {".png", ".jpg", ".jpeg"});
        if (!file) return nullptr;
        std::string error;
        auto texture = DecodeImage(file->bytes, Stem(file->path), &error);
        if (!texture) {
            WarnUndecodable("Texture", file->path, error);
            return nullptr;
        }
        if (Get().pixelArt && Get().pixelArt(path)) texture->smooth = false;
        return texture;
    });
}

std::optional<std::vector<uint8_t>> Resources::LoadPngBytes(std::string_view path) {
    auto file = Find("Texture", path, {".png"});
    if (!file) return std::nullopt;
    return std::move(file->bytes);
}

std::shared_ptr<Sprite> Resources::LoadSprite(std::string_view path, float pixelsPerUnit) {
    const std::string key = std::string(path) + "@" + std::to_string(pixelsPerUnit);
    return Cached(Get().sprites, key, [&]() -> std::shared_ptr<Sprite> {
        auto texture = LoadTexture(path);
        return texture ? Sprite::FromTexture(std::move(texture), pixelsPerUnit) : nullptr;
    });
}

std::shared_ptr<AudioClip> Resources::LoadAudioClip(std::string_view path) {
    return Cached(Get().clips, path, [&]() -> std::shared_ptr<AudioClip> {
        auto file = Find("Audio clip", path, {".ogg", ".wav"});
        if (!file) return nullptr;
        std::string error;
        auto clip = DecodeAudio(file->bytes, Stem(file->path), &error);
        if (!clip) WarnUndecodable("Audio clip", file->path, error);
        return clip;
    });
}

std::shared_ptr<TextAsset> Resources::LoadText(std::string_view path) {
    return Cached(Get().texts, path, [&]() -> std::shared_ptr<TextAsset> {
        auto file = Find("Text", path, {".json", ".txt"});
        if (!file) return nullptr;
        return std::make_shared<TextAsset>(
            TextAsset{Stem(file->path), std::string(file->bytes.begin(), file->bytes.end())});
    });
}

std::shared_ptr<Font> Resources::LoadFont(std::string_view path) {
    return Cached(Get().fonts, path, [&]() -> std::shared_ptr<Font> {
        auto file = Find("Font", path, {".ttf", ".otf"});
        if (!file) return nullptr;
        std::string error;
        auto font = Font::FromBytes(std::move(file->bytes), Stem(file->path), &error);
        if (!font) WarnUndecodable("Font", file->path, error);
        return font;
    });
}

}  // namespace engine
