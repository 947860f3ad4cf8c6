/*
 * Rebuilds a locale's packed table from the three pieces it is stored as: the numbers in entries,
 * the joined texts, and the keys shared by the module. write_packed makes one pass, in which
 * EntryReader decodes an index and a text length, and PackedWriter appends the lengths, the key
 * and the text to a buffer of fixed size. Stored data that does not fit together ends in a panic,
 * so a return means the buffer was filled exactly.
 */
#include "app/core/strings/catalog/pack.hpp"

#include <charconv>
#include <cstddef>
#include <cstring>
#include <string_view>

#include "app/core/shared/logging/panic.hpp"

namespace orvella::strings::catalog {

namespace {

[[noreturn]] void defective_stored_table(std::string_view what) {
    shared::panic(std::string("defective stored catalog table: ") + std::string(what));
}

class EntryReader {
  public:
    explicit EntryReader(std::string_view entries) : entries_(entries) {}

    std::size_t number() {
        std::size_t value = 0;
        for (unsigned shift = 0;; shift += 7) {
            // Checked before the read. Shifts 0 to 28 allow five bytes a number; a sixth is
            // refused. The bytes C8 01 give 0x48 + (1 << 7) = 200.
            if (at_ >= entries_.size() || shift > 28) {
                defective_stored_table("an entry runs past the end");
            }
            const auto byte = static_cast<unsigned char>(entries_[at_++]);
            value |= static_cast<std::size_t>(byte & 0x7FU) << shift;
            if ((byte & 0x80U) == 0) {
                return value;
            }
        }
    }

    bool done() const { return at_ == entries_.size(); }

  private:
    std::string_view entries_;
    std::size_t at_ = 0;
};

class PackedWriter {
  public:
    PackedWriter(char* out, std::size_t size) : at_(out), end_(out + size) {}

    void number(std::size_t value, char end) {
        const auto [after, error] = std::to_chars(at_, end_, value);
        // to_chars adds no terminator, so reaching end_ leaves no room for the separator written
        // next.
        if (error != std::errc{} || after == end_) {
            defective_stored_table("the packed form is longer than its size");
        }
        *after = end;
        at_ = after + 1;
    }

    void bytes(std::string_view text) {
        if (text.size() > static_cast<std::size_t>(end_ - at_)) {
            defective_stored_table("the packed form is longer than its size");
        }
        std::memcpy(at_, text.data(), text.size());
        at_ += text.size();
    }

    bool full() const { return at_ == end_; }

  private:
    char* at_;
    char* end_;
};

}  // namespace

void write_packed(const ModuleSource& module, const KeyedLocale& locale, char* out) {
    PackedWriter packed(out, locale.packed_size);
    packed.number(locale.count, ';');
    EntryReader entries(locale.entries);
    std::size_t text_at = 0;
    for (std::uint32_t entry = 0; entry < locale.count; ++entry) {
        const std::size_t index = entries.number();
        const std::size_t text_length = entries.number();
        // The index is checked first because the second half of the condition already reads
        // key_ends with it.
        if (index >= module.key_ends.size() || module.key_ends[index] > module.keys.size()) {
            defective_stored_table("a key index runs past the keys");
        }
        const std::size_t key_start = index == 0 ? 0 : module.key_ends[index - 1];
        // text_at never passes texts.size(), so the subtraction cannot wrap. Key ends that
        // decrease are refused here, before the key's length is computed by subtraction.
        if (text_length > locale.texts.size() - text_at || key_start > module.key_ends[index]) {
            defective_stored_table("a text runs past the end");
        }
        const std::string_view key =
            module.keys.substr(key_start, module.key_ends[index] - key_start);
        packed.number(key.size(), ',');
        packed.number(text_length, ';');
        packed.bytes(key);
        packed.bytes(locale.texts.substr(text_at, text_length));
        text_at += text_length;
    }
    // The loop stops by count alone, so leftover entry bytes, leftover texts or an unfilled buffer
    // show up only here.
    if (!entries.done() || text_at != locale.texts.size() || !packed.full()) {
        defective_stored_table("the entries do not fill the packed form");
    }
}

std::string packed_table(const ModuleSource& module, const KeyedLocale& locale) {
    std::string packed(locale.packed_size, '\0');
    write_packed(module, locale, packed.data());
    return packed;
}

}  // namespace orvella::strings::catalog
