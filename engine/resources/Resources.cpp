#include "engine/resources/Resources.h"

#include <filesystem>
#include <future>
#include <initializer_list>
#include <map>
#include <optional>
#include <thread>
#include <vector>

#include "engine/audio/AudioCodec.h"
#include "engine/log/Log.h"
#include "engine/resources/FileIo.h"
#include "engine/resources/ImageCodec.h"
#include "engine/services/Platform.h"

namespace engine {

namespace {

namespace fs = std::filesystem;

// A thread that is waited for, never left running, when it goes (also at exit).
struct Worker {
    std::thread thread;
    ~Worker() { Join(); }
    void Join() {
        if (thread.joinable()) thread.join();
    }
};

template <typename T>
using Ahead = std::map<std::string, std::shared_future<std::shared_ptr<T>>, std::less<>>;

struct State {
    std::string root = ".";
    Resources::PixelArtRule pixelArt;
    std::map<std::string, std::shared_ptr<Texture>, std::less<>> textures;
    std::map<std::string, std::shared_ptr<Sprite>, std::less<>> sprites;
    std::map<std::string, std::shared_ptr<AudioClip>, std::less<>> clips;
    std::map<std::string, std::shared_ptr<TextAsset>, std::less<>> texts;
    std::map<std::string, std::shared_ptr<Font>, std::less<>> fonts;
    // Prefetched assets not taken yet, and the worker decoding them (joined before the rest goes).
    Ahead<Texture> texturesAhead;
    Ahead<AudioClip> clipsAhead;
    Worker prefetcher;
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
// Says why not only when asked to: a worker thread leaves that to the load that follows it.
std::optional<FoundFile> Find(std::string_view kind, std::string_view path, std::initializer_list<const char*> extensions,
                              bool quiet = false) {
    const auto warn = [&](const std::string& text) {
        if (!quiet) Log::Warning(std::string(kind) + text);
        return std::nullopt;
    };
    if (!StaysUnderRoot(path)) return warn(" path rejected (outside the assets): " + std::string(path));
    std::vector<std::string> candidates;
    const std::string base = (fs::path(Get().root) / fs::path(path)).string();
    for (const char* extension : extensions) candidates.push_back(base + extension);
    if (fs::path(path).has_extension()) candidates.push_back(base);
    for (const std::string& candidate : candidates) {
        std::error_code ec;
        if (!fs::is_regular_file(candidate, ec)) continue;
        if (auto bytes = ReadFileBytes(candidate)) return FoundFile{candidate, std::move(*bytes)};
        return warn(" unreadable: " + candidate);
    }
    return warn(" not found: " + std::string(path));
}

std::string Stem(const std::string& file) { return fs::path(file).stem().string(); }

constexpr std::initializer_list<const char*> kImageExtensions = {".png", ".jpg", ".jpeg"};
constexpr std::initializer_list<const char*> kAudioExtensions = {".ogg", ".wav"};

void WarnUndecodable(std::string_view kind, const std::string& file, const std::string& reason) {
    Log::Warning(std::string(kind) + " unreadable: " + file + " (" + reason + ")");
}

// GPUs take no larger texture; a header claiming more is refused before anything is decoded.
constexpr int64_t kMaxTextureSide = 16384;

Texture::PixelSource DecodesFile(std::string file, ImageSize size) {
    return [file = std::move(file), size]() -> std::vector<uint8_t> {
        auto bytes = ReadFileBytes(file);
        if (!bytes) {
            Log::Warning("Texture unreadable: " + file);
            return {};
        }
        PixelImage image;
        std::string error;
        if (!DecodePixels(*bytes, image, &error)) {
            WarnUndecodable("Texture", file, error);
            return {};
        }
        if (image.width != size.width || image.height != size.height) {
            WarnUndecodable("Texture", file, "its size changed since it was loaded");
            return {};
        }
        return std::move(image.rgba);
    };
}

// The texture, or null with the reason in `error` (empty when the file itself is missing). Its
// pixels are decoded when first drawn or read, and again from the file once a back end let them
// go, so only pictures on their way to the GPU take memory; `decodeNow` decodes them at once.
std::shared_ptr<Texture> ReadTexture(std::string_view path, std::string& file, std::string& error, bool quiet,
                                     bool decodeNow = false) {
    auto found = Find("Texture", path, kImageExtensions, quiet);
    if (!found) return nullptr;
    file = found->path;
    PixelImage decoded;
    if (decodeNow && !DecodePixels(found->bytes, decoded, &error)) return nullptr;
    const std::optional<ImageSize> size =
        decodeNow ? ImageSize{decoded.width, decoded.height} : ReadImageSize(found->bytes, &error);
    if (!size) return nullptr;
    if (size->width > kMaxTextureSide || size->height > kMaxTextureSide) {
        error = "larger than any texture can be";
        return nullptr;
    }
    return std::make_shared<Texture>(static_cast<int>(size->width), static_cast<int>(size->height),
                                     DecodesFile(file, *size), Stem(file), std::move(decoded.rgba));
}

std::shared_ptr<AudioClip> ReadClip(std::string_view path, std::string& file, std::string& error, bool quiet) {
    auto found = Find("Audio clip", path, kAudioExtensions, quiet);
    if (!found) return nullptr;
    file = found->path;
    return DecodeAudio(found->bytes, Stem(found->path), &error);
}

// The prefetched asset if one was asked for (waiting for the worker if need be); null otherwise
// or when the worker could not load it, so the caller loads it and says why.
template <typename T>
std::shared_ptr<T> TakeAhead(Ahead<T>& ahead, std::string_view path) {
    auto it = ahead.find(path);
    if (it == ahead.end()) return nullptr;
    std::shared_ptr<T> asset = it->second.get();
    ahead.erase(it);
    return asset;
}

// An asset the worker owes, by path.
template <typename T>
using Promised = std::pair<std::string, std::shared_ptr<std::promise<std::shared_ptr<T>>>>;

// Promises for the paths neither loaded nor promised already, each listed as ahead.
template <typename T, typename Cache>
std::vector<Promised<T>> Promise(Ahead<T>& ahead, const Cache& cache, const std::vector<std::string>& paths) {
    std::vector<Promised<T>> promised;
    for (const std::string& path : paths) {
        if (cache.contains(path) || ahead.contains(path)) continue;
        auto promise = std::make_shared<std::promise<std::shared_ptr<T>>>();
        ahead.emplace(path, promise->get_future().share());
        promised.emplace_back(path, std::move(promise));
    }
    return promised;
}

void StopPrefetching() {
    State& s = Get();
    s.prefetcher.Join();
    s.texturesAhead.clear();
    s.clipsAhead.clear();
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
    StopPrefetching();  // the worker reads below the root
    Get().root = std::move(folder);
    ClearCache();
}

const std::string& Resources::Root() { return Get().root; }

void Resources::SetPixelArtRule(PixelArtRule rule) { Get().pixelArt = std::move(rule); }

void Resources::ClearCache() {
    StopPrefetching();
    State& s = Get();
    s.textures.clear();
    s.sprites.clear();
    s.clips.clear();
    s.texts.clear();
    s.fonts.clear();
}

void Resources::Prefetch(std::vector<std::string> texturePaths, std::vector<std::string> clipPaths) {
    if constexpr (Platform::Compiled() == RuntimePlatform::Web) return;
    StopPrefetching();
    State& s = Get();
    std::vector<Promised<Texture>> textures = Promise(s.texturesAhead, s.textures, texturePaths);
    std::vector<Promised<AudioClip>> clips = Promise(s.clipsAhead, s.clips, clipPaths);
    s.prefetcher.thread = std::thread([textures = std::move(textures), clips = std::move(clips)] {
        std::string file, error;
        for (const Promised<Texture>& texture : textures)
            texture.second->set_value(ReadTexture(texture.first, file, error, true, true));
        for (const Promised<AudioClip>& clip : clips) clip.second->set_value(ReadClip(clip.first, file, error, true));
    });
}

std::shared_ptr<Texture> Resources::LoadTexture(std::string_view path) {
    return Cached(Get().textures, path, [&]() -> std::shared_ptr<Texture> {
        std::shared_ptr<Texture> texture = TakeAhead(Get().texturesAhead, path);
        if (!texture) {
            std::string file, error;
            texture = ReadTexture(path, file, error, false);
            if (!texture) {
                if (!file.empty()) WarnUndecodable("Texture", file, error);
                return nullptr;
            }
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
        if (std::shared_ptr<AudioClip> clip = TakeAhead(Get().clipsAhead, path)) return clip;
        std::string file, error;
        std::shared_ptr<AudioClip> clip = ReadClip(path, file, error, false);
        if (!clip && !file.empty()) WarnUndecodable("Audio clip", file, error);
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
