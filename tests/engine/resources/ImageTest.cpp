/*
 * Checks how files become textures, sprites, sounds and texts through Resources, and what comes
 * back when they cannot. Most tests write small files into a temporary folder, make it the root,
 * load by a path relative to it and compare the contents; others read the fixed test data. The
 * root, the cache and the pixel-art rule are shared static state, so the fixture puts the root and
 * the rule back after each test. LogCapture shows whether a failure was reported, and how often.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "support/TempFolder.h"
#include "engine/log/Log.h"
#include "engine/resources/FileIo.h"
#include "engine/resources/ImageCodec.h"
#include "engine/resources/Resources.h"

using namespace engine;

namespace {

// 3 × 2 picture, top row first: red, green, blue / white, transparent black, half-grey.
PixelImage SmallImage() {
    PixelImage image;
    image.width = 3;
    image.height = 2;
    // Four bytes per pixel, 3 * 2 * 4 = 24 in all. Every pixel is different, so a flipped or
    // shifted picture is noticed.
    image.rgba = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255, 0, 0, 0, 0, 128, 128, 128, 128};
    return image;
}

// The default tolerance is about half a byte step (1/255 is roughly 0.0039), so a channel that is
// off by one fails.
void ExpectColor(Color actual, Color expected, float tolerance = 0.002f) {
    EXPECT_NEAR(actual.r, expected.r, tolerance);
    EXPECT_NEAR(actual.g, expected.g, tolerance);
    EXPECT_NEAR(actual.b, expected.b, tolerance);
    EXPECT_NEAR(actual.a, expected.a, tolerance);
}

class ResourcesTest : public ::testing::Test {
protected:
    // Runs after a failed ASSERT too, so the next test does not inherit a rule or a root that
    // points into a removed folder.
    void TearDown() override {
        Resources::SetPixelArtRule(nullptr);
        Resources::SetRoot(PD_TEST_DATA_DIR);
    }
};

TEST_F(ResourcesTest, PngWrittenAndLoadedReadsRowZeroAtTheBottomAsFourFloats) {
    TempFolder root;
    std::filesystem::create_directories(root / "Images");
    ASSERT_TRUE(WritePng(root / "Images/small.png", SmallImage()));
    // No temporary file may remain beside the finished picture.
    EXPECT_FALSE(std::filesystem::exists(root / "Images/small.png.tmp"));

    Resources::SetRoot(root.Path().string());
    // The path goes without its extension, and the texture is then named after the last part
    // alone.
    auto texture = Resources::LoadTexture("Images/small");
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->Name(), "small");
    EXPECT_EQ(texture->Width(), 3);
    EXPECT_EQ(texture->Height(), 2);
    // GetPixel counts y from the bottom, so in a picture two rows high y = 1 is the first row of
    // the file.
    ExpectColor(texture->GetPixel(0, 1), {1, 0, 0, 1});  // the top row of the file
    ExpectColor(texture->GetPixel(2, 1), {0, 0, 1, 1});
    ExpectColor(texture->GetPixel(0, 0), {1, 1, 1, 1});
    ExpectColor(texture->GetPixel(1, 0), {0, 0, 0, 0});
    ExpectColor(texture->GetPixel(2, 0), {128 / 255.f, 128 / 255.f, 128 / 255.f, 128 / 255.f});
    EXPECT_TRUE(texture->smooth);
    // Compares the pointers: the second load must return the same texture, not an equal copy.
    EXPECT_EQ(Resources::LoadTexture("Images/small"), texture) << "loaded once, then shared";
}

// A picture from a file takes memory only while its pixels are needed: it is decoded when first
// read, and again from the file once they were let go (as a back end does after uploading them).
TEST_F(ResourcesTest, AFileTextureDecodesWhenReadAndAgainAfterLettingItsPixelsGo) {
    TempFolder root;
    std::filesystem::create_directories(root / "Images");
    ASSERT_TRUE(WritePng(root / "Images/small.png", SmallImage()));
    Resources::SetRoot(root.Path().string());
    auto texture = Resources::LoadTexture("Images/small");
    ASSERT_TRUE(texture);
    EXPECT_FALSE(texture->HoldsPixels()) << "the size comes from the header alone";
    ExpectColor(texture->GetPixel(0, 1), {1, 0, 0, 1});
    EXPECT_TRUE(texture->HoldsPixels());

    texture->ReleasePixels();
    EXPECT_FALSE(texture->HoldsPixels());
    // Reading decodes the file again. Pixels() gives the bytes in file order, top row first,
    // unlike GetPixel, which counts from the bottom.
    EXPECT_EQ(texture->Pixels(), SmallImage().rgba);

    // The file gone bad meanwhile: one warning, and a transparent picture of the same size.
    texture->ReleasePixels();
    // Forty equal bytes have no PNG signature, so the next decode has to fail. The pixels were
    // released just before; otherwise the file would not be read at all.
    ASSERT_TRUE(WriteFileAtomically(root / "Images/small.png", std::vector<uint8_t>(40, 7)));
    LogCapture log;
    EXPECT_EQ(texture->Pixels(), std::vector<uint8_t>(3 * 2 * 4, 0));
    EXPECT_EQ(log.Lines().size(), 1u);
    EXPECT_TRUE(log.AnyContains("small.png"));

    // Pixels changed in memory are the texture's own and are never let go.
    texture->SetPixel(0, 0, {0, 1, 0, 1});
    // The file could not bring this change back, so the call must leave the pixels in place.
    texture->ReleasePixels();
    EXPECT_TRUE(texture->HoldsPixels());
    ExpectColor(texture->GetPixel(0, 0), {0, 1, 0, 1});
}

TEST_F(ResourcesTest, PixelArtRuleTurnsSmoothingOffForMatchingPaths) {
    TempFolder root;
    std::filesystem::create_directories(root / "Images/Illustrations");
    ASSERT_TRUE(WritePng(root / "Images/level.png", SmallImage()));
    ASSERT_TRUE(WritePng(root / "Images/Illustrations/level.png", SmallImage()));
    Resources::SetRoot(root.Path().string());
    // True means pixel art, and so no smoothing. The rule sees the path below the root:
    // "Images/level" gets true, the one under Illustrations false.
    Resources::SetPixelArtRule([](std::string_view path) { return !path.starts_with("Images/Illustrations/"); });

    EXPECT_FALSE(Resources::LoadTexture("Images/level")->smooth);
    EXPECT_TRUE(Resources::LoadTexture("Images/Illustrations/level")->smooth);
    auto sprite = Resources::LoadSprite("Images/level");
    ASSERT_TRUE(sprite);
    // The sprite uses the cached texture, and its rectangle covers the whole picture.
    EXPECT_EQ(sprite->texture, Resources::LoadTexture("Images/level"));
    EXPECT_EQ(sprite->rect, (Rect{0, 0, 3, 2}));
}

TEST_F(ResourcesTest, JpegDecodesToRgba) {
    Resources::SetRoot(PD_TEST_DATA_DIR);
    auto texture = Resources::LoadTexture("Images/halves");
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->Width(), 16);
    EXPECT_EQ(texture->Height(), 8);
    // JPEG is lossy, so the tolerance is 0.05, about 13 byte steps. The two points lie well inside
    // the left and right halves, away from the blurred border between them.
    ExpectColor(texture->GetPixel(2, 4), {200 / 255.f, 40 / 255.f, 40 / 255.f, 1}, 0.05f);
    ExpectColor(texture->GetPixel(13, 4), {40 / 255.f, 40 / 255.f, 200 / 255.f, 1}, 0.05f);
}

TEST_F(ResourcesTest, MissingUnreadableOrOutsideResourcesGiveNullAndOneWarning) {
    Resources::SetRoot(PD_TEST_DATA_DIR);
    // loadsNull makes the load and tells whether it gave null; fragment is a piece of text the
    // warning must contain.
    struct Case {
        const char* what;
        std::function<bool()> loadsNull;
        const char* fragment;
    };
    const Case cases[] = {
        {"missing texture", [] { return !Resources::LoadTexture("Images/nothing"); }, "Images/nothing"},
        {"missing sprite", [] { return !Resources::LoadSprite("Images/nothing"); }, "Images/nothing"},
        {"broken texture", [] { return !Resources::LoadTexture("Images/broken"); }, "broken.png"},
        {"missing clip", [] { return !Resources::LoadAudioClip("Audio/nothing"); }, "Audio/nothing"},
        {"text as clip", [] { return !Resources::LoadAudioClip("Texts/notes.txt"); }, "notes.txt"},
        {"missing text", [] { return !Resources::LoadText("Texts/nothing"); }, "Texts/nothing"},
        {"text as font", [] { return !Resources::LoadFont("Texts/hello.json"); }, "hello.json"},
        {"escape", [] { return !Resources::LoadText("../media/data/Texts/hello"); }, "outside"},
        {"absolute", [] { return !Resources::LoadText(PD_TEST_DATA_DIR "/Texts/hello"); }, "outside"},
    };
    // Both rounds expect the same warnings, so a failed load must report again when the same path
    // is asked for later. The missing sprite shows this within one round too, as the texture case
    // has just asked for its path.
    for (const bool prefetched : {false, true}) {
        // The worker says nothing; the load that takes its failure says why, as it would without it.
        if (prefetched) Resources::Prefetch({"Images/nothing", "Images/broken"}, {"Audio/nothing", "Texts/notes.txt"});
        for (const Case& c : cases) {
            // A new capture for each case, made after the prefetch, so the one line counted
            // belongs to this load.
            LogCapture log;
            EXPECT_TRUE(c.loadsNull()) << c.what << (prefetched ? " (prefetched)" : "");
            // ASSERT rather than EXPECT, because the checks below read the first line and there
            // has to be one.
            ASSERT_EQ(log.Lines().size(), 1u) << c.what;
            EXPECT_EQ(log.Lines()[0].level, LogLevel::Warning) << c.what;
            EXPECT_TRUE(log.AnyContains(c.fragment)) << c.what << ": " << log.Texts()[0];
        }
    }
}

// Writes the lowest byte first: 8000 is 0x1F40, so with four bytes it becomes 40 1F 00 00.
void PutLittleEndian(std::vector<uint8_t>& out, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

// A PCM WAV of 16-bit mono samples.
std::vector<uint8_t> Wav(const std::vector<int16_t>& samples, uint32_t rate = 8000) {
    const uint32_t bytes = static_cast<uint32_t>(samples.size() * 2);
    std::vector<uint8_t> out;
    // Copies exactly four characters and no terminator, which is why "fmt " carries a space.
    const auto tag = [&](const char* text) { out.insert(out.end(), text, text + 4); };
    tag("RIFF");
    // The size of all that follows this field: 4 for WAVE, 8 + 16 for the format chunk, 8 for the
    // data chunk's header, then the samples. Three samples give 36 + 6 = 42.
    PutLittleEndian(out, 36 + bytes, 4);
    tag("WAVE");
    tag("fmt ");
    PutLittleEndian(out, 16, 4);
    PutLittleEndian(out, 1, 2);  // PCM
    PutLittleEndian(out, 1, 2);  // mono
    PutLittleEndian(out, rate, 4);
    // Bytes per second, followed by bytes per sample frame and bits per sample. With one 16-bit
    // channel a frame takes 2 bytes.
    PutLittleEndian(out, rate * 2, 4);
    PutLittleEndian(out, 2, 2);
    PutLittleEndian(out, 16, 2);
    tag("data");
    PutLittleEndian(out, bytes, 4);
    // The cast keeps the two's complement bits: -200 becomes 0xFF38 and is written as 38 FF.
    for (int16_t v : samples) PutLittleEndian(out, static_cast<uint16_t>(v), 2);
    return out;
}

TEST_F(ResourcesTest, PrefetchedAssetsLoadAsTheyWouldWithoutItAndAnotherRootDropsThem) {
    TempFolder root;
    std::filesystem::create_directories(root / "Images");
    std::filesystem::create_directories(root / "Audio");
    ASSERT_TRUE(WritePng(root / "Images/level.png", SmallImage()));
    const std::vector<uint8_t> wav = Wav({100, -200, 300});
    std::FILE* file = std::fopen((root / "Audio/beep.wav").c_str(), "wb");
    ASSERT_TRUE(file);
    std::fwrite(wav.data(), 1, wav.size(), file);
    // Closing flushes the buffered bytes, so it has to happen before anything loads the clip.
    std::fclose(file);
    Resources::SetRoot(root.Path().string());
    Resources::SetPixelArtRule([](std::string_view) { return true; });

    LogCapture log;
    Resources::Prefetch({"Images/level"}, {"Audio/beep"});
    auto texture = Resources::LoadTexture("Images/level");
    ASSERT_TRUE(texture);
    // A plain load would hold no pixels yet, so this tells that the prefetched picture was really
    // used.
    EXPECT_TRUE(texture->HoldsPixels()) << "decoded on the worker, not when first drawn";
    ExpectColor(texture->GetPixel(0, 1), {1, 0, 0, 1});
    EXPECT_FALSE(texture->smooth) << "the pixel-art rule holds for a prefetched texture";
    EXPECT_EQ(Resources::LoadTexture("Images/level"), texture) << "taken once, then cached";
    auto clip = Resources::LoadAudioClip("Audio/beep");
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->name, "beep");
    EXPECT_EQ(clip->samples, (std::vector<int16_t>{100, -200, 300}));
    EXPECT_TRUE(log.Lines().empty());

    // Without this the earlier prefetch's texture could still be cached, and the last load would
    // not depend on the second prefetch.
    Resources::ClearCache();
    Resources::Prefetch({"Images/level"}, {});
    TempFolder empty;
    // The empty folder has no such picture, so the only way to get one would be to take the
    // prefetched result.
    Resources::SetRoot(empty.Path().string());
    EXPECT_FALSE(Resources::LoadTexture("Images/level")) << "decoded below the old root, so not taken";
    EXPECT_TRUE(log.AnyContains("not found"));
}

TEST_F(ResourcesTest, TextsByStemWithJsonFirstOrAsGiven) {
    Resources::SetRoot(PD_TEST_DATA_DIR);
    // Without an extension the .json file is the first choice; the notes below are asked for with
    // their extension.
    auto json = Resources::LoadText("Texts/hello");
    ASSERT_TRUE(json);
    EXPECT_EQ(json->name, "hello");
    // The text comes back byte for byte, with its UTF-8 letters and the newline at the end.
    EXPECT_EQ(json->text, "{\"greeting\": \"Ahoj, světe\"}\n");
    auto txt = Resources::LoadText("Texts/notes.txt");
    ASSERT_TRUE(txt);
    EXPECT_EQ(txt->text, "Příliš žluťoučký kůň\n");
}

}  // namespace
