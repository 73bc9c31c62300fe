#include "engine/render/DrawInputs.h"

namespace engine {

void DrawInputs::Store(const void* data, size_t size) {
    changed_ = true;
    if (bytes_.size() < at_ + size) bytes_.resize(at_ + size);
    if (size) std::memcpy(&bytes_[at_], data, size);
    at_ += size;
}

}  // namespace engine
