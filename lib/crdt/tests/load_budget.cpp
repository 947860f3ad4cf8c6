#include "lib/crdt/tests/load_budget.hpp"

#include <sys/resource.h>

namespace orvella::crdt::testing {

std::size_t peak_resident_mib() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<std::size_t>(usage.ru_maxrss) / 1024;  // kilobytes on Linux
}

}  // namespace orvella::crdt::testing
