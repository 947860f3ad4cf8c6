// The answer the integration service files under a request identifier until it is acknowledged
// or expires.
#pragma once

#include "app/core/integration/command_failure.hpp"
#include "app/core/integration/query/query_answer.hpp"
#include "lib/variant/variant.hpp"

namespace orvella::integration::integration {

struct Response {
    // A command was carried out and has nothing to show.
    struct Done {
        friend bool operator==(const Done&, const Done&) = default;
    };
    struct Declined {
        friend bool operator==(const Declined&, const Declined&) = default;
    };
    struct CommandFailed {
        command::CommandFailure failure;
        friend bool operator==(const CommandFailed&, const CommandFailed&) = default;
    };
    // A query's snapshots, or why it was not answered.
    struct Answered {
        query::QueryAnswer answer;
        friend bool operator==(const Answered&, const Answered&) = default;
    };
    Variant<Done, Declined, CommandFailed, Answered> value;
    friend bool operator==(const Response&, const Response&) = default;
};

}  // namespace orvella::integration::integration
