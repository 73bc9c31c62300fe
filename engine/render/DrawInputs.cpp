/*
 * The slower paths of the comparison: storing bytes after a difference, and inserting new ones.
 */
#include "engine/render/DrawInputs.h"

namespace engine {

void DrawInputs::Store(const void* data, size_t size) {
    changed_ = true;
    if (bytes_.size() < at_ + size) bytes_.resize(at_ + size);
    if (size) std::memcpy(&bytes_[at_], data, size);
    at_ += size;
}

void DrawInputs::Insert(const DrawInputs& added) {
    const size_t size = added.at_;
    if (changed_) {
        Store(added.bytes_.data(), size);
        return;
    }
    // The old bytes behind this place move back, so the inputs added next still line up with them.
    bytes_.insert(bytes_.begin() + static_cast<ptrdiff_t>(at_), added.bytes_.begin(),
                  added.bytes_.begin() + static_cast<ptrdiff_t>(size));
    at_ += size;
}

}  // namespace engine
