// A level image as the board reads it: the header check, the decode, the board model and its walk
// column by column, and bucket fills from squares across the board.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "FuzzFolder.h"
#include "game/board/BoardModel.h"
#include "game/board/LevelImage.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string error;
    auto texture = LevelImage::Decode(std::span<const uint8_t>(data, size), "fuzz", error);
    if (!texture) {
        if (error.empty()) Finding("a refused image gave no reason");
        return 0;
    }
    if (texture->Width() > LevelImage::MaxSide || texture->Height() > LevelImage::MaxSide)
        Finding("an image over the size limit was taken");
    const engine::Texture& image = *texture;
    BoardModel board = BoardModel::FromPixels(image.Width(), image.Height(),
                                              [&image](int x, int y) { return image.GetPixel(x, y); });
    if (board.Colors().size() > static_cast<size_t>(LevelImage::MaxColors)) Finding("more colours than numbers");
    // The build walks the squares column by column, left to right.
    for (BoardModel::Cell cell = 1; cell < board.CellCount(); ++cell)
        if (board.Column(cell) < board.Column(cell - 1)) Finding("the walk goes back a column");
    // Fill from a few squares until the board is painted or the fills run out.
    for (BoardModel::Cell start = 0; start < board.CellCount(); start += 1 + static_cast<BoardModel::Cell>(board.CellCount() / 7)) {
        BucketFill fill(board, start);
        while (!fill.Done()) fill.NextWave();
    }
    int rests = 0;
    for (int rest : board.Rests()) rests += rest;
    if (rests != board.RestSum()) Finding("the rests per colour do not add up");
    return 0;
}
