// Values whose destruction takes long (a whole workspace of records, the projections built on
// it) are released on a thread of their own, so that the thread that replaced them goes on at
// once. One long-lived thread releases them in the order they were handed over.
#pragma once

#include <cstddef>
#include <memory>

namespace orvella::parallel {

// Drops the caller's reference on the release thread: the value is destroyed there when that
// was the last one. Where no thread can be started, it is dropped at once on the caller's.
void release_in_background(std::shared_ptr<const void> value);

// Returns once every value handed over before the call has been released.
void wait_for_releases();

// How many values handed over are not released yet: those queued and the one being destroyed.
std::size_t pending_releases();

// The values one owner handed over, so that the owner can wait for its own before it ends
// without waiting for what others hand over after it.
class ReleaseGroup {
  public:
    ReleaseGroup();

    // Returns once every value handed over in this group has been released, including values
    // their destructors handed over in turn.
    void wait() const;

    struct Count;

  private:
    friend class ReleaseScope;
    std::shared_ptr<Count> count_;
};

// While it lives, hand-overs on this thread count in the group; the previous group returns
// after it.
class ReleaseScope {
  public:
    explicit ReleaseScope(const ReleaseGroup& group);
    ReleaseScope(const ReleaseScope&) = delete;
    ReleaseScope& operator=(const ReleaseScope&) = delete;
    ~ReleaseScope();

  private:
    const std::shared_ptr<ReleaseGroup::Count>* previous_;
};

}  // namespace orvella::parallel
