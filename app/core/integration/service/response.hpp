// The answer the integration service files under a request identifier until it is acknowledged
// or expires.
#pragma once

#include "app/core/integration/command_failure.hpp"
#include "app/core/integration/confirmation_reason.hpp"
#include "app/core/integration/query/query_answer.hpp"
#include "app/core/integration/request_id.hpp"
#include "app/core/integration/snapshots/consequences.hpp"
#include "lib/variant/variant.hpp"

namespace orvella::integration::integration {

struct Response {
    // A command was carried out and has nothing to show.
    struct Done {
        friend bool operator==(const Done&, const Done&) = default;
    };
    // A destructive change waits for the confirmation that names this identifier.
    struct ConfirmationRequired {
        snapshots::confirmation::ConfirmationIdValue confirmation;
        snapshots::confirmation::ConfirmationReason reason =
            snapshots::confirmation::ConfirmationReason::Requested;
        snapshots::confirmation::Consequences consequences;
        friend bool operator==(const ConfirmationRequired&, const ConfirmationRequired&) = default;
    };
    struct Declined {
        friend bool operator==(const Declined&, const Declined&) = default;
    };
    // A user edit carried out: the user as changed, and whether a new picture is being stored.
    struct UserEdited {
        snapshots::user::UserSnapshot user;
        bool avatar_pending = false;
        friend bool operator==(const UserEdited&, const UserEdited&) = default;
    };
    struct CommandFailed {
        command::CommandFailure failure;
        friend bool operator==(const CommandFailed&, const CommandFailed&) = default;
    };
    // A query's snapshots, or why it was not answered; also what a command changed.
    struct Answered {
        query::QueryAnswer answer;
        friend bool operator==(const Answered&, const Answered&) = default;
    };
    Variant<Done, ConfirmationRequired, Declined, UserEdited, CommandFailed, Answered> value;
    friend bool operator==(const Response&, const Response&) = default;
};

}  // namespace orvella::integration::integration
