// For the fuzz harnesses of stored records: a record read from outside bytes must write back to
// bytes that read as the same record. What does not read is fine; a mismatch aborts.
#pragma once

#include <cstdlib>
#include <utility>

namespace orvella::fuzz {

template <class Record, class Payload>
void read_back(Payload payload) {
    const auto record = Record::from_payload(std::move(payload));
    if (!record) {
        return;
    }
    auto written = record->to_payload();
    if (!written || Record::from_payload(std::move(*written)) != record) {
        std::abort();
    }
}

}  // namespace orvella::fuzz
