// A scroll area moves its overflowing content by a drag begun on the content or between its items,
// and by the wheel over it; what lies over the area keeps its drags and its wheel, and content that
// fits lets the pointer through.
#include <gtest/gtest.h>

#include "engine/ui/UiTree.h"
#include "UiTestKit.h"

namespace {

using namespace uitest;

struct ScrolledCells {
    UiScene ui{{1000, 1000}};
    ScrollArea* scroll = nullptr;

    explicit ScrolledCells(int cells = 6) : scroll(ScrollingCells(ui, cells).scroll) { ui.Frame(); }
    Vec2 CentreOf(const std::string& name) {
        Rect rect;
        EXPECT_TRUE(UiTree::ScreenRectOf(*GameObject::Find(name), ui.host.world.ScreenSize(), rect)) << name;
        return {rect.x + rect.width / 2, rect.y + rect.height / 2};
    }
};

TEST(ScrollArea, ADragOnTheContentOrBetweenItsItemsMovesItAndWhatLiesOverTheAreaKeepsItsDrags) {
    ScrolledCells cells;
    ASSERT_NEAR(cells.scroll->MaxOffset().y, 120, 0.01);
    const Vec2 first = cells.CentreOf("Cell0");
    cells.ui.host.Drag(first, first + Vec2{0, 50});
    cells.ui.Frame();
    EXPECT_NEAR(cells.scroll->Offset().y, 50, 0.5);
    EXPECT_NEAR(cells.CentreOf("Cell0").y, first.y + 50, 0.5);

    const Vec2 gap = (cells.CentreOf("Cell2") + cells.CentreOf("Cell3")) * 0.5f;  // between the cells of a row
    cells.ui.host.Drag(gap, gap - Vec2{0, 30});
    cells.ui.Frame();
    EXPECT_NEAR(cells.scroll->Offset().y, 20, 0.5);

    // A panel over the area, as a dialog lies over a list.
    cells.ui.AddImage("Panel", {400, 400}, {}, kBlue);
    cells.ui.Frame();
    cells.ui.host.Drag(first, first + Vec2{0, 60});
    cells.ui.Frame();
    EXPECT_NEAR(cells.scroll->Offset().y, 20, 0.5);
}

TEST(ScrollArea, TheWheelScrollsOnlyWithThePointerOverTheArea) {
    ScrolledCells cells;
    cells.scroll->wheelStep = 40;
    const Vec2 centre = cells.CentreOf("Area");
    cells.ui.host.PointerMove(centre);
    cells.ui.Frame();
    cells.ui.host.Wheel(-1);
    cells.ui.Frame();
    EXPECT_NEAR(cells.scroll->Offset().y, 40, 0.01);

    cells.ui.host.PointerMove(centre + Vec2{300, 0});
    cells.ui.Frame();
    cells.ui.host.Wheel(-1);
    cells.ui.Frame();
    EXPECT_NEAR(cells.scroll->Offset().y, 40, 0.01);

    cells.ui.AddImage("Panel", {400, 400}, {}, kBlue);
    cells.ui.host.PointerMove(centre);
    cells.ui.Frame();
    cells.ui.host.Wheel(-1);
    cells.ui.Frame();
    EXPECT_NEAR(cells.scroll->Offset().y, 40, 0.01);
}

TEST(ScrollArea, ContentThatFitsLetsThePointerThrough) {
    ScrolledCells cells(2);
    EXPECT_EQ(cells.scroll->MaxOffset(), (Vec2{0, 0}));
    const Vec2 gap = (cells.CentreOf("Cell0") + cells.CentreOf("Cell1")) * 0.5f;
    EXPECT_TRUE(cells.ui.events->RaycastAll(gap).empty());
}

}  // namespace
