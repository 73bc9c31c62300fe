/*
 * Checks that drawing which is kept between frames stays equal to drawing the same world from
 * nothing. KeptScene holds the world; a test changes it step by step, draws a frame with the
 * scene's own renderer, then has a new RenderSystem draw the same world and compares quads and
 * runs. Batch versions and the counters in CountedGraphic show the other half, that unchanged
 * parts are really left alone. The steps of a test build on each other, so their order matters.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <tuple>

#include "UiTestKit.h"
#include "engine/core/SceneChanges.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/text/Font.h"
#include "engine/text/GlyphAtlas.h"
#include "engine/ui/CanvasLayer.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/Text.h"

using namespace engine;
using namespace uitest;

namespace {

TEST(QuadBatch, KeepsItsVersionWhenWrittenAgainAlikeAndChangesItWithAnyDifference) {
    const Vertex quad[4] = {{{0, 0}, Color::White(), {0, 0}},
                            {{1, 0}, Color::White(), {1, 0}},
                            {{1, 1}, Color::White(), {1, 1}},
                            {{0, 1}, Color::White(), {0, 1}}};
    // Same corners as quad with another colour, so colour is the one difference a comparison can
    // find.
    Vertex red[4];
    std::copy(std::begin(quad), std::end(quad), red);
    for (Vertex& v : red) v.color = Rgba8(255, 0, 0, 255);
    const Texture texture(1, 1, {255, 255, 255, 255});

    QuadBatch batch, other;
    EXPECT_NE(batch.Version(), other.Version()) << "versions are unique across batches";
    // Runs one whole Rewrite and Finish pass and tells whether the version moved. The version is
    // read after Finish, when the batch can be compared with what it held before.
    const auto write = [&](const std::function<void()>& quads) {
        const uint64_t before = batch.Version();
        batch.Rewrite();
        quads();
        batch.Finish();
        return batch.Version() != before;
    };
    const auto two = [&] {
        batch.AddQuad(nullptr, quad, std::nullopt);
        batch.AddQuad(nullptr, quad, std::nullopt);
    };
    // From here on each write is judged against the one before it, so moving a step changes what
    // it tests.
    EXPECT_TRUE(write(two));
    EXPECT_FALSE(write(two)) << "the same quads again";
    EXPECT_TRUE(write([&] {
        batch.AddQuad(nullptr, quad, std::nullopt);
        batch.AddQuad(nullptr, red, std::nullopt);
    })) << "a corner of another colour";
    EXPECT_TRUE(write([&] { batch.AddQuad(nullptr, quad, std::nullopt); })) << "fewer quads";
    // Vertices and quad count equal those of the write before. Just the texture differs, so
    // comparing vertices alone would miss it.
    EXPECT_TRUE(write([&] { batch.AddQuad(&texture, quad, std::nullopt); })) << "the same corners in another run";
    EXPECT_TRUE(write([&] { batch.AddQuad(&texture, quad, ClipRect{0, 0, 1, 1}); })) << "another clip";
    ASSERT_EQ(batch.Runs().size(), 1u);

    const uint64_t before = batch.Version();
    // SetQuad patches a quad in place, outside a Rewrite and Finish pass, and must follow the same
    // rule: equal content keeps the version.
    batch.SetQuad(0, quad);
    EXPECT_EQ(batch.Version(), before) << "patched with what it holds";
    batch.SetQuad(0, red);
    EXPECT_NE(batch.Version(), before);
    EXPECT_EQ(batch.Vertices()[0].color, Rgba8(255, 0, 0, 255));
}

// A board of sprites with a label each on a world canvas, and a screen-space panel.
struct KeptScene : UiScene {
    // The number canvas is scaled by 0.01, so label i at -250 + 100 * i lands at world x -2.5 + i,
    // right on square i. Label 2, for example, sits at -50 * 0.01 = -0.5, like square 2. The panel
    // is drawn on the screen canvas and carries a group whose alpha the tests change.
    KeptScene() : UiScene({800, 600}) {
        GameObject& cameraObject = GameObject::Create("Main Camera");
        cameraObject.tag = "MainCamera";
        camera = &cameraObject.AddComponent<Camera>();
        camera->orthographicSize = 3;
        cameraObject.transform.localPosition = {0, 0, -10};
        board = &GameObject::Create("Board").transform;
        GameObject& numbers = GameObject::Create("NumberCanvas");
        numbers.AddComponent<Canvas>().renderMode = RenderMode::WorldSpace;
        numbers.transform.localScale = {0.01f, 0.01f, 1};
        for (int i = 0; i < 6; ++i) {
            GameObject& square = GameObject::Create("Square" + std::to_string(i), board);
            square.transform.localPosition = {-2.5f + i, 0, 0};
            squares.push_back(&square.AddComponent<SpriteRenderer>());
            squares.back()->color = {0.2f * i, 0.5f, 0.5f, 1};
            GameObject& label = GameObject::Create("Label" + std::to_string(i), &numbers.transform);
            label.transform.localPosition = {-250.f + 100 * i, 0, 0};
            label.transform.sizeDelta = {80, 80};
            Text& text = label.AddComponent<Text>();
            text.text = std::to_string(i);
            text.fontSize = 40;
            text.alignment = TextAnchor::MiddleCenter;
            labels.push_back(&text);
        }
        panel = &AddImage("Panel", {200, 100}, {0, 0}, kRed);
        group = &panel->gameObject.AddComponent<CanvasGroup>();
    }

    /// What a render system that keeps nothing draws of the world as it is now.
    std::vector<DrawnQuad> DrawnFromScratch() {
        // A new system per call has nothing kept from earlier frames. It stays in the member
        // afterwards so that callers can still read the runs of its last frame.
        fresh = std::make_unique<RenderSystem>();
        fresh->AddLayer(std::make_unique<CanvasLayer>());
        fresh->Render(host.world);
        return Quads(fresh->LastFrame());
    }

    Camera* camera = nullptr;
    Transform* board = nullptr;
    std::vector<SpriteRenderer*> squares;
    std::vector<Text*> labels;
    Image* panel = nullptr;
    CanvasGroup* group = nullptr;
    // Holds the system of the latest DrawnFromScratch call and is null before the first one.
    std::unique_ptr<RenderSystem> fresh;
};

void ExpectSame(const std::vector<DrawnQuad>& kept, const std::vector<DrawnQuad>& scratch, const std::string& step) {
    // Fatal, so the loop below cannot index past the end of the shorter list. It leaves this
    // function but not the calling test.
    ASSERT_EQ(kept.size(), scratch.size()) << step;
    for (size_t i = 0; i < kept.size(); ++i) {
        // Colour, texture and clip must match exactly; the edges are compared as floats with a
        // small tolerance.
        EXPECT_EQ(kept[i].color, scratch[i].color) << step << ", quad " << i;
        EXPECT_EQ(kept[i].texture, scratch[i].texture) << step << ", quad " << i;
        EXPECT_EQ(kept[i].clip, scratch[i].clip) << step << ", quad " << i;
        EXPECT_FLOAT_EQ(kept[i].left, scratch[i].left) << step << ", quad " << i;
        EXPECT_FLOAT_EQ(kept[i].top, scratch[i].top) << step << ", quad " << i;
        EXPECT_FLOAT_EQ(kept[i].right, scratch[i].right) << step << ", quad " << i;
        EXPECT_FLOAT_EQ(kept[i].bottom, scratch[i].bottom) << step << ", quad " << i;
    }
}

/// The runs a list draws in: what a back end is handed, one draw each.
std::vector<std::tuple<const Texture*, std::optional<ClipRect>, uint32_t>> Runs(const DrawList& list) {
    std::vector<std::tuple<const Texture*, std::optional<ClipRect>, uint32_t>> runs;
    // Commands that are not geometry are passed over. Because quadCount is part of the tuple, a
    // run that was split or joined differently is found even when the quads themselves agree.
    for (const DrawCommand& c : list.Commands())
        if (c.kind == DrawCommand::Kind::Geometry) runs.emplace_back(c.texture, c.clip, c.quadCount);
    return runs;
}

using Steps = std::vector<std::pair<std::string, std::function<void()>>>;

/// After each change, a frame draws the quads, in the runs, that a render system keeping nothing draws.
void ExpectEachStepDrawnAsFromScratch(KeptScene& scene, const Steps& steps) {
    // Quads and runs of the kept frame are copied out before the second system draws.
    // DrawnFromScratch has to come before the last comparison, which reads the runs from the
    // system it leaves in scene.fresh. A step starts from the world the previous steps left
    // behind.
    for (const auto& [name, change] : steps) {
        change();
        const DrawList& kept = scene.Frame();
        const std::vector<DrawnQuad> keptQuads = Quads(kept);
        const auto keptRuns = Runs(kept);
        ExpectSame(keptQuads, scene.DrawnFromScratch(), name);
        EXPECT_EQ(keptRuns, Runs(scene.fresh->LastFrame())) << name;
    }
}

TEST(KeptDrawing, DrawsWhatAFreshDrawingWouldAfterEveryKindOfChange) {
    KeptScene scene;
    // Draws once before the first step, so that the steps change a drawing that already exists
    // instead of being part of the first one.
    scene.Frame();
    // Shared by squares as a board's cell sprite is, and changed in place.
    const auto cell = Sprite::FromTexture(std::make_shared<Texture>(4, 4, std::vector<uint8_t>(4 * 4 * 4, 255), "cell"), 4);
    // Steps that undo an earlier one, such as showing a hidden square again, test that kept quads
    // come back in the right place. Changing the pivot or size of the shared sprite touches
    // neither renderer that uses it, yet both squares must follow. The empty steps at the start
    // and the end test a frame with no change at all.
    const Steps steps = {
        {"nothing", [] {}},
        {"a square's colour", [&] { scene.squares[1]->color = {1, 0.76f, 0.28f, 1}; }},
        {"a square moved", [&] { scene.squares[2]->transform.localPosition.Edit().y = 1; }},
        {"a square hidden", [&] { scene.squares[3]->gameObject.SetActive(false); }},
        {"a square shown again", [&] { scene.squares[3]->gameObject.SetActive(true); }},
        {"a square out of sight", [&] { scene.squares[4]->transform.localPosition.Edit().x = 50; }},
        {"a square see-through", [&] { scene.squares[0]->color.Edit().a = 0; }},
        {"a square drawn on top", [&] { scene.squares[5]->sortingOrder = 1; }},
        {"a square made later", [&] { GameObject::Create("Late", scene.board).AddComponent<SpriteRenderer>(); }},
        {"squares given a sprite", [&] { scene.squares[2]->sprite = scene.squares[3]->sprite = cell; }},
        {"their sprite's pivot moved", [&] { cell->pivot = {0, 0}; }},
        {"their sprite's size changed", [&] { cell->pixelsPerUnit = 2; }},
        {"a square's renderer off", [&] { scene.squares[1]->SetEnabled(false); }},
        {"a square's renderer on again", [&] { scene.squares[1]->SetEnabled(true); }},
        {"a square turned", [&] { scene.squares[1]->transform.localRotation = 30; }},
        {"the board moved", [&] { scene.board->localPosition.Edit().x = 0.25f; }},
        {"the camera moved", [&] { scene.camera->transform.localPosition.Edit().x = -0.5f; }},
        {"then a square moved", [&] { scene.squares[2]->transform.localPosition.Edit().x = 0.75f; }},
        {"the camera zoomed", [&] { scene.camera->orthographicSize = 2; }},
        {"a label's text", [&] { scene.labels[1]->text = "7"; }},
        {"a label emptied", [&] { scene.labels[2]->text.Edit().clear(); }},
        {"a label's colour", [&] { scene.labels[3]->color = kBlue; }},
        {"a label's size", [&] { scene.labels[4]->fontSize = 60; }},
        {"a label hidden", [&] { scene.labels[5]->gameObject.SetActive(false); }},
        {"a label moved", [&] { scene.labels[0]->transform.localPosition.Edit().y = 50; }},
        {"a label put under the one before it", [&] { scene.labels[1]->transform.SetParent(&scene.labels[0]->transform); }},
        {"the panel faded", [&] { scene.group->alpha = 0.5f; }},
        {"the panel's colour", [&] { scene.panel->color = kGreen; }},
        {"the panel resized", [&] { scene.panel->transform.sizeDelta = {300, 50}; }},
        {"the panel's group off", [&] { scene.group->SetEnabled(false); }},
        {"nothing again", [] {}},
    };
    // One scene goes through the whole list, so late steps also meet the combined state, such as
    // the panel changing colour while it is half faded.
    ExpectEachStepDrawnAsFromScratch(scene, steps);
}

TEST(KeptDrawing, SpritesThatComeAndGoDrawWhatAFreshDrawingWouldInTheSameRuns) {
    KeptScene scene;
    // Two separate textures, so neighbouring quads that use different ones cannot share a run.
    const auto cell = Sprite::FromTexture(std::make_shared<Texture>(1, 1, std::vector<uint8_t>{255, 255, 255, 255}), 1);
    const auto other = Sprite::FromTexture(std::make_shared<Texture>(1, 1, std::vector<uint8_t>{255, 0, 0, 255}), 1);
    scene.squares[5]->sortingOrder = 1;  // something drawn over the board, after where new squares go
    scene.Frame();
    std::vector<GameObject*> made;
    // The objects are remembered in the order they were made, and a later step destroys some by
    // index. Adding a call to square in an earlier step would shift those indices.
    const auto square = [&](float x, float y, const std::shared_ptr<Sprite>& look, int order = 0) {
        GameObject& object = GameObject::Create("Made" + std::to_string(made.size()), scene.board);
        object.transform.localPosition = {x, y, 0};
        auto& renderer = object.AddComponent<SpriteRenderer>();
        renderer.sprite = look;
        renderer.sortingOrder = order;
        // The red part steps by 0.1 with the number of objects made so far, so quads drawn in the
        // wrong order differ in colour and not just in position.
        renderer.color = {0.1f * static_cast<float>(made.size() % 10), 0.3f, 0.6f, 1};
        made.push_back(&object);
        return &renderer;
    };
    // Filled in by the second step and moved by a later one, so the steps must run in the order
    // listed.
    SpriteRenderer* farAway = nullptr;
    const Steps steps = {
        {"a column", [&] { for (int y = 0; y < 3; ++y) square(0.5f, -1.f + y, cell); }},
        {"a column with one out of sight", [&] {
             square(1.5f, -1, cell);
             // Made between two visible squares. If it has no quad while out of sight, the square
             // after it has another place among the quads than among the objects, and the next
             // step recolours just that square.
             farAway = square(90, 0, cell);
             square(1.5f, 1, cell);
         }},
        {"then a colour after the unseen one", [&] { made.back()->GetComponent<SpriteRenderer>()->color = kGreen; }},
        {"a column of another texture and a shape over each", [&] {
             // Creation alternates between the two sorting orders. The squares of order 1 must
             // still be drawn after those of order 0, so drawing order and creation order differ
             // here.
             for (int y = 0; y < 2; ++y) {
                 square(-0.5f, 1.5f + y, other);
                 square(-0.5f, 1.5f + y, cell, 1);
             }
         }},
        {"the unseen one comes into sight", [&] { farAway->transform.localPosition.Edit().x = 2.5f; }},
        {"two columns at once", [&] { for (int y = 0; y < 4; ++y) square(-1.5f - static_cast<float>(y % 2), y * 0.5f, y % 2 ? other : cell); }},
        {"squares and a sprite destroyed", [&] {
             // The first column holds indices 0 to 2, the second 3 to 5 and the third starts at 6.
             // So this removes the middle of the first column, then one of the shapes laid over
             // the third, and finally the renderer alone of the square that had been out of sight.
             GameObject::Destroy(made[1]);
             GameObject::Destroy(made[7]);
             GameObject::Destroy(made[4]->GetComponent<SpriteRenderer>());
             // Destruction takes effect when a frame ends, so this extra frame lets the compared
             // one see the world without the objects.
             scene.Frame();  // gone at its end
         }},
        {"a square between the first ones", [&] {
             GameObject& object = GameObject::Create("Between", scene.board);
             // Placed second among the board's children before it gets its renderer, so its quad
             // belongs between existing ones and cannot simply be appended.
             object.transform.SetSiblingIndex(1);
             object.AddComponent<SpriteRenderer>().sprite = other;
         }},
        {"nothing", [] {}},
    };
    ExpectEachStepDrawnAsFromScratch(scene, steps);
}

TEST(KeptDrawing, UiPartsThatComeDrawWhatAFreshDrawingWouldInTheSameRuns) {
    KeptScene scene;
    // The labels' parent is the number canvas, where new labels have to go to be drawn in world
    // space.
    Transform& numbers = *scene.labels[0]->transform.Parent();
    Image& box = scene.AddImage("Box", {300, 300}, {300, 0}, kBlue);
    // Images put under the box later must take their clip from this mask, although it was there
    // before they came.
    box.gameObject.AddComponent<RectMask>();
    GameObject& shut = GameObject::Create("Shut", &scene.canvasObject->transform);
    shut.transform.isRect = true;
    // Hidden before the first frame. A label added below it must add no quads, as in a fresh
    // drawing.
    shut.SetActive(false);
    // Set before the first frame, so an image added to the panel later has to pick up a fade that
    // did not itself change.
    scene.group->alpha = 0.5f;
    scene.Frame();
    int made = 0;
    // The new labels sit at y = -100, one unit below the board's row after the canvas scale, so
    // the quads of old and new labels have different positions.
    const auto label = [&](Transform* parent, float x, const std::string& text) {
        GameObject& object = GameObject::Create("New" + std::to_string(made++), parent);
        object.transform.localPosition = {x, -100, 0};
        object.transform.sizeDelta = {80, 80};
        Text& t = object.AddComponent<Text>();
        t.text = text;
        t.fontSize = 40;
        t.alignment = TextAnchor::MiddleCenter;
    };
    // New parts are added at the end of a canvas, below a label in the middle of it, under a mask,
    // under a hidden object and under a faded group. These places differ in where the new quads
    // belong and in what they inherit.
    const Steps steps = {
        {"labels of a new column", [&] { for (int i = 0; i < 3; ++i) label(&numbers, -250.f + 100 * i, std::to_string(i)); }},
        {"a label under one that was there", [&] { label(&scene.labels[2]->transform, 0, "5"); }},
        {"and under one after it", [&] { label(&scene.labels[5]->transform, 0, "4"); }},
        {"images in the masked box, one reaching out of it", [&] {
             scene.AddImage("InBox", {50, 50}, {0, 0}, kGreen, &box.transform);
             scene.AddImage("OutOfBox", {100, 100}, {150, 150}, kRed, &box.transform);
         }},
        {"a label in a hidden holder", [&] { label(&shut.transform, 0, "3"); }},
        {"an image in the faded panel", [&] { scene.AddImage("InPanel", {20, 20}, {10, 10}, kGreen, &scene.panel->transform); }},
        {"two places in one frame, the trees looked at in between", [&] {
             // The call between the two additions reads the canvases when just the first has been
             // made. The second must still be noticed and drawn in the same frame.
             label(&numbers, 50, "12");
             UiTree::Canvases(scene.host.world);
             scene.AddImage("InBoxLater", {10, 10}, {-20, 0}, kRed, &box.transform);
         }},
        {"a label with letters not drawn before", [&] { label(&numbers, 150, "Xy"); }},
        {"nothing", [] {}},
    };
    ExpectEachStepDrawnAsFromScratch(scene, steps);
}

/// Counts how often it is looked at (its inputs compared) and drawn.
struct CountedGraphic : Graphic {
    // Both counters also rise when a second render system draws the same world, so they must be
    // read before DrawnFromScratch is called.
    int looks = 0, draws = 0;
    // Draws no quads, so adding this graphic does not alter the quad lists being compared.
    void Draw(const UiDrawContext&) override { ++draws; }
    void AddDrawInputs(DrawInputs& inputs) override {
        ++looks;
        // The base inputs are still added, so the graphic is compared like an ordinary one and
        // counting does not change when it is redrawn.
        Graphic::AddDrawInputs(inputs);
    }
};

TEST(KeptDrawing, TextThatGrowsTheGlyphAtlasIsDrawnInOnePassAsAFreshDrawingDrawsIt) {
    KeptScene scene;
    scene.Frame();
    // The atlas belongs to the default font and may have been grown by other tests, so its
    // generation is compared with its value here and not with a fixed number.
    const GlyphAtlas& atlas = Text::DefaultFont()->Atlas();
    const uint64_t before = atlas.Generation();
    // Big glyphs the atlas has not seen, after the board's labels, which then move in the atlas.
    GameObject& big = GameObject::Create("Big", &scene.canvasObject->transform);
    big.transform.sizeDelta = {1800, 900};
    Text& text = big.AddComponent<Text>();
    text.text = "ABCDEFGHIJKLMNOPQRSTUVWXYZ abcdefghijklmnopqrstuvwxyz";
    text.fontSize = 200;
    // Placed below the big text, so it is part of the canvas whose drawing makes the atlas grow.
    CountedGraphic& counted = GameObject::Create("Counted", &big.transform).AddComponent<CountedGraphic>();
    const std::vector<DrawnQuad> kept = Quads(scene.Frame());
    ASSERT_NE(atlas.Generation(), before) << "the atlas grew";
    // Drawing the canvas a second time after the growth would make this two. It is checked before
    // DrawnFromScratch, which draws the graphic once more.
    EXPECT_EQ(counted.draws, 1) << "the frame was drawn once";
    ExpectSame(kept, scene.DrawnFromScratch(), "after the atlas grew");
}

TEST(KeptDrawing, AnIdleFrameLeavesEveryBatchAsItWasAndAColourChangeOnlyItsOwn) {
    KeptScene scene;
    scene.Frame();
    // Each call draws a new frame and pairs a batch's address with its version. Equal lists
    // therefore mean the same batch objects in the same order with unchanged content.
    const auto versions = [&] {
        std::vector<std::pair<const QuadBatch*, uint64_t>> out;
        for (const DrawCommand& c : scene.Frame().Commands())
            if (c.batch) out.emplace_back(c.batch, c.batch->Version());
        return out;
    };
    const auto idle = versions();
    // Fatal, because the code below reads the first entry directly.
    ASSERT_GE(idle.size(), 3u);  // sprites, labels, panel
    EXPECT_EQ(versions(), idle);

    // The sprites' batch comes first in the list, so the change must show at index 0 and nowhere
    // after it.
    scene.squares[1]->color = {1, 0.76f, 0.28f, 1};
    const auto patched = versions();
    ASSERT_EQ(patched.size(), idle.size());
    EXPECT_NE(patched[0].second, idle[0].second) << "the sprites' batch";
    for (size_t i = 1; i < idle.size(); ++i) EXPECT_EQ(patched[i], idle[i]) << "the canvases' batches";

    // Colours end up as bytes: 0.28 * 255 = 71.4 and 0.2801 * 255 = 71.43, which both give 71. The
    // field was assigned, yet the rewritten quads are equal and the version stays.
    scene.squares[1]->color = {1, 0.76f, 0.2801f, 1};  // the same bytes
    EXPECT_EQ(versions(), patched) << "a change finer than a byte draws nothing new";

    // Read directly before the recolour, so nothing else can raise the count in between. Recolor
    // must reach the sprites without counting as a change of the scene.
    const uint64_t changes = SceneChanges::Count();
    scene.squares[2]->Recolor(kGreen);
    EXPECT_EQ(SceneChanges::Count(), changes) << "a recolour is told to the sprites alone";
    const auto recolored = versions();
    EXPECT_NE(recolored[0].second, patched[0].second);
    for (size_t i = 1; i < idle.size(); ++i) EXPECT_EQ(recolored[i], idle[i]) << "the canvases' batches";
}

TEST(KeptFrames, AnUnchangedWorldIsNotLookedAtAndAChangeShowsOnTheNextFrame) {
    KeptScene scene;
    RenderSystem& renderer = *scene.host.world.GetSystem<RenderSystem>();
    // The check draws again to compare, which would raise the look counter and hide whether an
    // idle frame walked the canvas.
    renderer.CheckKeptFrames(false);  // else a kept frame is drawn again to be checked
    CountedGraphic& counted = GameObject::Create("Counted", &scene.canvasObject->transform).AddComponent<CountedGraphic>();
    scene.Frame();
    // The first frame's layout writes values that count as changes themselves, so the world is at
    // rest after this second frame. The quads are copied, because later frames are compared with
    // them.
    const std::vector<DrawnQuad> drawn = Quads(scene.Frame());  // after what the first layout set
    const int looks = counted.looks;
    scene.Frame();
    // An unchanged counter shows that the canvas was not even compared, which is stronger than
    // finding it equal.
    EXPECT_EQ(counted.looks, looks) << "idle frames walk nothing";
    ExpectSame(Quads(scene.Frame()), drawn, "idle frames");
    scene.squares[3]->Recolor(kGreen);
    scene.Frame();
    EXPECT_EQ(counted.looks, looks) << "a recolour walks no canvas";

    // These steps mix plain assignments with Recolor, which takes a separate path. A frame must
    // show both kinds when they come together, and a kept frame must not be reused after either.
    const Steps steps = {
        {"a square's colour", [&] { scene.squares[1]->color = kGreen; }},
        {"the squares' parent moved", [&] { scene.board->localPosition = {0.5f, 0.25f, 0}; }},
        {"a square hidden", [&] { scene.squares[2]->gameObject.SetActive(false); }},
        {"a label's colour", [&] { scene.labels[1]->color = kBlue; }},
        {"a square recoloured", [&] { scene.squares[3]->Recolor({0.3f, 0.1f, 0.9f, 1}); }},
        {"a square recoloured twice", [&] {
             // Two recolours of one square before a single frame: the later one, blue, has to win.
             scene.squares[3]->Recolor(kRed);
             scene.squares[3]->Recolor(kBlue);
         }},
        {"squares recoloured, one see-through", [&] {
             scene.squares[0]->Recolor(kGreen);
             // Alpha 0 makes the square invisible and the next step makes it visible again with
             // Recolor alone. Both must match a fresh drawing, also if an invisible sprite has no
             // quad there.
             scene.squares[4]->Recolor({1, 1, 1, 0});
         }},
        {"a see-through square recoloured to show", [&] { scene.squares[4]->Recolor(kRed); }},
        {"a square recoloured and another moved", [&] {
             scene.squares[1]->Recolor(kGreen);
             scene.squares[0]->transform.localPosition.Edit().y = -1;
         }},
        {"a recoloured square destroyed", [&] {
             // The square still has a recolour waiting when it is destroyed, so the renderer must
             // cope with one for an object that is going away.
             scene.squares[5]->Recolor(kBlue);
             GameObject::Destroy(&scene.squares[5]->gameObject);
             // Drops the pointer to the destroyed renderer from the list. Index 4 is the last
             // square from then on, and recolouring it shows that the remaining quads are still
             // found correctly.
             scene.squares.pop_back();
             scene.Frame();  // gone at its end
             scene.squares[4]->Recolor(kGreen);
         }},
    };
    ExpectEachStepDrawnAsFromScratch(scene, steps);
}

/// Draws a quad in a colour the world is not told of when it changes.
struct UntrackedShade : Graphic {
    // A plain Color, so assigning it tells the world nothing, unlike the colour fields the other
    // tests change.
    Color shade = kRed;
    void Draw(const UiDrawContext& ctx) override {
        EmitQuad(ctx.batch, nullptr, ctx.toPixels, ctx.rect, {}, shade, ctx.visible, ctx.clip);
    }
    // Listing the shade as an input does not report a change. It is of use just when the graphic
    // is looked at, which a kept frame does not do.
    void AddDrawInputs(DrawInputs& inputs) override { inputs.Add(shade); }
};

TEST(KeptFramesDeathTest, AChangeNothingReportedStopsTheProgramWhereKeptFramesAreChecked) {
    // The threadsafe style runs the statement in a newly started process, so the expected stop
    // does not end this test run.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The first two frames let the layout settle. Then just the unreported shade changes from red
    // to blue, so the third frame counts as unchanged and would be reused, but the check draws it
    // again, finds a difference and stops with the message matched here.
    EXPECT_DEATH(
        {
            KeptScene scene;
            scene.host.world.GetSystem<RenderSystem>()->CheckKeptFrames(true);
            UntrackedShade& shade = GameObject::Create("Shade", &scene.canvasObject->transform).AddComponent<UntrackedShade>();
            scene.Frame();
            scene.Frame();  // what the first layout set drawn too
            shade.shade = kBlue;
            scene.Frame();
        },
        "drew otherwise than the last one");
}

}  // namespace
