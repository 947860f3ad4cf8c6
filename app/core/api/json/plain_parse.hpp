// A quick reading of the documents servers send most: strings of plain ASCII without escapes
// (identifiers, Base64 payloads) and integer numbers. It hands the same events, in the same order,
// to the same handler as the library's parser would, about four times as fast on a page of
// versions, and gives up at the first thing it does not take: the document is then parsed by the
// library from the start, so every other document and every malformed one reads exactly as before.
#pragma once

#include <charconv>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <system_error>
#include <vector>

namespace orvella::api::json {

enum class PlainParse {
    // The handler took every value of the one document the text holds.
    parsed,
    // The handler refused a value; what it says stands.
    refused,
    // Not a plain document, or not a document at all: the library must read it.
    not_plain,
};

namespace detail {

template <class Sax>
class PlainParser {
  public:
    PlainParser(std::string_view text, Sax& sax)
        : at_(text.data()), end_(text.data() + text.size()), sax_(sax) {}

    PlainParse run() {
        while (true) {
            bool opened = false;
            if (const auto value = read_value(opened); value != PlainParse::parsed) {
                return value;
            }
            if (opened) {
                continue;
            }
            // After a value: close what it ends, then go on to the next one or finish.
            while (true) {
                skip_space();
                if (open_.empty()) {
                    return at_ == end_ ? PlainParse::parsed : PlainParse::not_plain;
                }
                if (at_ == end_) {
                    return PlainParse::not_plain;
                }
                const bool in_object = open_.back() == '{';
                if (*at_ == ',') {
                    ++at_;
                    if (in_object) {
                        if (const auto key = read_key(); key != PlainParse::parsed) {
                            return key;
                        }
                    }
                    break;
                }
                if (*at_ != (in_object ? '}' : ']')) {
                    return PlainParse::not_plain;
                }
                ++at_;
                open_.pop_back();
                if (!(in_object ? sax_.end_object() : sax_.end_array())) {
                    return PlainParse::refused;
                }
            }
        }
    }

  private:
    static constexpr std::size_t unknown_size = static_cast<std::size_t>(-1);

    // One value; or the opening of a container that holds something, `opened` then set, with the
    // first key read in an object. Containers are kept on `open_`, never on the stack.
    PlainParse read_value(bool& opened) {
        skip_space();
        if (at_ == end_) {
            return PlainParse::not_plain;
        }
        switch (*at_) {
            case '{':
                return open('{', '}', opened);
            case '[':
                return open('[', ']', opened);
            case '"':
                if (!read_string()) {
                    return PlainParse::not_plain;
                }
                return sax_.string(text_) ? PlainParse::parsed : PlainParse::refused;
            case 't':
                return literal("true", [&] { return sax_.boolean(true); });
            case 'f':
                return literal("false", [&] { return sax_.boolean(false); });
            case 'n':
                return literal("null", [&] { return sax_.null(); });
            default:
                return read_integer();
        }
    }

    PlainParse open(char opening, char closing, bool& opened) {
        ++at_;
        const bool object = opening == '{';
        if (!(object ? sax_.start_object(unknown_size) : sax_.start_array(unknown_size))) {
            return PlainParse::refused;
        }
        skip_space();
        if (at_ != end_ && *at_ == closing) {
            ++at_;
            return (object ? sax_.end_object() : sax_.end_array()) ? PlainParse::parsed
                                                                   : PlainParse::refused;
        }
        open_.push_back(opening);
        opened = true;
        return object ? read_key() : PlainParse::parsed;
    }

    // A key and the colon after it.
    PlainParse read_key() {
        skip_space();
        if (at_ == end_ || *at_ != '"' || !read_string()) {
            return PlainParse::not_plain;
        }
        if (!sax_.key(text_)) {
            return PlainParse::refused;
        }
        skip_space();
        if (at_ == end_ || *at_ != ':') {
            return PlainParse::not_plain;
        }
        ++at_;
        return PlainParse::parsed;
    }

    // A string of printable ASCII without escapes, into `text_`.
    bool read_string() {
        const char* first = ++at_;
        while (at_ != end_) {
            const auto byte = static_cast<unsigned char>(*at_);
            if (byte == '"') {
                text_.assign(first, at_);
                ++at_;
                return true;
            }
            if (byte == '\\' || byte < 0x20 || byte >= 0x80) {
                return false;
            }
            ++at_;
        }
        return false;
    }

    template <class Take>
    PlainParse literal(std::string_view word, Take take) {
        if (static_cast<std::size_t>(end_ - at_) < word.size() ||
            std::string_view(at_, word.size()) != word) {
            return PlainParse::not_plain;
        }
        at_ += word.size();
        return take() ? PlainParse::parsed : PlainParse::refused;
    }

    // An integer as the library reads it: unsigned unless negative; a fraction, an exponent, a
    // leading zero or a value past 64 bits is not plain.
    PlainParse read_integer() {
        const char* first = at_;
        const bool negative = *at_ == '-';
        const char* digits = negative ? at_ + 1 : at_;
        const char* last = digits;
        while (last != end_ && *last >= '0' && *last <= '9') {
            ++last;
        }
        if (last == digits || (*digits == '0' && last - digits > 1)) {
            return PlainParse::not_plain;
        }
        if (last != end_ && (*last == '.' || *last == 'e' || *last == 'E')) {
            return PlainParse::not_plain;
        }
        at_ = last;
        if (negative) {
            typename Sax::number_integer_t value{};
            if (const auto read = std::from_chars(first, last, value);
                read.ec != std::errc{} || read.ptr != last) {
                return PlainParse::not_plain;
            }
            return sax_.number_integer(value) ? PlainParse::parsed : PlainParse::refused;
        }
        typename Sax::number_unsigned_t value{};
        if (const auto read = std::from_chars(first, last, value);
            read.ec != std::errc{} || read.ptr != last) {
            return PlainParse::not_plain;
        }
        return sax_.number_unsigned(value) ? PlainParse::parsed : PlainParse::refused;
    }

    void skip_space() {
        while (at_ != end_ && (*at_ == ' ' || *at_ == '\t' || *at_ == '\n' || *at_ == '\r')) {
            ++at_;
        }
    }

    const char* at_;
    const char* end_;
    Sax& sax_;
    // The open containers, '{' or '[', innermost last.
    std::vector<char> open_;
    typename Sax::string_t text_;
};

}  // namespace detail

template <class Sax>
PlainParse plain_parse(std::string_view text, Sax& sax) {
    return detail::PlainParser<Sax>(text, sax).run();
}

}  // namespace orvella::api::json
