/*
 * Puts a text between double quotes and escapes the characters that would end or break the quoted
 * form.
 */
#include "app/core/state_machine/readiness/fallible_operation.hpp"

namespace orvella::state_machine::readiness::detail {

std::string quoted(std::string_view text) {
    std::string out = "\"";
    for (const char c : text) {
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            // Escaping the backslash itself keeps a real newline, written `\n`, distinct from a
            // backslash followed by the letter n, written `\\n`.
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                out += c;
        }
    }
    return out + "\"";
}

}  // namespace orvella::state_machine::readiness::detail
