// What running an integration command leaves: a finished command with what its answer is made
// of, or a destructive change waiting for its confirmation with the preview shown; and what
// confirming it leaves.
#pragma once

#include <optional>
#include <string>
#include <utility>

#include "app/core/integration/command_failure.hpp"
#include "app/core/integration/confirmation_target.hpp"
#include "app/core/integration/query_request.hpp"
#include "app/core/integration/snapshots/consequences.hpp"
#include "app/core/workspace_activity/avatar.hpp"
#include "app/core/workspace_activity/commands/entry.hpp"
#include "app/core/workspace_activity/screens/tasks/record_interaction_commit.hpp"
#include "app/core/workspace_activity/store/workspace_store.hpp"
#include "lib/temporal/time.hpp"
#include "lib/variant/variant.hpp"

namespace orvella::integration::command {

// What a finished command answers: nothing to show, why nothing changed, or the query whose
// answer shows what changed; and the picture of the user or a contact the commit changed, still
// to be stored.
struct CommandCompletion {
    struct Nothing {
        friend bool operator==(const Nothing&, const Nothing&) = default;
    };
    Variant<Nothing, CommandFailure, query::QueryRequest> outcome;
    std::optional<workspace_activity::avatar::AvatarEvent> avatar;
    // A new picture is being stored: set exactly when `avatar` sets one.
    bool avatar_pending = false;

    static CommandCompletion done() { return {Nothing{}, std::nullopt, false}; }
    static CommandCompletion failed(CommandFailure failure) {
        return {std::move(failure), std::nullopt, false};
    }
    static CommandCompletion follow_up(query::QueryRequest query) {
        return {std::move(query), std::nullopt, false};
    }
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

// A command that commits only once the current instant is known: completing a journal entry,
// or recording an interaction, each with the day it was asked on.
struct Processing {
    struct CompleteEntry {
        workspace_activity::commands::entry::CompleteEntryCommand command;
        temporal::date::Date today;
    };
    struct RecordInteraction {
        workspace_activity::screens::tasks::RecordInteractionCommit commit;
        temporal::date::Date today;
    };
    Variant<CompleteEntry, RecordInteraction> value;

    // Commits at `now`: the entry as stored, or why nothing changed.
    CommandCompletion finish(temporal::time::Instant now,
                             workspace_activity::WorkspaceStore& store) &&;
};

struct CommandProgress {
    struct Finished {
        CommandCompletion completion;
    };
    struct AwaitingConfirmation {
        Confirming confirming;
        snapshots::confirmation::Consequences preview;
    };
    struct WaitingForTime {
        Processing processing;
    };
    Variant<Finished, AwaitingConfirmation, WaitingForTime> value;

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
