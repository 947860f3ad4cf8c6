/*
 * Translates a domain error into the failure a command answers with. known_refusal tries a
 * duplicate open action first, then a missing item, then a completed occurrence, and last the
 * reasons listed in blocked_reason; it gives nothing when none fits. refused_change wraps it and
 * fills that gap with DocumentRejected, so its caller has a failure in every case. Nothing is kept
 * between calls: the result depends on the error passed in.
 */
#include "app/core/integration/known_refusal.hpp"

#include <type_traits>

#include "app/core/domain/work/occurrence/reschedule.hpp"

namespace orvella::integration::command {

namespace {

using domain::error::Error;

// True when Case is exactly one of Cases; with an empty list the fold over || gives false.
template <class Case, class... Cases>
constexpr bool is_one_of = (std::is_same_v<Case, Cases> || ...);

// The branch is picked at compile time for each alternative of Error. A new error case therefore
// compiles without a branch here and comes out as nullopt, so it must be added by hand to be
// answered as Blocked.
std::optional<ChangeBlocked> blocked_reason(const Error& refusal) {
    return orvella::visit(
        []<class Case>(const Case&) -> std::optional<ChangeBlocked> {
            if constexpr (std::is_same_v<Case, Error::ContactInactive>) {
                return ChangeBlocked::ContactInactive;
            } else if constexpr (std::is_same_v<Case, Error::ContactAlreadyInactive>) {
                return ChangeBlocked::AlreadyInactive;
            } else if constexpr (std::is_same_v<Case, Error::ContactAlreadyActive>) {
                return ChangeBlocked::AlreadyActive;
            } else if constexpr (std::is_same_v<Case, Error::ContactHasCompletedHistory>) {
                return ChangeBlocked::ContactHasHistory;
            } else if constexpr (std::is_same_v<Case, Error::ContactNextActionReferenced>) {
                return ChangeBlocked::ContactPlannedAsNextAction;
            } else if constexpr (std::is_same_v<Case, Error::ActionNotRecurring>) {
                return ChangeBlocked::ActionNotRecurring;
            } else if constexpr (std::is_same_v<Case, Error::ActionWithoutCompletedHistory>) {
                return ChangeBlocked::ActionHasNoHistory;
            } else if constexpr (std::is_same_v<Case, Error::ActionAlreadyEnded>) {
                return ChangeBlocked::ActionAlreadyEnded;
            } else if constexpr (std::is_same_v<Case, Error::ActionReferencedAsNextAction>) {
                return ChangeBlocked::ActionPlannedAsNextAction;
            } else if constexpr (std::is_same_v<Case, Error::ActionEndOccurrenceReferenced>) {
                return ChangeBlocked::OccurrencePlannedAsNextAction;
            } else if constexpr (std::is_same_v<Case, Error::ActionDownstreamTaskCompleted>) {
                return ChangeBlocked::JournalTaskCompleted;
            } else if constexpr (std::is_same_v<Case, Error::ActionIsOnlyNextAction>) {
                return ChangeBlocked::OnlyRequiredNextAction;
            } else {
                // Also reached by an OccurrenceNotChangeable whose reason is not the completed
                // one, which known_refusal lets through to here.
                return std::nullopt;
            }
        },
        refusal.value);
}

}  // namespace

std::optional<CommandFailure> known_refusal(const Error& refusal) {
    // Handled apart from the other refusals because its answer carries data: the identifier of the
    // action that is already open.
    if (const auto* duplicate = orvella::get_if<Error::DuplicateOpenAction>(&refusal.value)) {
        return CommandFailure{CommandFailure::DuplicateOpenAction{
            domain_identifiers::ActionIdValue::from(duplicate->id)}};
    }
    // The answer does not say which kind of item was missing; all five errors become the same
    // NotFound.
    if (orvella::visit(
            []<class Case>(const Case&) {
                return is_one_of<Case, Error::ContactNotFound, Error::ActionNotFound,
                                 Error::TaskNotFound, Error::EntryNotFound,
                                 Error::OccurrenceNotFound>;
            },
            refusal.value)) {
        return CommandFailure{CommandFailure::NotFound{}};
    }
    // The error case alone is not enough: only the completed reason means EntryCompleted. The null
    // check has to come first, since the reason is read through the pointer.
    if (const auto* unchangeable = orvella::get_if<Error::OccurrenceNotChangeable>(&refusal.value);
        unchangeable != nullptr &&
        unchangeable->reason == domain::work::occurrence::kCompletedOccurrenceReason) {
        return CommandFailure{CommandFailure::EntryCompleted{}};
    }
    if (const auto reason = blocked_reason(refusal)) {
        return CommandFailure{CommandFailure::Blocked{*reason}};
    }
    return std::nullopt;
}

// An absent refusal and one that known_refusal does not name end alike, in DocumentRejected.
CommandFailure refused_change(const std::optional<Error>& refusal) {
    auto known = refusal ? known_refusal(*refusal) : std::nullopt;
    return known ? std::move(*known) : CommandFailure{CommandFailure::DocumentRejected{}};
}

}  // namespace orvella::integration::command
