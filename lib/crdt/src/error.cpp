/*
 * Gives each document error code a fixed English text to show or log.
 */
#include "lib/crdt/error.hpp"

namespace orvella::crdt {

// The views point at string literals, which last as long as the program, so a caller may keep one
// after the error is gone and nothing is allocated.
std::string_view Error::message() const noexcept {
    switch (code_) {
        case Code::corrupt_data:
            return "corrupt document data";
        case Code::oversized_data:
            return "document data too large for its size or for memory";
        case Code::unsupported_format:
            return "unsupported document format version";
        case Code::invalid_change:
            return "change does not fit the history or the objects of the document";
        case Code::conflicting_change:
            return "two different changes share one actor sequence number";
        case Code::unknown_heads:
            return "heads name a change the document does not hold";
        case Code::invalid_hash_length:
            return "change hash is not 64 hexadecimal digits";
        case Code::invalid_hash_digit:
            return "change hash holds a character that is not a hexadecimal digit";
        case Code::unknown_object:
            return "no such object in this document";
        case Code::not_a_map:
            return "object is not a map";
        case Code::not_a_sequence:
            return "object is not a list or text";
        case Code::index_out_of_range:
            return "index out of range";
        case Code::text_needs_string:
            return "a text holds only strings, nothing else";
    }
    // Reached by a code value that matches no case. With no default above, a compiler that warns
    // about unhandled enumerators can point out a new code that still lacks its text.
    return "unknown document error";
}

}  // namespace orvella::crdt
