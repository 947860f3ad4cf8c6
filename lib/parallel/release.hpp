// Values whose destruction takes long (a whole workspace of records, the projections built on
// it) are released on a thread of their own, so that the thread that replaced them goes on at
// once. One long-lived thread releases them in the order they were handed over.
#pragma once

#include <memory>

namespace orvella::parallel {

// Drops the caller's reference on the release thread: the value is destroyed there when that
// was the last one. Where no thread can be started, it is dropped at once on the caller's.
void release_in_background(std::shared_ptr<const void> value);

// Returns once every value handed over before the call has been released.
void wait_for_releases();

}  // namespace orvella::parallel
