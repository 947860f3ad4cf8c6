/*
 * Parses a packed table from front to back into a Table. PackedReader keeps one position that
 * number and bytes both advance, so the calls must follow the order of the data. The resulting
 * keys and texts are views, so the packed bytes must outlive the table.
 */
#include "app/core/strings/catalog/unpack.hpp"

#include <cstddef>
#include <string>

#include "app/core/shared/logging/panic.hpp"

namespace orvella::strings::catalog {

namespace {

class PackedReader {
  public:
    explicit PackedReader(std::string_view packed) : packed_(packed) {}

    // Decimal digits up to `end`; the digits themselves are trusted.
    std::size_t number(char end) {
        // "12," goes from 1 to 1 * 10 + 2 = 12 and leaves the position after the comma.
        std::size_t value = 0;
        for (;; ++at_) {
            if (at_ >= packed_.size()) {
                defect("a number runs past the end");
            }
            const char digit = packed_[at_];
            if (digit == end) {
                ++at_;
                return value;
            }
            value = value * 10 + static_cast<std::size_t>(digit - '0');
        }
    }

    std::string_view bytes(std::size_t length) {
        // at_ never passes the size, so the subtraction cannot wrap, while at_ + length could for
        // a huge length.
        if (length > packed_.size() - at_) {
            defect("a length runs past the end");
        }
        const std::string_view taken = packed_.substr(at_, length);
        at_ += length;
        if (!ends_on_character_boundary()) {
            defect("a key or text ends inside a UTF-8 character");
        }
        return taken;
    }

  private:
    static bool continuation(char byte) {
        return (static_cast<unsigned char>(byte) & 0xC0U) == 0x80U;
    }

    // At the end of the data the last character must be whole; elsewhere the next byte must
    // start one.
    bool ends_on_character_boundary() const {
        // After a key, the next byte is the first of its text, so a key length that is off by part
        // of a character is noticed here.
        if (at_ < packed_.size()) {
            return !continuation(packed_[at_]);
        }
        // The count and its ";" are read before any bytes, so at_ is at least 1. The loop then
        // steps back over at most three continuation bytes.
        std::size_t lead = at_ - 1;
        while (lead > 0 && at_ - lead < 4 && continuation(packed_[lead])) {
            --lead;
        }
        const auto byte = static_cast<unsigned char>(packed_[lead]);
        // A continuation byte found as lead gets length 0, which never matches. For a final C3 A9
        // the distance and length are both 2; a lone C3 has distance 1 and fails.
        const std::size_t length = byte < 0x80U   ? 1
                                   : byte < 0xC0U ? 0
                                   : byte < 0xE0U ? 2
                                   : byte < 0xF0U ? 3
                                                  : 4;
        return at_ - lead == length;
    }

    [[noreturn]] static void defect(std::string_view what) {
        shared::panic(std::string("defective packed catalog table: ") + std::string(what));
    }

    std::string_view packed_;
    std::size_t at_ = 0;
};

}  // namespace

Table unpack_translations(std::string_view packed) {
    PackedReader reader(packed);
    const std::size_t count = reader.number(';');
    // A count larger than the data could hold must not size the table.
    Table table(count < packed.size() ? count : packed.size());
    for (std::size_t entry = 0; entry < count; ++entry) {
        const std::size_t key_length = reader.number(',');
        const std::size_t text_length = reader.number(';');
        // The key is taken in a statement of its own because the order in which call arguments are
        // evaluated is not fixed, and the text must be read second.
        const std::string_view key = reader.bytes(key_length);
        table.insert(key, reader.bytes(text_length));
    }
    return table;
}

}  // namespace orvella::strings::catalog
