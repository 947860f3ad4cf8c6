/*
 * Gives each environment its name and brings base addresses to one form.
 */
#include "app/core/effects/environment.hpp"

namespace orvella::effects::environment {

std::string_view to_string(RuntimeKind kind) {
    switch (kind) {
        case RuntimeKind::Production:
            return "production";
        case RuntimeKind::Staging:
            return "staging";
        case RuntimeKind::Development:
            return "local";
    }
    // Reached only by a value outside the enumerators.
    return "production";
}

ApiBaseUrl ApiBaseUrl::from_text(std::string_view text) {
    // Strips repeated slashes too: "a//" becomes "a", and "/" becomes empty.
    while (text.ends_with('/')) {
        text.remove_suffix(1);
    }
    return {std::string(text)};
}

}  // namespace orvella::effects::environment
