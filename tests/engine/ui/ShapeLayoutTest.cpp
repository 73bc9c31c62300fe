// Layout that follows the screen's shape: scaling by the shorter side with a density floor, cover
// and fit, flowing into rows or columns, two placements by orientation, text shrinking into a
// narrow box.
#include <gtest/gtest.h>

#include "engine/ui/AspectFitter.h"
#include "engine/ui/FlowGroup.h"
#include "engine/ui/OrientedPlacement.h"
#include "engine/ui/ScrollArea.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTree.h"
#include "UiTestKit.h"

namespace {

using namespace uitest;

// Runs a frame before reading, so changes a test has just made to sizes, orientation or scroll
// offset are laid out by then. The rectangle is in screen pixels with y growing upwards. The name
// must belong to an existing object, since the result of Find is dereferenced at once.
Rect RectOf(UiScene& ui, const std::string& name) {
    ui.Frame();
    Rect rect;
    EXPECT_TRUE(UiTree::ScreenRectOf(*GameObject::Find(name), ui.host.world.ScreenSize(), rect)) << name;
    return rect;
}

TEST(ShapeLayout, TheShorterSideScalesTheCanvasDownToAFloorOnTheRealScreen) {
    UiScene ui;
    CanvasScaler& scaler = *ui.canvas->GetComponent<CanvasScaler>();
    scaler.uiScaleMode = CanvasScaler::ScaleMode::ScaleWithShorterSide;
    scaler.minMillimetresPerUnit = 0.1f;
    // The factor is the shorter side over 1080, but at least minMillimetresPerUnit times the
    // density. 400 × 800 would give 400 / 1080 = 0.37. At 5 pixels per millimetre the floor is 0.1
    // × 5 = 0.5, at 10 it is 1, and the floor wins both times. 1024 × 768 gives 0.71, above its
    // floor of 0.5.
    struct Case {
        Vec2i screen;
        float pixelsPerMillimetre, factor;
    };
    for (Case c : {Case{{1920, 1080}, 5, 1}, Case{{1080, 1920}, 5, 1}, Case{{1024, 768}, 5, 768 / 1080.f},
                   Case{{400, 800}, 5, 0.5f}, Case{{400, 800}, 10, 1}}) {
        EXPECT_FLOAT_EQ(scaler.ScaleFactor(c.screen, c.pixelsPerMillimetre), c.factor) << c.screen.x << "×" << c.screen.y;
    }
}

TEST(ShapeLayout, BackgroundsCoverAndPicturesFitKeepingTheirAspect) {
    UiScene ui({1000, 1000});
    ui.canvas->GetComponent<CanvasScaler>()->uiScaleMode = CanvasScaler::ScaleMode::ConstantPixelSize;
    // No mode is set here, so this one relies on covering being the default. At an aspect of 2 in
    // a square of 1000, covering needs the full height and so a width of 2000, which starts at
    // (1000 - 2000) / 2 = -500. Fitting needs the full width and so a height of 500, which starts
    // at 250.
    auto& cover = ui.AddImage("Cover", {0, 0}, {0, 0}, kRed).gameObject.AddComponent<AspectFitter>();
    cover.aspectRatio = 2;
    auto& fit = ui.AddImage("Fit", {0, 0}, {0, 0}, kGreen).gameObject.AddComponent<AspectFitter>();
    fit.aspectRatio = 2;
    fit.mode = AspectFitter::Mode::Fit;
    const Rect covered = RectOf(ui, "Cover"), fitted = RectOf(ui, "Fit");
    EXPECT_FLOAT_EQ(covered.width, 2000);
    EXPECT_FLOAT_EQ(covered.height, 1000);
    EXPECT_FLOAT_EQ(covered.x, -500);  // cropped evenly at both edges
    EXPECT_FLOAT_EQ(fitted.width, 1000);
    EXPECT_FLOAT_EQ(fitted.height, 500);
    EXPECT_FLOAT_EQ(fitted.y, 250);
}

TEST(ShapeLayout, AFlowGroupPicksTheColumnsThatGiveItsCellsTheMostRoom) {
    // With 20 between cells, three columns need 3 × 100 + 2 × 20 = 340, which fits 360 but not
    // 330; there the gaps close towards 10, where 320 is enough. In 160 × 150 even closed gaps are
    // too wide, so cells and gaps shrink together: three columns allow 160 / 320 = 0.5, while two
    // columns of three rows allow only 150 / 320 = 0.47.
    struct Case {
        Vec2 area;
        int columns;
        float scale;
    };
    // Six cells of 100 × 100, gaps of 20 that may close to 10.
    for (Case c : {Case{{360, 220}, 3, 1}, Case{{220, 360}, 2, 1}, Case{{700, 100}, 6, 1}, Case{{330, 210}, 3, 1},
                   Case{{160, 150}, 3, 0.5f}}) {
        UiScene ui({1000, 1000});
        ui.canvas->GetComponent<CanvasScaler>()->uiScaleMode = CanvasScaler::ScaleMode::ConstantPixelSize;
        GameObject& area = GameObject::Create("Area", &ui.canvasObject->transform);
        area.transform.isRect = true;
        area.transform.sizeDelta = c.area;
        auto& flow = area.AddComponent<FlowGroup>();
        flow.cellSize = {100, 100};
        flow.spacing = {20, 20};
        flow.minSpacing = {10, 10};
        for (int i = 0; i < 6; ++i) ui.AddImage("Cell" + std::to_string(i), {100, 100}, {}, kRed, &area.transform);
        SCOPED_TRACE(c.area.x);
        const Rect first = RectOf(ui, "Cell0"), last = RectOf(ui, "Cell5");
        EXPECT_EQ(flow.Columns(), c.columns);
        EXPECT_NEAR(flow.Scale(), c.scale, 1e-4);
        // The area lies centred on the 1000 × 1000 screen, so 360 × 220 starts at 320, 390. The
        // hundredth of slack in the checks absorbs float rounding.
        const Rect box{500 - c.area.x / 2, 500 - c.area.y / 2, c.area.x, c.area.y};
        for (const Rect& r : {first, last}) {
            EXPECT_GE(r.x, box.x - 0.01f);
            EXPECT_GE(r.y, box.y - 0.01f);
            EXPECT_LE(r.x + r.width, box.x + box.width + 0.01f);
            EXPECT_LE(r.y + r.height, box.y + box.height + 0.01f);
        }
        // Equality has to pass too: in the 700 × 100 area all six cells share one row.
        EXPECT_LT(last.y, first.y + 0.01f);  // reading order: rows from the top
    }
}

TEST(ShapeLayout, CellsThatWouldShrinkTooFarRunOnBelowAndScroll) {
    UiScene ui({1000, 1000});
    const ScrollingCells cells(ui, 6);
    const FlowGroup& flow = *cells.flow;
    ScrollArea& scroll = *cells.scroll;
    const Rect first = RectOf(ui, "Cell0");
    EXPECT_TRUE(flow.Overflows());
    EXPECT_EQ(flow.Columns(), 2);
    EXPECT_FLOAT_EQ(flow.Scale(), 1);
    EXPECT_NEAR(first.y + first.height, 600, 0.01);  // the first row at the area's top
    // Two columns make three rows, 3 × 100 plus two gaps closed to 10, so 320 of content in an
    // area 200 high leaves 120 to scroll.
    EXPECT_NEAR(scroll.MaxOffset().y, 320 - 200, 0.01);
    scroll.ScrollBy({0, 50});
    EXPECT_NEAR(RectOf(ui, "Cell0").y, first.y + 50, 0.01);
}

TEST(ShapeLayout, APlacementFollowsTheOrientationOnTheFrameTheScreenTurns) {
    UiScene ui({1920, 1080});
    ui.canvas->GetComponent<CanvasScaler>()->uiScaleMode = CanvasScaler::ScaleMode::ScaleWithShorterSide;
    GameObject& bar = ui.AddImage("Bar", {300, 1080}, {150, 0}, kRed).gameObject;
    bar.transform.anchorMin = bar.transform.anchorMax = {0, 0.5f};
    auto& placement = bar.AddComponent<OrientedPlacement>();
    // Of records the transform as it stands, so the anchors have to be set before this line.
    placement.landscape = OrientedPlacement::Of(bar.transform);
    placement.portrait = {{0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, 300}};
    EXPECT_FLOAT_EQ(RectOf(ui, "Bar").width, 300);
    // The shorter side is 1080 both before and after the turn, so the canvas scale stays the same
    // and only the placement can change the bar. The frame inside RectOf is the only one run
    // before the new rectangle is checked.
    ui.host.backend.SetScreenSize({1080, 1920});
    const Rect turned = RectOf(ui, "Bar");
    EXPECT_FLOAT_EQ(turned.width, 1080);
    EXPECT_FLOAT_EQ(turned.height, 300);
    EXPECT_FLOAT_EQ(turned.y, 0);
}

TEST(ShapeLayout, AShrinkingTextFitsANarrowBoxAndKeepsItsSizeWhereItFits) {
    UiScene ui({1920, 1080});
    GameObject& label = GameObject::Create("Label", &ui.canvasObject->transform);
    label.transform.isRect = true;
    auto& text = label.AddComponent<Text>();
    text.text = "Vybarvi políčka se stejným číslem";
    text.fontSize = 60;
    text.shrinkToFit = true;
    for (Vec2 box : {Vec2{2000, 200}, Vec2{300, 120}}) {
        label.transform.sizeDelta = box;
        const TextLayout* layout = text.Layout();
        ASSERT_NE(layout, nullptr);
        EXPECT_LE(layout->Size().x, box.x + 0.5f);
        EXPECT_LE(layout->Size().y, box.y + 0.5f);
    }
    label.transform.sizeDelta = {2000, 200};
    // The height is kept as a number, so the comparison doesn't depend on the earlier layout
    // outliving the change of shrinkToFit.
    const float wide = text.Layout()->Size().y;
    text.shrinkToFit = false;
    EXPECT_FLOAT_EQ(text.Layout()->Size().y, wide);  // no shrinking where the text fits
}

}  // namespace
