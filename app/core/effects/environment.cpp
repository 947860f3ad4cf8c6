#include "app/core/effects/environment.hpp"

namespace orvella::effects::environment {

std::string_view to_string(RuntimeKind kind) {
    switch (kind) {
        case RuntimeKind::production:
            return "production";
        case RuntimeKind::staging:
            return "staging";
        case RuntimeKind::development:
            return "local";
    }
    return "production";
}

}  // namespace orvella::effects::environment
