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
    return "production";
}

}  // namespace orvella::effects::environment
