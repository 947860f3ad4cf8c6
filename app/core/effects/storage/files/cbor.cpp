/*
 * Writes and reads the CBOR items that stored records are made of. The writer appends to one
 * growing buffer, each item starting with a head that packs its type and its length or value. The
 * reader walks its input with a single offset that only moves forward: public calls read a head,
 * check its type, then consume the contents, while maps and arrays hand control to a callback that
 * must consume its own element. Failures leave as a DecodeError, so a caller gets no partial
 * value.
 */
#include "app/core/effects/storage/files/cbor.hpp"

#include <algorithm>

#include "lib/wire/detail/utf8.hpp"

namespace orvella::effects::storage::files::cbor {

namespace {

// Deeper than any record; bounds the recursion of skipping hostile input.
constexpr int maximum_depth = 32;
constexpr std::uint8_t indefinite = 31;
// The break is major type 7 with the indefinite marker: 7 << 5 is 0xE0, and 0xE0 | 31 is 0xFF.
constexpr std::uint8_t break_byte = 0xFF;

}  // namespace

// Packs the major type into the top three bits and picks the shortest form for the value. With
// major 0, 23 becomes the single byte 0x17, 24 becomes 0x18 0x18, and 500 becomes 0x19 0x01 0xF4.
void Writer::head(std::uint8_t major, std::uint64_t value) {
    const auto first = static_cast<std::uint8_t>(major << 5);
    if (value < 24) {
        out_.push_back(static_cast<std::uint8_t>(first | value));
        return;
    }
    int size = 8;
    std::uint8_t info = 27;
    if (value <= 0xFF) {
        size = 1;
        info = 24;
    } else if (value <= 0xFFFF) {
        size = 2;
        info = 25;
    } else if (value <= 0xFFFFFFFF) {
        size = 4;
        info = 26;
    }
    out_.push_back(static_cast<std::uint8_t>(first | info));
    // Most significant byte first, as CBOR requires: for size 2 the shifts are 8, then 0.
    for (int shift = (size - 1) * 8; shift >= 0; shift -= 8) {
        out_.push_back(static_cast<std::uint8_t>(value >> shift));
    }
}

void Writer::bytes(std::span<const std::uint8_t> value) {
    head(2, value.size());
    append(value.data(), value.size());
}

void Writer::text(std::string_view value) {
    head(3, value.size());
    append(value.data(), value.size());
}

// A large string (an encrypted snapshot of megabytes) is followed by a few small fields; growing
// the output only to fit it would copy it again into a doubled buffer at the next one.
void Writer::append(const void* data, std::size_t size) {
    constexpr std::size_t room_after = 256;
    if (out_.capacity() - out_.size() < size) {
        // Taking the larger of the two keeps growth geometric for small appends. With capacity 64,
        // 10 bytes used and 1000 to add, it reserves max(128, 1266) = 1266.
        out_.reserve(std::max(2 * out_.capacity(), out_.size() + size + room_after));
    }
    const auto* first = static_cast<const std::uint8_t*>(data);
    out_.insert(out_.end(), first, first + size);
}

void Reader::fail(const std::string& what) const {
    throw DecodeError(what + " at offset " + std::to_string(offset_));
}

// Carries no offset, unlike the reader's failures, because an absent field has no position in the
// input.
void missing(std::string_view label) {
    throw DecodeError("missing value: " + std::string(label));
}

std::uint8_t Reader::next_byte() {
    if (offset_ >= input_.size()) {
        fail("unexpected end of input");
    }
    return input_[offset_++];
}

// Splits the first byte into type and info, then gathers the argument. Info 25 means 1 << 1 = 2
// more bytes, so 0x01 0xF4 gives 500. Longer forms than needed are accepted too. An indefinite
// head comes back with argument 0, so callers must test info before they trust the argument.
Reader::Head Reader::read_head() {
    const std::uint8_t first = next_byte();
    Head head{static_cast<std::uint8_t>(first >> 5), static_cast<std::uint8_t>(first & 0x1F), 0};
    if (head.info < 24) {
        head.argument = head.info;
    } else if (head.info <= 27) {
        const int size = 1 << (head.info - 24);
        for (int i = 0; i < size; ++i) {
            head.argument = (head.argument << 8) | next_byte();
        }
    } else if (head.info != indefinite) {
        fail("invalid additional information " + std::to_string(head.info));
    }
    return head;
}

std::uint64_t Reader::unsigned_integer(std::uint64_t maximum) {
    const Head head = read_head();
    if (head.major != 0 || head.info == indefinite) {
        fail("unexpected type, expected an unsigned integer");
    }
    if (head.argument > maximum) {
        fail("integer " + std::to_string(head.argument) + " does not fit its field");
    }
    return head.argument;
}

std::span<const std::uint8_t> Reader::bytes() {
    const Head head = read_head();
    if (head.major != 2 || head.info == indefinite) {
        fail("unexpected type, expected a definite-length byte string");
    }
    // The offset never passes the input's end, so this subtraction cannot wrap, whereas adding a
    // huge argument to the offset could.
    if (head.argument > input_.size() - offset_) {
        fail("unexpected end of input");
    }
    const auto value = input_.subspan(offset_, static_cast<std::size_t>(head.argument));
    offset_ += value.size();
    return value;
}

std::span<const std::uint8_t> Reader::fixed_bytes(std::size_t size) {
    const auto value = bytes();
    if (value.size() != size) {
        fail("byte slice length does not match expected array length");
    }
    return value;
}

std::string Reader::text() {
    const Head head = read_head();
    if (head.major != 3 || head.info == indefinite) {
        fail("unexpected type, expected a definite-length text string");
    }
    if (head.argument > input_.size() - offset_) {
        fail("unexpected end of input");
    }
    const auto bytes = input_.subspan(offset_, static_cast<std::size_t>(head.argument));
    // A text string is UTF-8 by definition; anything else would reach the views as text.
    if (!wire::detail::is_valid_utf8(bytes)) {
        fail("text string is not valid UTF-8");
    }
    std::string value(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    // Advanced only after the check, so a UTF-8 failure reports where the string's contents begin.
    offset_ += value.size();
    return value;
}

void Reader::each(const Head& head, const std::function<void()>& element) {
    if (head.info != indefinite) {
        // Each element takes at least one byte, so the count cannot outrun the input unchecked.
        for (std::uint64_t i = 0; i < head.argument; ++i) {
            element();
        }
        return;
    }
    while (true) {
        // Peeks without consuming, since any other byte is the head of the next element. For a map
        // this is tested only between pairs, so a break in place of a value is not taken as the
        // end.
        if (offset_ < input_.size() && input_[offset_] == break_byte) {
            ++offset_;
            return;
        }
        if (offset_ >= input_.size()) {
            fail("unexpected end of input");
        }
        element();
    }
}

// Keys are passed on as they come, with no check for order or duplicates; a callback that cares
// must do that itself.
void Reader::map(const std::function<void(std::int64_t key)>& entry) {
    const Head head = read_head();
    if (head.major != 5) {
        fail("unexpected type, expected a map");
    }
    each(head, [&] {
        const Head key = read_head();
        if ((key.major != 0 && key.major != 1) || key.info == indefinite) {
            fail("unexpected type, expected an integer key");
        }
        if (key.major == 1 || key.argument > static_cast<std::uint64_t>(INT64_MAX)) {
            // Negative and huge keys are never ours: step over their values.
            skip();
            return;
        }
        entry(static_cast<std::int64_t>(key.argument));
    });
}

void Reader::array(const std::function<void()>& item) {
    const Head head = read_head();
    if (head.major != 4) {
        fail("unexpected type, expected an array");
    }
    each(head, item);
}

void Reader::skip() {
    skip_item(0);
}

// Depth starts at 0 and grows by one per array, map or tag entered; depth 32 is still read and 33
// fails, which keeps the call stack bounded.
void Reader::skip_item(int depth) {
    if (depth > maximum_depth) {
        fail("nesting too deep");
    }
    const Head head = read_head();
    switch (head.major) {
        case 0:
        case 1:
            if (head.info == indefinite) {
                fail("invalid indefinite integer");
            }
            return;
        case 2:
        case 3:
            if (head.info == indefinite) {
                each(head, [&] {
                    const Head chunk = read_head();
                    // Chunks must be definite strings of the outer type. Chunked strings are
                    // accepted only while skipping; bytes() and text() refuse them.
                    if (chunk.major != head.major || chunk.info == indefinite ||
                        chunk.argument > input_.size() - offset_) {
                        fail("invalid string chunk");
                    }
                    offset_ += static_cast<std::size_t>(chunk.argument);
                });
                return;
            }
            if (head.argument > input_.size() - offset_) {
                fail("unexpected end of input");
            }
            offset_ += static_cast<std::size_t>(head.argument);
            return;
        case 4:
            each(head, [&] { skip_item(depth + 1); });
            return;
        case 5:
            // One element of a map is a key and its value, so two items are stepped over. Here the
            // key may be of any type, unlike in map().
            each(head, [&] {
                skip_item(depth + 1);
                skip_item(depth + 1);
            });
            return;
        case 6:
            skip_item(depth + 1);
            return;
        default:
            // Simple values and floats are complete once the head is read, since its argument
            // holds their bytes. A break that reaches this point stands where an item was
            // expected.
            if (head.info == indefinite) {
                fail("unexpected break");
            }
            return;
    }
}

}  // namespace orvella::effects::storage::files::cbor
