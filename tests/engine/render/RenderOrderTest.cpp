/*
 * Checks the order in which sprites and UI are drawn by comparing the colours of the quads in a
 * frame with a written-out list. RenderScene sets up the camera and helpers; a test builds objects
 * in distinct colours, draws a frame, changes the scene and draws again. Two tests also compare
 * the order kept up between frames with one worked out afresh, since both must agree. The last two
 * look at quad geometry and at how quads are gathered into draw commands.
 */
#include <gtest/gtest.h>

#include "UiTestKit.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"

using namespace engine;
using namespace uitest;

namespace {

struct RenderScene : UiScene {
    RenderScene() : UiScene({800, 600}) {
        GameObject& cameraObject = GameObject::Create("Main Camera");
        cameraObject.tag = "MainCamera";
        camera = &cameraObject.AddComponent<Camera>();
        // orthographicSize is half the visible height: 600 / (2 * 3) = 100. The view is thus 8 by
        // 6 units.
        camera->orthographicSize = 3;  // 100 pixels per unit on a 600 pixel high screen
        camera->backgroundColor = {0.1f, 0.2f, 0.3f, 1};
    }

    // The position is local to the parent when one is given. No sprite picture is set, so the quad
    // is drawn in plain colour.
    SpriteRenderer& AddSprite(const std::string& name, Color color, Vec3 position, int sortingOrder = 0, Transform* parent = nullptr) {
        GameObject& o = GameObject::Create(name, parent);
        o.transform.localPosition = position;
        SpriteRenderer& r = o.AddComponent<SpriteRenderer>();
        r.color = color;
        r.sortingOrder = sortingOrder;
        return r;
    }

    /// The colours drawn, as drawn: a byte per channel.
    std::vector<Rgba8> DrawnColors() {
        std::vector<Rgba8> colors;
        for (const DrawnQuad& q : Quads(Frame())) colors.push_back(q.color);
        return colors;
    }

    /// The colours drawn now, and drawn again after the drawing order was worked out from scratch.
    std::pair<std::vector<Rgba8>, std::vector<Rgba8>> DrawnAndWalked() {
        // This draw must come before the note to the tree. The other way round, both lists would
        // come from a fresh walk and a mistake in the kept order would go unseen.
        std::vector<Rgba8> drawn = DrawnColors();
        host.world.Tree().NoteHierarchyChanged();
        return {drawn, DrawnColors()};
    }

    Camera* camera = nullptr;
};

// A distinct colour per index, told apart by red alone: one step is 1/32, about 8 of 255, so
// neighbours stay different after rounding to bytes. Indices up to 32 stay in range.
Color Shade(int i) { return {static_cast<float>(i) / 32, 0.5f, 0, 1}; }

TEST(RenderOrder, SortingOrderThenHierarchyOrderThenWorldCanvasesThenScreenCanvases) {
    RenderScene scene;
    const Color a{1, 0, 0, 1}, b{0, 1, 0, 1}, c{0, 0, 1, 1}, worldUi{1, 1, 0, 1}, screenUi{0, 1, 1, 1};
    // Made first but expected last, so creation order cannot explain the result.
    scene.AddImage("ScreenImage", {50, 50}, {0, 0}, screenUi);
    // Sorting order 1 puts A behind B and C in the list although it was made before them.
    scene.AddSprite("A", a, {0, 0, 0}, 1);
    GameObject& board = GameObject::Create("Board");
    scene.AddSprite("B", b, {0.5f, 0, 0}, 0, &board.transform);
    SpriteRenderer& last = scene.AddSprite("C", c, {-0.5f, 0, 0}, 0);
    GameObject& numbers = GameObject::Create("NumberCanvas");
    Canvas& worldCanvas = numbers.AddComponent<Canvas>();
    worldCanvas.renderMode = RenderMode::WorldSpace;
    numbers.transform.sizeDelta = {400, 300};
    // 400 by 300 canvas units become 4 by 3 world units, which fits in the camera's view.
    numbers.transform.localScale = {0.01f, 0.01f, 1};
    scene.AddImage("Label", {50, 50}, {0, 0}, worldUi, &numbers.transform);

    EXPECT_EQ(scene.DrawnColors(), (std::vector<Rgba8>{b, c, a, worldUi, screenUi}));
    const DrawList& frame = RenderSystem::LastFrameOf(scene.host.world);
    ASSERT_FALSE(frame.Commands().empty());
    EXPECT_EQ(frame.Commands().front().kind, DrawCommand::Kind::Clear);
    EXPECT_EQ(frame.Commands().front().clearColor, scene.camera->backgroundColor);
    // Plain-colour sprites in a row share one run; each canvas draws its own.
    ASSERT_EQ(frame.Commands().size(), 4u);
    // The four commands are the clear, the sprite run with A, B and C, the world canvas and the
    // screen canvas.
    EXPECT_EQ(frame.Commands()[1].quadCount, 3u);

    last.transform.SetSiblingIndex(0);  // now before the board in the hierarchy
    EXPECT_EQ(scene.DrawnColors(), (std::vector<Rgba8>{c, b, a, worldUi, screenUi}));
    // 2 is above A's 1, so C moves from first to last among the sprites but still stays below both
    // canvases.
    last.sortingOrder = 2;
    EXPECT_EQ(scene.DrawnColors(), (std::vector<Rgba8>{b, a, c, worldUi, screenUi}));
    // Two ways of leaving the frame: C by its own switch, B through its inactive parent.
    last.SetEnabled(false);
    board.SetActive(false);
    EXPECT_EQ(scene.DrawnColors(), (std::vector<Rgba8>{a, worldUi, screenUi}));
}

TEST(RenderOrder, SpritesThatComeAndGoBetweenFramesAreDrawnWhereAWalkOfTheSceneWouldPutThem) {
    RenderScene scene;
    GameObject& board = GameObject::Create("Board");
    SpriteRenderer& first = scene.AddSprite("First", Shade(0), {}, 0, &board.transform);
    SpriteRenderer& second = scene.AddSprite("Second", Shade(1), {}, 0, &board.transform);
    scene.AddSprite("After", Shade(2), {});
    // Draws once so that an order exists; the changes below then have to be fitted into it.
    scene.DrawnColors();

    scene.AddSprite("Third", Shade(3), {}, 0, &board.transform);
    scene.AddSprite("UnderFirst", Shade(4), {}, 0, &first.transform);
    GameObject& early = GameObject::Create("Early", &board.transform);
    scene.AddSprite("Late", Shade(5), {}, 0, &board.transform);
    early.AddComponent<SpriteRenderer>().color = Shade(6);  // made before Late, drawn before it
    board.AddComponent<SpriteRenderer>().color = Shade(7);  // on an object that was there
    scene.AddSprite("OnTop", Shade(8), {}, 1, &board.transform);
    GameObject::Destroy(&second);  // at the end of the frame
    // Read depth first: Board, First, UnderFirst, Second, Third, Early, Late, then After outside
    // the board. OnTop comes last for its sorting order of 1, though it is a child of the board.
    // Shade(1) is still here because Second goes away at the end of this frame.
    EXPECT_EQ(scene.DrawnColors(), (std::vector<Rgba8>{Shade(7), Shade(0), Shade(4), Shade(1), Shade(3), Shade(6),
                                                       Shade(5), Shade(2), Shade(8)}));
    // One frame later Second is gone, and the rest must keep their places.
    const auto [drawn, walked] = scene.DrawnAndWalked();
    EXPECT_EQ(drawn, (std::vector<Rgba8>{Shade(7), Shade(0), Shade(4), Shade(3), Shade(6), Shade(5), Shade(2), Shade(8)}));
    EXPECT_EQ(drawn, walked);
}

TEST(RenderOrder, AnObjectKeptAcrossLoadsIsDrawnAfterTheLoadedScene) {
    RenderScene scene;  // made before any scene: kept across loads
    // Objects created from here on belong to the level, so both sprites start out in it and are
    // drawn in the order they were made.
    scene.host.world.Tree().BeginScene("Level", 1);
    SpriteRenderer& kept = scene.AddSprite("Kept", Shade(0), {});
    scene.AddSprite("Loaded", Shade(1), {});
    EXPECT_EQ(scene.DrawnColors(), (std::vector<Rgba8>{Shade(0), Shade(1)}));
    // Moves Kept out of the level without touching its sorting order; its place in the drawing
    // changes from first to last.
    GameObject::DontDestroyOnLoad(&kept.gameObject);
    EXPECT_EQ(scene.DrawnColors(), (std::vector<Rgba8>{Shade(1), Shade(0)}));
}

TEST(RenderOrder, ManySortingOrdersKeepHierarchyOrderWithinEach) {
    RenderScene scene;
    std::vector<Rgba8> expected;
    // Shades 19 down to 0 share ten sorting orders, two sprites to each. Order 3, for instance,
    // gets Shade(13) first and Shade(3) ten sprites later.
    for (int order = 20; order-- > 0;) scene.AddSprite("Sprite", Shade(order), {}, order % 10);
    // Within an order the higher shade was made first, so order 0 gives Shade(10), Shade(0) and
    // order 9 ends the list with Shade(19), Shade(9).
    for (int order = 0; order < 10; ++order)
        for (int made = 0; made < 2; ++made) expected.push_back(Shade(order + (1 - made) * 10));
    EXPECT_EQ(scene.DrawnColors(), expected);
}

TEST(RenderOrder, UiPartsThatComeAndGoBetweenFramesAreDrawnWhereAWalkOfTheSceneWouldPutThem) {
    RenderScene scene;
    Transform& canvas = scene.canvasObject->transform;
    scene.AddImage("First", {10, 10}, {}, Shade(0));
    GameObject& faded = GameObject::Create("Faded", &canvas);
    faded.transform.isRect = true;
    Image& second = scene.AddImage("Second", {10, 10}, {}, Shade(1));
    GameObject& plain = GameObject::Create("Plain", &canvas);  // no UI part: nothing to draw
    plain.transform.isRect = true;
    // Settles the order while Faded and Plain have nothing to draw, so the parts added below
    // arrive between frames.
    scene.DrawnColors();

    faded.AddComponent<CanvasGroup>().alpha = 0.5f;
    scene.AddImage("InFaded", {10, 10}, {}, Shade(2), &faded.transform);
    plain.AddComponent<Image>().color = Shade(3);
    GameObject& box = GameObject::Create("Box", &canvas);  // new, and given its part only through a child
    box.transform.isRect = true;
    GameObject& inBox = GameObject::Create("InBox", &box.transform);
    scene.AddImage("Last", {10, 10}, {}, Shade(4));
    // Added after Last, yet drawn before it: the place comes from Box, which stands earlier under
    // the canvas.
    inBox.AddComponent<Image>().color = Shade(5);
    inBox.transform.sizeDelta = {10, 10};
    GameObject::Destroy(&second);  // at the end of the frame
    // InFaded has alpha 1 of its own and sits under a group of 0.5, so it is drawn with 1 * 0.5.
    Color halfShade2 = Shade(2);
    halfShade2.a = 0.5f;
    // Second is still in this list because its destruction waits for the end of the frame; the
    // next one lacks Shade(1).
    EXPECT_EQ(scene.DrawnColors(), (std::vector<Rgba8>{Shade(0), halfShade2, Shade(1), Shade(3), Shade(5), Shade(4)}));
    const auto [drawn, walked] = scene.DrawnAndWalked();
    EXPECT_EQ(drawn, (std::vector<Rgba8>{Shade(0), halfShade2, Shade(3), Shade(5), Shade(4)}));
    EXPECT_EQ(drawn, walked);
}

TEST(RenderOrder, SpritesMapThroughTheCameraAndOnlyVisibleOnesAreDrawn) {
    RenderScene scene;
    const Color red{1, 0, 0, 1};
    scene.AddSprite("Square", red, {1, 1, 0}).transform.localScale = {2, 1, 1};
    // With the camera at x 0.5 the view runs from -3.5 to 4.5, so a sprite at 50 must give no
    // quad.
    scene.AddSprite("FarAway", Color{0, 1, 0, 1}, {50, 0, 0});
    scene.camera->transform.localPosition = {0.5f, 0, -10};
    const std::vector<DrawnQuad> quads = Quads(scene.Frame());
    ASSERT_EQ(quads.size(), 1u);
    // Centre (1, 1) is half a unit right of the camera and one unit up: (450, 200) in pixels, y down.
    EXPECT_NEAR(quads[0].Centre().x, 450, 0.01);
    EXPECT_NEAR(quads[0].Centre().y, 200, 0.01);
    EXPECT_NEAR(quads[0].Width(), 200, 0.01);
    EXPECT_NEAR(quads[0].Height(), 100, 0.01);
}

TEST(RenderOrder, WorldCanvasLabelsShareTheGlyphAtlasInOneRun) {
    RenderScene scene;
    GameObject& numbers = GameObject::Create("NumberCanvas");
    numbers.AddComponent<Canvas>().renderMode = RenderMode::WorldSpace;
    numbers.transform.localScale = {0.01f, 0.01f, 1};
    for (int i = 0; i < 20; ++i) {
        GameObject& label = GameObject::Create("N" + std::to_string(i), &numbers.transform);
        // The labels run from -250 to 225, which the scale of 0.01 turns into -2.5 to 2.25 units.
        // All twenty lie inside the view, so none is missing from the count.
        label.transform.localPosition = {-250.f + 25 * i, 0, 0};
        label.transform.sizeDelta = {25, 25};
        Text& text = label.AddComponent<Text>();
        // The remainder keeps each label to a single digit, and so to a single quad: 20 labels, 20
        // quads.
        text.text = std::to_string(i % 10);
        text.fontSize = 20;
        text.alignment = TextAnchor::MiddleCenter;
    }
    const DrawList& frame = scene.Frame();
    ASSERT_EQ(frame.Commands().size(), 2u);  // the camera's clear, then every glyph
    EXPECT_EQ(frame.QuadCount(), 20u);
    EXPECT_NE(frame.Commands()[1].texture, nullptr);
}

}  // namespace
