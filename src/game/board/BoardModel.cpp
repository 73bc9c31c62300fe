/*
 * Holds the board's state as plain data. FromPixels numbers squares and colours and links
 * neighbours; after that Paint is the one place that marks a square and lowers the counts, and
 * both RestorePainted and BucketFill go through it. Cell and colour numbers follow from the walk
 * order, which the saved text relies on too, so changing that order would change what a stored
 * text means.
 */
#include "game/board/BoardModel.h"

#include <cstring>

namespace {
constexpr std::string_view HexDigits = "0123456789abcdef";
}  // namespace

// Mixes the exact bits of each component, in order, so colours that differ only slightly usually
// hash apart.
size_t ColorBits::operator()(const engine::Color& c) const {
    size_t hash = 0;
    for (float component : {c.r, c.g, c.b, c.a}) {
        uint32_t bits;
        std::memcpy(&bits, &component, sizeof bits);  // the web build's libc++ has no std::bit_cast
        hash = hash * 1000003u ^ bits;
    }
    return hash;
}

BoardModel BoardModel::FromPixels(int width, int height, const std::function<engine::Color(int x, int y)>& pixel) {
    BoardModel board;
    if (width <= 0 || height <= 0) return board;
    board.width_ = width;
    board.height_ = height;
    board.grid_.assign(static_cast<size_t>(width) * static_cast<size_t>(height), NoCell);
    std::unordered_map<engine::Color, int, ColorBits> ids;
    for (int x = 0; x < width; ++x) {
        for (int y = 0; y < height; ++y) {
            const engine::Color color = pixel(x, y);
            if (color.a == 0) continue;
            // The offered id is the next free index into colors_; it is used only if the colour is
            // new, otherwise the earlier id comes back.
            auto [found, added] = ids.try_emplace(color, static_cast<int>(board.colors_.size()));
            if (added) {
                board.colors_.push_back(color);
                board.rests_.push_back(0);
            }
            const Cell cell = static_cast<Cell>(board.cells_.size());
            board.cells_.push_back({x, y, found->second});
            board.grid_[static_cast<size_t>(x) * static_cast<size_t>(height) + static_cast<size_t>(y)] = cell;
            board.rests_[static_cast<size_t>(found->second)] += 1;
            board.restSum_ += 1;
        }
    }
    // Needs a pass of its own: while the squares are being numbered, those above and to the right
    // have no number yet.
    for (CellData& data : board.cells_) {
        for (Cell neighbour : {board.CellAt(data.x, data.y - 1), board.CellAt(data.x, data.y + 1),
                               board.CellAt(data.x - 1, data.y), board.CellAt(data.x + 1, data.y)})
            if (neighbour != NoCell) data.links[data.linkCount++] = neighbour;
    }
    // Nothing is painted yet, so what is left equals the total.
    board.totals_ = board.rests_;
    return board;
}

int BoardModel::Rest(int colorId) const {
    return colorId >= 0 && static_cast<size_t>(colorId) < rests_.size() ? rests_[static_cast<size_t>(colorId)] : 0;
}

int BoardModel::Total(int colorId) const {
    return colorId >= 0 && static_cast<size_t>(colorId) < totals_.size() ? totals_[static_cast<size_t>(colorId)] : 0;
}

BoardModel::Cell BoardModel::CellAt(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return NoCell;
    return grid_[static_cast<size_t>(x) * static_cast<size_t>(height_) + static_cast<size_t>(y)];
}

std::vector<BoardModel::Cell> BoardModel::Unpainted(int colorId) const {
    std::vector<Cell> cells;
    for (Cell cell = 0; cell < cells_.size(); ++cell)
        if (!cells_[cell].painted && cells_[cell].colorId == colorId) cells.push_back(cell);
    return cells;
}

// Counts change only on the first painting, so repeated calls cannot lower them twice. The cell
// must be a valid index; it is not checked.
bool BoardModel::Paint(Cell cell) {
    CellData& data = cells_[cell];
    if (data.painted) return false;
    data.painted = true;
    rests_[static_cast<size_t>(data.colorId)] -= 1;
    restSum_ -= 1;
    return true;
}

// Whether squares are painted plays no part, so the text stays the same during play.
std::string BoardModel::Fingerprint() const {
    // FNV-1a over the size and every square's place and colour bits.
    uint64_t hash = 14695981039346656037ull;
    auto mix = [&hash](uint32_t value) {
        for (int i = 0; i < 4; ++i) {
            hash ^= (value >> (8 * i)) & 0xFF;
            hash *= 1099511628211ull;
        }
    };
    mix(static_cast<uint32_t>(width_));
    mix(static_cast<uint32_t>(height_));
    for (const CellData& cell : cells_) {
        mix(static_cast<uint32_t>(cell.x));
        mix(static_cast<uint32_t>(cell.y));
        // Just the low 32 bits go in, and those come out alike whether size_t has 32 or 64 bits.
        mix(static_cast<uint32_t>(ColorBits{}(colors_[static_cast<size_t>(cell.colorId)])));
    }
    std::string text(16, '0');
    for (int i = 15; i >= 0; --i, hash >>= 4) text[static_cast<size_t>(i)] = HexDigits[hash & 0xF];
    return text;
}

std::string BoardModel::PaintedText() const {
    std::vector<unsigned> nibbles((cells_.size() + 3) / 4, 0);
    // With six squares, of which 0 and 5 are painted, the digits are 8 and 4, giving "84".
    for (size_t i = 0; i < cells_.size(); ++i)
        if (cells_[i].painted) nibbles[i / 4] |= 8u >> (i % 4);
    std::string text;
    text.reserve(nibbles.size());
    for (unsigned nibble : nibbles) text.push_back(HexDigits[nibble]);
    return text;
}

// The whole text is checked before the first square is painted, so a bad one leaves the board as
// it was. Digits must be lower case. Squares painted earlier stay painted, and spare bits in the
// last digit are ignored.
bool BoardModel::RestorePainted(std::string_view text) {
    if (text.size() != (cells_.size() + 3) / 4) return false;
    std::vector<unsigned> nibbles;
    nibbles.reserve(text.size());
    for (char c : text) {
        const auto value = HexDigits.find(c);
        if (value == std::string_view::npos) return false;
        nibbles.push_back(static_cast<unsigned>(value));
    }
    for (size_t i = 0; i < cells_.size(); ++i)
        if (nibbles[i / 4] & (8u >> (i % 4))) Paint(static_cast<Cell>(i));
    return true;
}

// Keeps a pointer to the board, which must outlive the fill. The fill's colour is the start
// square's.
BucketFill::BucketFill(BoardModel& board, BoardModel::Cell start)
    : board_(&board), colorId_(board.ColorId(start)), queue_{start}, visited_(board.CellCount(), false) {}

// A wave counts squares taken off the queue, not squares painted. It can therefore return nothing
// while the fill goes on, so callers should go by Done, not by an empty result.
std::vector<BoardModel::Cell> BucketFill::NextWave() {
    std::vector<BoardModel::Cell> painted;
    for (int taken = 0; taken < SquaresPerWave && !queue_.empty(); ++taken) {
        const BoardModel::Cell cell = queue_.front();
        queue_.pop_front();
        // Stops the spread at the region's border; the square has still used up one of the wave's
        // places.
        if (board_->ColorId(cell) != colorId_) continue;
        if (board_->Paint(cell)) painted.push_back(cell);
        // The start is not marked, so a neighbour may queue it once more; it then passes without effect.
        for (BoardModel::Cell neighbour : board_->Neighbours(cell)) {
            if (visited_[neighbour]) continue;
            // Marked when queued rather than when taken, so two squares sharing a neighbour do not
            // both queue it.
            visited_[neighbour] = true;
            queue_.push_back(neighbour);
        }
    }
    return painted;
}
