// The board's model on its own: numbering, links, counts and the bucket fill's waves, no world.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "game/board/BoardModel.h"

namespace {

using engine::Color;
using Cell = BoardModel::Cell;

constexpr Color Red{1, 0, 0, 1}, Green{0, 1, 0, 1}, Blue{0, 0, 1, 1};

/// Rows top first; '.' a hole.
BoardModel Board(const std::vector<std::string>& rows) {
    const std::map<char, Color> legend{{'R', Red}, {'G', Green}, {'B', Blue}};
    const int height = static_cast<int>(rows.size());
    return BoardModel::FromPixels(static_cast<int>(rows.front().size()), height, [&](int x, int y) {
        const char c = rows[static_cast<size_t>(height - 1 - y)][static_cast<size_t>(x)];
        return c == '.' ? Color::Clear() : legend.at(c);
    });
}

TEST(BoardModel, NumbersColoursUpEachColumnAndLinksBelowAboveLeftRight) {
    const BoardModel board = Board({"RGR", "G.B", "RRR"});
    EXPECT_EQ(board.Colors(), (std::vector<Color>{Red, Green, Blue}));
    EXPECT_EQ(board.Rests(), (std::vector<int>{5, 2, 1}));
    EXPECT_EQ(board.CellCount(), 8u);
    EXPECT_EQ(board.CellAt(1, 1), BoardModel::NoCell);
    EXPECT_EQ(board.CellAt(3, 0), BoardModel::NoCell);
    // Walk order: column 0 from the bottom is cells 0, 1, 2.
    EXPECT_EQ(board.CellAt(0, 2), 2u);
    EXPECT_EQ(board.ColorId(board.CellAt(2, 1)), 2);
    auto links = [&](int x, int y) {
        std::vector<Cell> cells;
        for (Cell cell : board.Neighbours(board.CellAt(x, y))) cells.push_back(cell);
        return cells;
    };
    EXPECT_EQ(links(0, 1), (std::vector<Cell>{board.CellAt(0, 0), board.CellAt(0, 2)}));  // the hole on its right
    EXPECT_EQ(links(1, 0), (std::vector<Cell>{board.CellAt(0, 0), board.CellAt(2, 0)}));
    EXPECT_EQ(links(2, 1), (std::vector<Cell>{board.CellAt(2, 0), board.CellAt(2, 2)}));
    EXPECT_TRUE(Board({"..", ".."}).CellCount() == 0);
}

TEST(BoardModel, APaintCountsOnce) {
    BoardModel board = Board({"RG", "RR"});
    const Cell cell = board.CellAt(1, 0);
    EXPECT_TRUE(board.Paint(cell));
    EXPECT_FALSE(board.Paint(cell));
    EXPECT_TRUE(board.IsPainted(cell));
    EXPECT_EQ(board.Rest(0), 2);
    EXPECT_EQ(board.RestSum(), 3);
    EXPECT_EQ(board.Unpainted(0), (std::vector<Cell>{board.CellAt(0, 0), board.CellAt(0, 1)}));
    EXPECT_EQ(board.Rest(7), 0);
}

TEST(BoardModel, FillWavesTakeFourSquaresBreadthFirst) {
    BoardModel board = Board({"RRR", "RRR", "RRR"});
    const Cell centre = board.CellAt(1, 1);
    board.Paint(centre);  // the click paints the start before the fill begins
    BucketFill fill(board, centre);
    auto at = [&](int x, int y) { return board.CellAt(x, y); };
    // The centre (passed through), then below, above, left.
    EXPECT_EQ(fill.NextWave(), (std::vector<Cell>{at(1, 0), at(1, 2), at(0, 1)}));
    // Right, the centre again (queued by the square below), the two lower corners.
    EXPECT_EQ(fill.NextWave(), (std::vector<Cell>{at(2, 1), at(0, 0), at(2, 0)}));
    std::vector<Cell> rest;
    while (!fill.Done())
        for (Cell cell : fill.NextWave()) rest.push_back(cell);
    EXPECT_EQ(rest, (std::vector<Cell>{at(0, 2), at(2, 2)}));
    EXPECT_EQ(board.RestSum(), 0);
}

TEST(BoardModel, FillStopsAtHolesOtherColoursAndCornersAndCrossesPaintedParts) {
    BoardModel board = Board({"R.RR", "RB.R", "RRBG", ".GR."});
    board.Paint(board.CellAt(0, 2));  // painted earlier by the brush: the fill goes through it
    BucketFill fill(board, board.CellAt(0, 1));
    while (!fill.Done()) fill.NextWave();
    for (auto [x, y] : {std::pair{0, 1}, {0, 2}, {0, 3}, {1, 1}}) EXPECT_TRUE(board.IsPainted(board.CellAt(x, y)));
    for (auto [x, y] : {std::pair{2, 0}, {2, 3}, {3, 3}, {3, 2}, {1, 2}})
        EXPECT_FALSE(board.IsPainted(board.CellAt(x, y))) << x << "," << y;
}

}  // namespace
