/*
 * Words the message for an answer whose kind does not fit its request, looking both kinds up by
 * index in one table of names.
 */
#include "app/core/effects/document/command.hpp"

#include <array>
#include <string_view>

namespace orvella::effects::document::command::detail {

namespace {

// Indexed by the kinds' place in the request and response order.
constexpr std::array<std::string_view, 8> kind_names{"hydrate",
                                                     "create initial workspace snapshot",
                                                     "save",
                                                     "apply versions",
                                                     "consolidate ack",
                                                     "rekey",
                                                     "reset",
                                                     "take back save"};

}  // namespace

std::string mismatch(std::size_t answered_kind, std::size_t expected_kind) {
    // With 2 answered and 0 expected this gives "document runtime returned save response to
    // hydrate request". An index of 8 or more makes at() throw std::out_of_range instead of
    // reading past the table.
    return "document runtime returned " + std::string(kind_names.at(answered_kind)) +
           " response to " + std::string(kind_names.at(expected_kind)) + " request";
}

}  // namespace orvella::effects::document::command::detail
