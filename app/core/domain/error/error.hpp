// The single refusal of every domain operation and plan. Each case has a fixed English message;
// subsystems above map the cases onto failures of their own.
#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "app/core/documents/id.hpp"
#include "app/core/documents/work/action_kind.hpp"
#include "app/core/primitives/error.hpp"
#include "lib/result/result.hpp"
#include "lib/temporal/error.hpp"
#include "lib/variant/variant.hpp"

namespace orvella::domain::error {

namespace id = documents::id;
namespace action_kind = documents::work::action_kind;

struct Error {
    template <class Id, int Discriminant>
    struct About {
        Id id;
        friend bool operator==(const About&, const About&) = default;
    };
    template <class Id, int Discriminant>
    struct Because {
        Id id;
        std::string reason;
        friend bool operator==(const Because&, const Because&) = default;
    };

    struct Primitive {
        primitives::error::Error error;
        friend bool operator==(const Primitive&, const Primitive&) = default;
    };
    struct Temporal {
        temporal::error::Error error;
        friend bool operator==(const Temporal&, const Temporal&) = default;
    };
    using ActionNotFound = About<id::ActionId, 2>;
    using ActionDeleteNeedsNextAction = About<id::ActionId, 3>;
    using ActionHasCompletedHistory = About<id::ActionId, 4>;
    using ActionReferencedAsNextAction = About<id::ActionId, 5>;
    using ActionDownstreamTaskCompleted = About<id::ActionId, 6>;
    using ActionReplacementNeedsContact = About<id::ActionId, 7>;
    using ActionDeleteNextActionChanged = About<id::ActionId, 8>;
    using ActionNotRecurring = About<id::ActionId, 9>;
    using ActionWithoutCompletedHistory = About<id::ActionId, 10>;
    using ActionAlreadyEnded = About<id::ActionId, 11>;
    using ActionEndOccurrenceReferenced = About<id::ActionId, 12>;
    using ActionIsOnlyNextAction = About<id::ActionId, 13>;
    using ActionNotEditable = Because<id::ActionId, 14>;
    using ActionEndBeforeHistory = About<id::ActionId, 15>;
    struct ActionOwnerNotAllowed {
        id::ActionId id;
        action_kind::Owner owner;
        action_kind::ActionKind kind;
        friend bool operator==(const ActionOwnerNotAllowed&,
                               const ActionOwnerNotAllowed&) = default;
    };
    using ContactNotFound = About<id::ContactId, 17>;
    using ContactHasCompletedHistory = About<id::ContactId, 18>;
    using ContactNextActionReferenced = About<id::ContactId, 19>;
    using ContactInactive = About<id::ContactId, 20>;
    using ContactAlreadyInactive = About<id::ContactId, 21>;
    using ContactAlreadyActive = About<id::ContactId, 22>;
    using TaskNotFound = About<id::TaskId, 23>;
    using EntryNotFound = About<id::EntryId, 24>;
    using EntryNotEditable = Because<id::EntryId, 25>;
    using OccurrenceNotFound = About<id::OccurrenceId, 26>;
    using OccurrenceNotChangeable = Because<id::OccurrenceId, 27>;
    // Carries the open action that already exists.
    using DuplicateOpenAction = About<id::ActionId, 28>;

    // In discriminant order.
    using Case =
        Variant<Primitive, Temporal, ActionNotFound, ActionDeleteNeedsNextAction,
                ActionHasCompletedHistory, ActionReferencedAsNextAction,
                ActionDownstreamTaskCompleted, ActionReplacementNeedsContact,
                ActionDeleteNextActionChanged, ActionNotRecurring, ActionWithoutCompletedHistory,
                ActionAlreadyEnded, ActionEndOccurrenceReferenced, ActionIsOnlyNextAction,
                ActionNotEditable, ActionEndBeforeHistory, ActionOwnerNotAllowed, ContactNotFound,
                ContactHasCompletedHistory, ContactNextActionReferenced, ContactInactive,
                ContactAlreadyInactive, ContactAlreadyActive, TaskNotFound, EntryNotFound,
                EntryNotEditable, OccurrenceNotFound, OccurrenceNotChangeable, DuplicateOpenAction>;

    Case value;

    template <class C>
    requires std::constructible_from<Case, C> Error(C error_case)  // NOLINT: each case is an Error
        : value(std::move(error_case)) {}
    Error(primitives::error::Error error)  // NOLINT: a primitive refusal is a domain refusal
        : value(Primitive{std::move(error)}) {}
    Error(temporal::error::Error error)  // NOLINT: so is a temporal one
        : value(Temporal{std::move(error)}) {}

    // Copying, moving, destroying and comparing a variant of 29 cases is instantiated once, in
    // error.cpp, instead of in every file that passes a refusal along.
    Error(const Error& other);
    Error(Error&& other) noexcept;
    Error& operator=(const Error& other);
    Error& operator=(Error&& other) noexcept;
    ~Error();

    // The primitive "expected {name} to have a value but it has no value".
    static Error missing(std::string_view name);

    friend bool operator==(const Error& left, const Error& right);
};

// `return refuse(Error::ActionNotFound{id});` fails a function with a domain refusal.
template <class Case>
Unexpected<Error> refuse(Case error_case) {
    return Unexpected<Error>(Error(std::move(error_case)));
}

// The fixed English message.
std::string to_string(const Error& error);

}  // namespace orvella::domain::error
