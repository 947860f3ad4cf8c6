// Streaming hash over the words and bytes the hash walker feeds it, seeded once per process.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace orvella::wire::detail {

class HashState {
  public:
    HashState();

    void feed(std::uint64_t word);
    void feed_bytes(std::span<const std::uint8_t> bytes);
    std::uint64_t finish() const;

  private:
    std::uint64_t state_;
};

}  // namespace orvella::wire::detail
