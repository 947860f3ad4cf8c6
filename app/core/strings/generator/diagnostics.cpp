/*
 * Prints each refusal to standard error and counts it, so a run can go on collecting errors before
 * failed() is asked.
 */
#include "app/core/strings/generator/diagnostics.hpp"

#include <iostream>

namespace orvella::strings::generator {

void Diagnostics::error(std::string_view path, std::size_t line, std::string_view message) {
    ++errors_;
    std::cerr << path << ':' << line << ": " << message << '\n';
}

std::string in_quotes(std::string_view text) {
    std::string result = "\"";
    for (const char byte : text) {
        if (byte == '\n') {
            result += "\\n";
        } else if (byte == '\t') {
            result += "\\t";
        } else if (byte == '"' || byte == '\\') {
            // Escaping the backslash too keeps a literal "\n" in the text distinct from a real
            // line break.
            result += '\\';
            result += byte;
        } else {
            result += byte;
        }
    }
    result += '"';
    return result;
}

}  // namespace orvella::strings::generator
