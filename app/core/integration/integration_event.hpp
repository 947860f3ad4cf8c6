// The requests of the integration API: a query, a command, the acknowledgement of an answer that
// was read, and the confirmation or decline of a destructive change put on hold. The last two
// cases are the service's own answers (the current time, a timer's outcome) and never cross the
// bridge.
#pragma once

#include <optional>
#include <string>

#include "app/core/commands/request/command_request.hpp"
#include "app/core/effects/time/time_request.hpp"
#include "app/core/integration/confirmation_target.hpp"
#include "app/core/integration/query_request.hpp"
#include "app/core/integration/request_id.hpp"
#include "lib/temporal/time.hpp"
#include "lib/variant/variant.hpp"
#include "lib/wire/boxed.hpp"
#include "lib/wire/describe.hpp"
#include "lib/wire/wire.hpp"

namespace orvella::integration::integration {

struct IntegrationEvent {
    struct Query {
        request::RequestIdValue id;
        query::QueryRequest request;
        friend bool operator==(const Query&, const Query&) = default;
    };
    struct Command {
        request::RequestIdValue id;
        wire::Boxed<commands::request::CommandRequest> request;
        friend bool operator==(const Command&, const Command&) = default;
    };
    struct Acknowledge {
        request::RequestIdValue id;
        friend bool operator==(const Acknowledge&, const Acknowledge&) = default;
    };
    struct Confirm {
        request::RequestIdValue id;
        snapshots::confirmation::ConfirmationIdValue confirmation;
        snapshots::confirmation::ConfirmationTarget target;
        std::optional<commands::add_contact::ContactNextAction> next_action;
        friend bool operator==(const Confirm&, const Confirm&) = default;
    };
    struct Decline {
        request::RequestIdValue id;
        snapshots::confirmation::ConfirmationIdValue confirmation;
        snapshots::confirmation::ConfirmationTarget target;
        friend bool operator==(const Decline&, const Decline&) = default;
    };
    // The current instant a command waiting for it asked for.
    struct TimeFetched {
        request::RequestId id;
        temporal::time::Instant now;
        friend bool operator==(const TimeFetched&, const TimeFetched&) = default;
    };
    // A retained answer's or a pending confirmation's timer: elapsed with its identifier, or
    // cleared.
    struct TimerElapsed {
        request::RequestId id;
        effects::time::TimeResponse outcome;
        friend bool operator==(const TimerElapsed&, const TimerElapsed&) = default;
    };
    Variant<Query, Command, Acknowledge, Confirm, Decline, TimeFetched, TimerElapsed> value;
    friend bool operator==(const IntegrationEvent&, const IntegrationEvent&) = default;
};

// "integration query", "integration command", "acknowledge response", "confirm request",
// "decline request", "command time fetched", "request timer elapsed".
std::string to_string(const IntegrationEvent& event);

}  // namespace orvella::integration::integration

ORVELLA_WIRE_BOXED_DECLARE(orvella::commands::request::CommandRequest);
ORVELLA_WIRE_VARIANT(orvella::integration::integration::IntegrationEvent, "IntegrationEvent", 5,
                     query, command, acknowledge, confirm, decline, TimeFetched, TimerElapsed);
ORVELLA_WIRE_DECLARE(orvella::integration::integration::IntegrationEvent);
