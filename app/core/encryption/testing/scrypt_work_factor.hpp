// Test seam: protecting an identity runs scrypt at a work factor that costs 256 MiB and about a
// second. Tests that protect identities lower it for their own duration.
#pragma once

#include <cstdint>

namespace orvella::encryption::testing {

// While alive, new passphrase stanzas are written with `work_factor`; the previous factor comes
// back when it ends. Opening is unaffected.
class ScopedScryptWorkFactor {
  public:
    explicit ScopedScryptWorkFactor(std::uint32_t work_factor);
    ScopedScryptWorkFactor(const ScopedScryptWorkFactor&) = delete;
    ScopedScryptWorkFactor& operator=(const ScopedScryptWorkFactor&) = delete;
    ~ScopedScryptWorkFactor();

  private:
    std::uint32_t previous_;
};

}  // namespace orvella::encryption::testing
