#include "app/core/model/initializing/credential_fetch_failure.hpp"

namespace orvella::model::initializing {

std::string credential_fetch_failure(std::string_view message) {
    constexpr std::string_view blank = " \t\n\r\f\v";
    const auto first = message.find_first_not_of(blank);
    if (first == std::string_view::npos) {
        return "Stored Orvella credentials could not be read.";
    }
    const auto last = message.find_last_not_of(blank);
    return "Stored Orvella credentials could not be read: " +
           std::string(message.substr(first, last - first + 1));
}

}  // namespace orvella::model::initializing
