// Whether the test runs under a sanitizer. Its allocator keeps guard zones beside each
// allocation and holds freed memory back, and its checks slow every step several times over, so
// a bound on resident memory or on latency measures the sanitizer there, not the code: tests
// keep such bounds for the builds without one, and check everything else in all of them.
#pragma once

namespace orvella::testing::support {

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
inline constexpr bool sanitized_build = true;
#else
inline constexpr bool sanitized_build = false;
#endif

}  // namespace orvella::testing::support
