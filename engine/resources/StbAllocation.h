#pragma once
// The image decoder's memory, with a cap per block on the calling thread while asked for: the
// decoder trusts what a file says it needs, so a decode of outside data may be given no more than
// the image's size can use.
#include <cstddef>

namespace engine::stb {

void* Allocate(size_t size);
void* Reallocate(void* block, size_t size);
void Free(void* block);

/// While it lives, the decoder on this thread gets no block larger than `most` bytes.
class BlockCap {
public:
    explicit BlockCap(size_t most);
    ~BlockCap();
    BlockCap(const BlockCap&) = delete;
    BlockCap& operator=(const BlockCap&) = delete;

    /// Whether the decoder asked for a larger block since the cap was set (and got none).
    bool Refused() const;

private:
    size_t previous_;
    bool previousRefused_;
};

}  // namespace engine::stb
