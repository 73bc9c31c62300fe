// The one place the stb image implementations are compiled, for every platform alike.
#include <cstdint>
#include <cstdlib>

#include "engine/resources/StbAllocation.h"

namespace engine::stb {

namespace {
// Per thread, so a cap does not limit decodes running on other threads. SIZE_MAX means no cap.
thread_local size_t capacity = SIZE_MAX;
thread_local bool refused = false;

bool Allowed(size_t size) {
    if (size <= capacity) return true;
    refused = true;
    return false;
}
}  // namespace

void* Allocate(size_t size) { return Allowed(size) ? std::malloc(size) : nullptr; }
// On refusal the old block stays valid and still belongs to the caller, as when realloc itself
// fails.
void* Reallocate(void* block, size_t size) { return Allowed(size) ? std::realloc(block, size) : nullptr; }
void Free(void* block) { std::free(block); }

// The former state is kept in the object, so caps can nest if they end in reverse order.
BlockCap::BlockCap(size_t most) : previous_(capacity), previousRefused_(refused) {
    capacity = most;
    refused = false;
}

BlockCap::~BlockCap() {
    capacity = previous_;
    refused = previousRefused_;
}

bool BlockCap::Refused() const { return refused; }

}  // namespace engine::stb

// These must be defined before the implementation is included below.
#define STBI_MALLOC(size) engine::stb::Allocate(size)
#define STBI_REALLOC(block, size) engine::stb::Reallocate(block, size)
#define STBI_FREE(block) engine::stb::Free(block)
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#define STBI_FAILURE_USERMSG
#define STB_IMAGE_WRITE_IMPLEMENTATION

#include <stb_image.h>
#include <stb_image_write.h>
