#pragma once
// The board without its view: which colour each square expects, which are painted, how many of each
// colour are left, who neighbours whom, and the bucket fill's waves. Squares and the palette show it.
#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/math/Vector.h"

struct ColorBits {
    size_t operator()(const engine::Color& c) const;
};

class BoardModel {
public:
    /// A square of the board: its index in walk order (columns left to right, each from the bottom).
    using Cell = uint32_t;
    static constexpr Cell NoCell = UINT32_MAX;

    BoardModel() = default;
    /// One square per pixel whose alpha is not 0; colours are numbered in order of first appearance.
    /// pixel(x, y) counts y from the bottom.
    static BoardModel FromPixels(int width, int height, const std::function<engine::Color(int x, int y)>& pixel);

    int Width() const { return width_; }
    int Height() const { return height_; }
    size_t CellCount() const { return cells_.size(); }
    const std::vector<engine::Color>& Colors() const { return colors_; }
    /// Unpainted squares per colour id.
    const std::vector<int>& Rests() const { return rests_; }
    int Rest(int colorId) const;
    /// All squares of a colour, painted or not.
    int Total(int colorId) const;
    int RestSum() const { return restSum_; }

    int ColorId(Cell cell) const { return cells_[cell].colorId; }
    engine::Color ExpectedColor(Cell cell) const { return colors_[static_cast<size_t>(ColorId(cell))]; }
    int Column(Cell cell) const { return cells_[cell].x; }
    int Row(Cell cell) const { return cells_[cell].y; }
    bool IsPainted(Cell cell) const { return cells_[cell].painted; }
    /// Below, above, left, right, leaving out holes and the board's edge.
    std::span<const Cell> Neighbours(Cell cell) const { return {cells_[cell].links.data(), cells_[cell].linkCount}; }
    /// NoCell for a hole or a point off the board.
    Cell CellAt(int x, int y) const;
    /// Unpainted squares of a colour, in walk order.
    std::vector<Cell> Unpainted(int colorId) const;

    /// Paints a square with its colour; false when it was painted already.
    bool Paint(Cell cell);

    /// Names the board's layout and colours: another image gives another text.
    std::string Fingerprint() const;
    /// The painted squares, one hex digit per four in walk order, the first in the highest bit.
    std::string PaintedText() const;
    /// Paints the squares a PaintedText names; false, changing nothing, for a text that does not
    /// fit this board.
    bool RestorePainted(std::string_view text);

private:
    struct CellData {
        int x = 0, y = 0, colorId = 0;
        bool painted = false;
        uint8_t linkCount = 0;
        std::array<Cell, 4> links{};
    };
    int width_ = 0, height_ = 0;
    std::vector<CellData> cells_;
    std::vector<Cell> grid_;  // x * height + y → cell or NoCell
    std::vector<engine::Color> colors_;
    std::vector<int> rests_;
    std::vector<int> totals_;
    int restSum_ = 0;
};

/// One bucket click's breadth-first walk over a colour's connected squares, in waves of a few
/// squares taken off its queue. Squares of another colour are queued but neither painted nor
/// expanded; painted squares of the colour are passed through, so the whole region fills.
class BucketFill {
public:
    static constexpr int SquaresPerWave = 4;

    BucketFill(BoardModel& board, BoardModel::Cell start);
    bool Done() const { return queue_.empty(); }
    /// Takes the next wave off the queue and paints it; returns the squares it painted.
    std::vector<BoardModel::Cell> NextWave();

private:
    BoardModel* board_;
    int colorId_;
    std::deque<BoardModel::Cell> queue_;
    std::vector<bool> visited_;
};
