#include "lib/wire/segments.hpp"

namespace orvella::wire {

void Segments::refer(Segment kept) {
    end_fresh_run();
    segments_.push_back(kept);
}

void Segments::seal() {
    end_fresh_run();
    // The fresh bytes moved as they grew; each fresh segment's length stands, its place is set now.
    std::size_t offset = 0;
    for (auto& segment : segments_) {
        if (segment.serial == 0) {
            segment.bytes = {fresh_.data() + offset, segment.bytes.size()};
            offset += segment.bytes.size();
        }
    }
}

void Segments::end_fresh_run() {
    if (fresh_.size() > fresh_run_start_) {
        segments_.push_back(
            {{fresh_.data() + fresh_run_start_, fresh_.size() - fresh_run_start_}, 0});
        fresh_run_start_ = fresh_.size();
    }
}

}  // namespace orvella::wire
