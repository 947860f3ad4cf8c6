// What running an integration command leaves: a finished command with what its answer is made
// of, or a destructive change waiting for its confirmation with the preview shown; and what
// confirming it leaves.
#pragma once

#include <string>
#include <utility>

#include "app/core/integration/command_failure.hpp"
#include "app/core/integration/confirmation_target.hpp"
#include "app/core/integration/query_request.hpp"
#include "app/core/integration/snapshots/consequences.hpp"
#include "lib/variant/variant.hpp"

namespace orvella::integration::command {

// What a finished command answers: nothing to show, why nothing changed, or the query whose
// answer shows what changed.
struct CommandCompletion {
    struct Nothing {
        friend bool operator==(const Nothing&, const Nothing&) = default;
    };
    Variant<Nothing, CommandFailure, query::QueryRequest> outcome;

    static CommandCompletion done() { return {Nothing{}}; }
    static CommandCompletion failed(CommandFailure failure) { return {std::move(failure)}; }
    static CommandCompletion follow_up(query::QueryRequest query) { return {std::move(query)}; }
    friend bool operator==(const CommandCompletion&, const CommandCompletion&) = default;
};

// A destructive change waiting for confirmation: its kind and the contact's or action's
// identifier, in the order and form a confirmation request names them.
struct Confirming {
    snapshots::confirmation::ConfirmationTarget change;

    // The contact or action concerned, whatever the kind: "contact:<id>" or "action:<id>".
    // Confirmations with the same subject replace each other.
    std::string subject() const;
    friend bool operator==(const Confirming&, const Confirming&) = default;
};

struct CommandProgress {
    struct Finished {
        CommandCompletion completion;
    };
    struct AwaitingConfirmation {
        Confirming confirming;
        snapshots::confirmation::Consequences preview;
    };
    Variant<Finished, AwaitingConfirmation> value;

    static CommandProgress finished(CommandCompletion completion) {
        return {Finished{std::move(completion)}};
    }
    static CommandProgress failed(CommandFailure failure) {
        return finished(CommandCompletion::failed(std::move(failure)));
    }
};

struct Confirmed {
    struct Finished {
        CommandCompletion completion;
    };
    // The preview computed again differs from the one shown.
    struct ImpactChanged {
        snapshots::confirmation::Consequences consequences;
    };
    // Refused before anything ran; the confirmation stays pending.
    struct KeptPending {
        CommandFailure failure;
    };
    Variant<Finished, ImpactChanged, KeptPending> value;

    static Confirmed finished(CommandCompletion completion) {
        return {Finished{std::move(completion)}};
    }
    static Confirmed failed(CommandFailure failure) {
        return finished(CommandCompletion::failed(std::move(failure)));
    }
    static Confirmed kept_pending(CommandFailure failure) {
        return {KeptPending{std::move(failure)}};
    }
};

}  // namespace orvella::integration::command
