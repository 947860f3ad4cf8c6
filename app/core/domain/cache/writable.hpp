// The cache's projections are handed out as immutable snapshots, yet a change followed in place
// may update one the cache alone holds.
#pragma once

#include <memory>

namespace orvella::domain::cache {

// The cache's own value, copied first when a snapshot of it is held elsewhere.
template <class T>
T& writable(std::shared_ptr<T>& slot) {
    if (slot.use_count() > 1) {
        slot = std::make_shared<T>(*slot);
    }
    return *slot;
}

}  // namespace orvella::domain::cache
