// The readiness slot of an operation that cannot fail.
#pragma once

#include <cstdint>
#include <string>

namespace orvella::state_machine::readiness {

enum class Operation : std::uint8_t { in_progress, complete };

namespace detail {
inline constexpr const char* in_progress_text = "in progress";
inline constexpr const char* complete_text = "complete";
}  // namespace detail

inline std::string to_string(Operation operation) {
    return operation == Operation::in_progress ? detail::in_progress_text : detail::complete_text;
}

}  // namespace orvella::state_machine::readiness
