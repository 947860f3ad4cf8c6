#include "lib/log/record_capture.hpp"

#include <algorithm>
#include <utility>

#include "lib/log/registry.hpp"

namespace orvella::log::testing {

RecordCapture::RecordCapture() {
    detail::Registry::instance().add_capture(*this);
}

RecordCapture::RecordCapture(std::string_view directives)
    : previous_filter_(detail::Registry::instance().replace_filter(Filter::parse(directives))) {
    detail::Registry::instance().add_capture(*this);
}

RecordCapture::~RecordCapture() {
    detail::Registry::instance().remove_capture(*this);
    if (previous_filter_) {
        detail::Registry::instance().replace_filter(std::move(*previous_filter_));
    }
}

std::vector<CapturedRecord> RecordCapture::records() const {
    const std::lock_guard lock(mutex_);
    return records_;
}

std::vector<CapturedRecord> RecordCapture::records(Level level) const {
    const std::lock_guard lock(mutex_);
    std::vector<CapturedRecord> matching;
    std::copy_if(records_.begin(), records_.end(), std::back_inserter(matching),
                 [level](const CapturedRecord& record) { return record.level == level; });
    return matching;
}

void RecordCapture::clear() {
    const std::lock_guard lock(mutex_);
    records_.clear();
}

void RecordCapture::keep(CapturedRecord record) {
    const std::lock_guard lock(mutex_);
    records_.push_back(std::move(record));
}

}  // namespace orvella::log::testing
