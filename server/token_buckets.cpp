/*
 * Keeps credit in seconds of refill and settles a bucket only when its key is asked about, so no
 * timer is needed; `take` itself never refuses.
 */
#include "server/token_buckets.hpp"

#include <algorithm>

namespace orvella::devserver {

TokenBuckets::Bucket& TokenBuckets::settled(const std::string& key, std::int64_t now) {
    const auto full = capacity_ * refill_;
    if (buckets_.size() >= forget_at_) {
        // A full bucket says no more than a new one would, so forgetting it changes no answer.
        std::erase_if(buckets_, [&](const auto& entry) {
            return entry.second.credit + (now - entry.second.at) >= full;
        });
        forget_at_ = std::max(most_keys, 2 * buckets_.size());
    }
    auto [found, added] = buckets_.try_emplace(key, Bucket{full, now});
    auto& bucket = found->second;
    bucket.credit = std::min(full, bucket.credit + std::max<std::int64_t>(0, now - bucket.at));
    bucket.at = now;
    return bucket;
}

std::uint64_t TokenBuckets::wait(const std::string& key, std::int64_t now) {
    const auto& bucket = settled(key, now);
    // With a capacity of 2 and a refill of 30, two takes bring 60 down to 0: the wait is 30, and
    // 12 seconds later 18.
    return static_cast<std::uint64_t>(std::max<std::int64_t>(0, refill_ - bucket.credit));
}

void TokenBuckets::take(const std::string& key, std::int64_t now) {
    settled(key, now).credit -= refill_;
}

}  // namespace orvella::devserver
