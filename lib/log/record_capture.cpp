/*
 * Keeps log records in a list guarded by a mutex and hands them out as copies. A capture registers
 * itself with the process-wide registry for as long as it lives; one built with directives also
 * swaps in its own filter and holds the previous one until it ends.
 */
#include "lib/log/record_capture.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <ostream>
#include <utility>

#include "lib/log/registry.hpp"

namespace orvella::log {

void PrintTo(const Field& field, std::ostream* out) {
    *out << fmt::format("{{\"{}\", \"{}\"}}", field.name, field.value);
}

}  // namespace orvella::log

namespace orvella::log::testing {

void PrintTo(const CapturedRecord& record, std::ostream* out) {
    *out << fmt::format("{} {} \"{}\" {{", level_name(record.level), record.target, record.message);
    for (const auto& field : record.fields) {
        *out << ' ';
        // Found through the namespace of Field, since the PrintTo of this namespace hides the
        // outer one from ordinary lookup.
        PrintTo(field, out);
    }
    *out << " }";
}

RecordCapture::RecordCapture() {
    detail::Registry::instance().add_capture(*this);
}

RecordCapture::RecordCapture(std::string_view directives)
    : previous_filter_(detail::Registry::instance().replace_filter(Filter::parse(directives))) {
    // The initialiser above has already run, so the new filter is in force before the capture is
    // added.
    detail::Registry::instance().add_capture(*this);
}

RecordCapture::~RecordCapture() {
    detail::Registry::instance().remove_capture(*this);
    // Empty when built without directives, which leaves the filter alone. Captures with directives
    // must end in reverse order of creation, or an older filter is put back too early.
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

std::vector<std::string> RecordCapture::messages(Level level) const {
    std::vector<std::string> texts;
    // Takes no lock here, because records(level) locks the same non-recursive mutex. It returns a
    // copy, so moving the messages out leaves the stored records intact.
    for (auto& record : records(level)) {
        texts.push_back(std::move(record.message));
    }
    return texts;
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
