// A large change's operations read again a window at a time, and the pages of its bytes that
// the windows have read given back.
#include <algorithm>
#include <functional>
#include <memory>
#include <span>
#include <string_view>

#include "lib/crdt/src/byte_io.hpp"
#include "lib/crdt/src/change.hpp"
#include "lib/crdt/src/large_blocks.hpp"
#include "lib/crdt/src/operation_reader.hpp"

namespace orvella::crdt::detail {

bool operations_read_in_windows(const Change& change) noexcept {
    return change.decoded && !change.has_operations() && !change.strings().empty() &&
           !change.bytes().empty();
}

class OperationWindows::Reader {
  public:
    explicit Reader(const Change& change) : Reader(change, ByteReader(change.bytes())) {}

    void read(ChangeOp& op, std::uint64_t counter, LargeVector<ChangeRef>& preds) {
        static_cast<void>(operations_.read(op, counter, preds));
    }

    std::size_t fresh_string() const noexcept { return operations_.fresh_string(); }
    std::size_t operations_start() const noexcept { return operations_start_; }
    std::size_t read_to() const noexcept { return size_ - operations_.remaining(); }

  private:
    // `in` is at the change's start; passed over to its operations' count.
    Reader(const Change& change, ByteReader in)
        : size_(in.remaining()),
          operations_start_(skip_through_strings(in) ? size_ - in.remaining() : size_),
          operations_(at_operations(in, change.start_counter), change.actors.size(),
                      change.strings().size()) {}

    static ByteReader at_operations(ByteReader in, std::uint64_t start_counter) {
        std::uint64_t ops = 0;
        static_cast<void>(read_operation_count(in, start_counter, ops));
        return in;
    }

    std::size_t size_;
    std::size_t operations_start_;
    OperationReader operations_;
};

OperationWindows::OperationWindows(const Change& change)
    : change_(change),
      reader_(std::make_unique<Reader>(change)),
      next_counter_(change.start_counter),
      end_counter_(change.end_counter()) {
    ops_.reserve(operation_window);
}

OperationWindows::~OperationWindows() = default;

bool OperationWindows::next() {
    ops_.clear();
    preds_.clear();
    first_counter_ = next_counter_;
    const auto count = static_cast<std::size_t>(
        std::min<std::uint64_t>(operation_window, end_counter_ - next_counter_));
    ops_.resize(count);
    for (ChangeOp& op : ops_) {
        reader_->read(op, next_counter_++, preds_);
    }
    return count > 0;
}

void OperationWindows::give_back_read() {
    if (!change_.read_once) {
        return;
    }
    // The change is a load's, read by this apply alone.
    auto* const bytes = const_cast<std::uint8_t*>(change_.bytes().data());
    const std::size_t size = change_.bytes().size();
    const auto& strings = change_.strings();
    const std::less_equal<const char*> not_after;
    const auto* const first = reinterpret_cast<const char*>(bytes);
    const auto in_bytes = [&](std::string_view text) {
        return !text.empty() && not_after(first, text.data()) &&
               not_after(text.data() + text.size(), first + size);
    };
    // Strings are listed in order of first use, and those used again were copied out: every
    // string before the first one not used yet that views the bytes is done with.
    live_string_ = std::max(live_string_, reader_->fresh_string());
    while (live_string_ < strings.size() && !in_bytes(strings[live_string_])) {
        ++live_string_;
    }
    if (live_string_ == strings.size()) {
        give_back_pages(std::span(bytes, reader_->read_to()));
        return;
    }
    const std::string_view live = strings[live_string_];
    const auto entry = static_cast<std::size_t>(live.data() - first) - varint_size(live.size() + 1);
    give_back_pages(std::span(bytes, entry));
    give_back_pages(std::span(bytes + reader_->operations_start(),
                              reader_->read_to() - reader_->operations_start()));
}

}  // namespace orvella::crdt::detail
