// Token buckets, one per key (a peer, an address): each holds up to `capacity` tokens and gains
// one per `refill`; an action that finds its bucket empty waits. Used under the server's lock.
#pragma once

#include <chrono>
#include <cstdint>
#include <map>
#include <string>

namespace orvella::devserver {

class TokenBuckets {
  public:
    TokenBuckets(std::uint32_t capacity, std::chrono::seconds refill)
        : capacity_(capacity), refill_(refill.count()) {}

    // The whole seconds until the key's bucket holds a token at `now`; 0 when it holds one.
    std::uint64_t wait(const std::string& key, std::int64_t now);
    // Takes a token from the key's bucket (which may then owe one).
    void take(const std::string& key, std::int64_t now);

  private:
    struct Bucket {
        // Tokens, counted in seconds of refill: `capacity_ * refill_` when full.
        std::int64_t credit;
        std::int64_t at;
    };
    Bucket& settled(const std::string& key, std::int64_t now);

    // Full buckets are forgotten once this many keys are kept, and again each time the keys left
    // after that have doubled: a look at every key per request would slow every request once
    // many buckets are in use.
    static constexpr std::size_t most_keys = 10'000;

    const std::int64_t capacity_;
    const std::int64_t refill_;
    std::map<std::string, Bucket> buckets_;
    std::size_t forget_at_ = most_keys;
};

// The limits on e-mail codes that hold across addresses and flows.
struct CodeLimits {
    // Wrong codes, per peer.
    TokenBuckets wrong_codes;
    // Codes sent, per address and purpose.
    TokenBuckets codes_sent;
};

}  // namespace orvella::devserver
