/*
 * Checks text handling from UTF-8 bytes through line layout and caret positions to the glyph atlas
 * that the quads sample. The fixture loads a font before each test, and that font supplies the
 * layouts, the metrics and the shared atlas. Layout coordinates have y pointing up from the bottom
 * of the rectangle. Order matters in the atlas tests: a Layout or Get call can add glyphs, so
 * counts, versions and generations are read before the call whose effect is measured.
 */
#include <gtest/gtest.h>

#include "engine/resources/FileIo.h"
#include "engine/resources/Texture.h"
#include "engine/text/Font.h"
#include "engine/text/GlyphAtlas.h"
#include "engine/text/TextLayout.h"
#include "engine/text/Utf8.h"

using namespace engine;

namespace {

constexpr const char* kFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

std::shared_ptr<Font> LoadDejaVu() {
    auto bytes = ReadFileBytes(kFontPath);
    if (!bytes) return nullptr;
    return Font::FromBytes(std::move(*bytes), "DejaVuSans");
}

class TextTest : public ::testing::Test {
protected:
    void SetUp() override {
        font = LoadDejaVu();
        // A fatal failure in SetUp makes gtest skip the test body, so the tests can dereference
        // font without a check.
        ASSERT_TRUE(font) << kFontPath;
    }
    std::shared_ptr<Font> font;
};

// Fifteen letters of two bytes each in precomposed form, so 30 bytes decode to 15 code points.
// Letters saved here with separate combining marks would break that count.
const std::string kCzechLower = "áčďéěíňóřšťúůýž";
const std::string kCzechUpper = "ÁČĎÉĚÍŇÓŘŠŤÚŮÝŽ";

TEST(Utf8, CzechLettersAreOnePrecomposedCodePointEach) {
    const std::u32string lower = DecodeUtf8(kCzechLower);
    EXPECT_EQ(lower, U"áčďéěíňóřšťúůýž");
    EXPECT_EQ(DecodeUtf8(kCzechUpper).size(), 15u);
    EXPECT_EQ(EncodeUtf8(lower), kCzechLower);
    EXPECT_EQ(DecodeUtf8("a\U0001F600b"), U"a\U0001F600b");
}

TEST(Utf8, MalformedBytesBecomeReplacementCharacters) {
    EXPECT_EQ(DecodeUtf8("a\xC3"), U"a\uFFFD");               // cut short
    EXPECT_EQ(DecodeUtf8("\xC0\xAF"), U"\uFFFD");            // overlong '/'
    EXPECT_EQ(DecodeUtf8("\xED\xA0\x80x"), U"\uFFFDx");      // surrogate
    EXPECT_EQ(DecodeUtf8("\x80z"), U"\uFFFDz");              // stray continuation
    // E2 promises two more bytes but 28 cannot continue it, so E2 becomes one replacement, 28 is
    // read afresh as '(' and A1 is left as a stray byte.
    EXPECT_EQ(DecodeUtf8("\xE2\x28\xA1"), U"\uFFFD(\uFFFD");  // broken sequence resumes at the next byte
}

TEST_F(TextTest, CzechTextGivesOneQuadPerVisibleGlyphWithDistinctAtlasCells) {
    const std::string text = "Žluťoučký kůň úpěl ďábelské ódy";
    TextSettings settings;
    settings.fontSize = 32;
    auto layout = font->Layout(text, {2000, 100}, settings);
    const size_t visible = DecodeUtf8(text).size() - 4;  // four spaces
    ASSERT_EQ(layout->Quads().size(), visible);
    EXPECT_EQ(layout->CharCount(), DecodeUtf8(text).size());
    EXPECT_EQ(layout->Atlas(), font->Atlas().GetTexture().get());
    // Index 0 is a font's missing-glyph entry; its box could still make a quad, so the count above
    // would not catch it.
    for (char32_t c : DecodeUtf8(kCzechLower + kCzechUpper)) EXPECT_NE(font->GlyphIndex(c), 0) << int(c);

    // 'Ž' carries its caron above the plain 'Z': taller, same baseline.
    auto plain = font->Layout("Z", {200, 100}, settings);
    auto caron = font->Layout("Ž", {200, 100}, settings);
    EXPECT_GT(caron->Quads()[0].rect.YMax(), plain->Quads()[0].rect.YMax() + 3);
    EXPECT_NEAR(caron->Quads()[0].rect.y, plain->Quads()[0].rect.y, 0.5f);

    // Each glyph's coverage is in the atlas where its UVs point.
    const Texture& atlas = *font->Atlas().GetTexture();
    for (const GlyphQuad& q : layout->Quads()) {
        // A UV times the atlas size is a texel position. Pixels are four bytes with alpha last,
        // hence the * 4 + 3 below, and one texel above half coverage is enough to show that the
        // cell is not blank.
        const int x0 = static_cast<int>(q.uvTopLeft.x * atlas.Width()), x1 = static_cast<int>(q.uvBottomRight.x * atlas.Width());
        const int y0 = static_cast<int>(q.uvTopLeft.y * atlas.Height()), y1 = static_cast<int>(q.uvBottomRight.y * atlas.Height());
        int covered = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) covered += atlas.Pixels()[(static_cast<size_t>(y) * atlas.Width() + x) * 4 + 3] > 128;
        EXPECT_GT(covered, 0) << "char " << q.charIndex;
        EXPECT_NEAR(q.rect.width, x1 - x0, 0.01f);
    }
}

TEST_F(TextTest, AlignmentPlacesTheLineAndCaretsInTheRectangle) {
    const std::string text = "Kůň 42";
    const Vec2 rect{400, 120};
    TextSettings settings;
    settings.fontSize = 40;
    const FontMetrics metrics = font->Metrics(40);

    settings.horizontal = HorizontalAlign::Left;
    settings.vertical = VerticalAlign::Top;
    auto left = font->Layout(text, rect, settings);
    const float width = left->Size().x;
    ASSERT_GT(width, 50);
    EXPECT_FLOAT_EQ(left->CaretX(0), 0);
    // Six characters have seven caret positions; the last lies after the final glyph, at the
    // line's full width.
    EXPECT_FLOAT_EQ(left->CaretX(6), width);
    EXPECT_FLOAT_EQ(left->CaretBaseline(0), rect.y - metrics.ascent);
    for (size_t i = 0; i < 6; ++i) EXPECT_LT(left->CaretX(i), left->CaretX(i + 1));

    // Descent counts as negative here, so the line is ascent - descent high. With ascent 37 and
    // descent -9 it would be 46 high, leaving 37 above and below in 120; the Middle baseline is
    // then (120 + 37 + 9) / 2 - 37 = 46, and Bottom puts it at 9.
    const struct {
        HorizontalAlign h;
        VerticalAlign v;
        float startX, baseline;
    } cases[] = {
        {HorizontalAlign::Center, VerticalAlign::Middle, (rect.x - width) / 2,
         (rect.y + metrics.ascent - metrics.descent) / 2 - metrics.ascent},
        {HorizontalAlign::Right, VerticalAlign::Bottom, rect.x - width, -metrics.descent},
    };
    for (const auto& c : cases) {
        settings.horizontal = c.h;
        settings.vertical = c.v;
        auto layout = font->Layout(text, rect, settings);
        ASSERT_EQ(layout->Quads().size(), left->Quads().size());
        const float shift = c.startX;
        EXPECT_NEAR(layout->CaretX(0), shift, 1e-3f);
        EXPECT_NEAR(layout->CaretX(6), shift + width, 1e-3f);
        EXPECT_NEAR(layout->CaretBaseline(3), c.baseline, 1e-3f);
        for (size_t i = 0; i < layout->Quads().size(); ++i) {
            EXPECT_NEAR(layout->Quads()[i].rect.x, left->Quads()[i].rect.x + shift, 1e-3f);
            EXPECT_NEAR(layout->Quads()[i].rect.y - left->Quads()[i].rect.y, c.baseline - left->CaretBaseline(0), 1e-3f);
        }
    }
}

TEST_F(TextTest, WordWrapBreaksAtSpacesAndKeepsCaretsPerLine) {
    TextSettings settings;
    settings.fontSize = 20;
    settings.wordWrap = true;
    settings.lineSpacing = 1.5f;
    // Indices: 'jedna' is 0 to 4, 'dva' 6 to 8, the breaking space 9 and 'tři' 10 to 12.
    const std::string text = "jedna dva tři";
    const float oneWord = font->Layout("jedna dva", {1000, 100}, settings)->Size().x;
    auto layout = font->Layout(text, {oneWord + 1, 200}, settings);  // "jedna dva" fits, "tři" does not
    ASSERT_EQ(layout->LineCount(), 2u);
    // The space at the break does not count towards the width.
    EXPECT_NEAR(layout->Size().x, oneWord, 1e-3f);
    const float lineAdvance = font->Metrics(20).LineHeight() * 1.5f;
    EXPECT_NEAR(layout->CaretBaseline(0) - layout->CaretBaseline(10), lineAdvance, 1e-3f);
    EXPECT_FLOAT_EQ(layout->CaretX(10), 0) << "'tři' starts the second line";
    EXPECT_EQ(layout->CaretBaseline(9), layout->CaretBaseline(0)) << "the breaking space stays on the first line";
    EXPECT_EQ(layout->CaretIndexAt({layout->CaretX(11) + 0.1f, layout->CaretBaseline(11) + 2}), 11u);

    settings.wordWrap = false;
    EXPECT_EQ(font->Layout(text, {oneWord + 1, 200}, settings)->LineCount(), 1u);
    // Line feeds break even with wrapping off, and a trailing one opens an empty last line.
    EXPECT_EQ(font->Layout("a\nb\n", {100, 100}, settings)->LineCount(), 3u);

    // A word wider than the rectangle breaks between its letters instead of running out.
    settings.wordWrap = true;
    auto narrow = font->Layout("žluťoučký", {40, 200}, settings);
    EXPECT_GT(narrow->LineCount(), 2u);
    for (const GlyphQuad& q : narrow->Quads()) EXPECT_LE(q.rect.XMax(), 40 + 2.f);
}

TEST_F(TextTest, LayoutsAreCachedAndGlyphsAreSharedAcrossLabels) {
    TextSettings settings;
    settings.fontSize = 24;
    auto first = font->Layout("17", {50, 50}, settings);
    EXPECT_EQ(font->Layout("17", {50, 50}, settings), first);
    const size_t glyphs = font->Atlas().GlyphCount();
    const uint64_t version = font->Atlas().GetTexture()->Version();
    // New text misses the layout cache, yet '7' and '1' at size 24 are already in the atlas.
    font->Layout("71", {50, 50}, settings);
    EXPECT_EQ(font->Atlas().GlyphCount(), glyphs);
    EXPECT_EQ(font->Atlas().GetTexture()->Version(), version) << "no new glyph, no new upload";
    settings.fontSize = 48;
    font->Layout("17", {50, 50}, settings);
    EXPECT_EQ(font->Atlas().GlyphCount(), glyphs + 2) << "another size is another glyph";
    EXPECT_GT(font->Atlas().GetTexture()->Version(), version);
}

TEST_F(TextTest, LayoutsFollowTheAtlasAsItGrowsAndStillPointAtTheirGlyphs) {
    TextSettings settings;
    settings.fontSize = 20;
    const auto layout = font->Layout("Ahoj", {300, 60}, settings);
    // A copy, because the layout's own quads get new UVs when the atlas grows.
    const std::vector<GlyphQuad> before = layout->Quads();
    const float height = static_cast<float>(font->Atlas().GetTexture()->Height());
    TextSettings other;
    for (int s = 21; font->Atlas().GetTexture()->Height() == height; ++s) {
        other.fontSize = static_cast<float>(s);
        font->Layout("ABCDEFGHIJKLMNOPQRSTUVWXYZ", {3000, 300}, other);
    }
    // Starting over could move the glyphs, and the comparison of positions below would then mean
    // nothing.
    ASSERT_EQ(font->Atlas().StartOvers(), 0u);
    EXPECT_EQ(layout->AtlasGeneration(), font->Atlas().Generation()) << "current without being asked for";
    EXPECT_EQ(font->Layout("Ahoj", {300, 60}, settings), layout);
    const float grown = static_cast<float>(font->Atlas().GetTexture()->Height());
    ASSERT_EQ(layout->Quads().size(), before.size());
    for (size_t i = 0; i < before.size(); ++i) {
        // The width stays, so u is unchanged, while v shrinks in proportion. If the height went
        // from 256 to 512, a v of 0.5 would become 0.25, and both mean row 128.
        EXPECT_EQ(layout->Quads()[i].uvTopLeft.x, before[i].uvTopLeft.x);
        EXPECT_EQ(layout->Quads()[i].uvTopLeft.y * grown, before[i].uvTopLeft.y * height);
        EXPECT_EQ(layout->Quads()[i].uvBottomRight.y * grown, before[i].uvBottomRight.y * height);
    }
}

TEST_F(TextTest, FullAtlasGrowsThenStartsOverAndStaleLayoutsAreRebuilt) {
    GlyphAtlas atlas(*font, 128, 32, 64);
    const int a = font->GlyphIndex(U'A');
    AtlasGlyph glyph;
    ASSERT_TRUE(atlas.Get(a, 20, glyph));
    const uint64_t id = atlas.GetTexture()->Id();
    uint64_t generation = atlas.Generation();
    // Runs on through both loops, so each request is a size not asked for before. Repeating a
    // stored size would add nothing, and the loops might not end.
    int size = 21;
    while (atlas.Generation() == generation) ASSERT_TRUE(atlas.Get(a, size++, glyph));
    EXPECT_EQ(atlas.GetTexture()->Height(), 64) << "grew first";
    EXPECT_EQ(atlas.GetTexture()->Id(), id);
    generation = atlas.Generation();
    const size_t before = atlas.GlyphCount();
    while (atlas.Generation() == generation) ASSERT_TRUE(atlas.Get(a, size++, glyph));
    EXPECT_LT(atlas.GlyphCount(), before) << "started over";
    EXPECT_FALSE(atlas.Get(a, 200, glyph)) << "larger than the whole atlas";

    TextSettings settings;
    auto layout = font->Layout("Ahoj", {300, 60}, settings);
    // Growth does not end this loop, as a layout takes on the grown atlas's generation; it ends
    // when the atlas starts over and leaves the old layout behind.
    for (int s = 10; font->Atlas().Generation() == layout->AtlasGeneration(); ++s) {
        settings.fontSize = static_cast<float>(s % 200 + 10);
        font->Layout("ABCDEFGHIJKLMNOPQRSTUVWXYZ", {3000, 300}, settings);
    }
    // Default settings repeat the first request, since the loop has changed settings. The old
    // layout is still held, so a new one cannot reuse its address.
    auto again = font->Layout("Ahoj", {300, 60}, TextSettings{});
    EXPECT_NE(again, layout);
    EXPECT_EQ(again->AtlasGeneration(), font->Atlas().Generation());
}

}  // namespace
