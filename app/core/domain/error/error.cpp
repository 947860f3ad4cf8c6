/*
 * Words a domain refusal as English text by visiting its case with Message, which has one overload
 * for each case. Many cases share the About or Because template and the same id type; their
 * discriminant makes them distinct types, and that is what selects the overload. The rest gives
 * Error its copying, moving and comparison, and a shortcut for a missing value.
 */
#include "app/core/domain/error/error.hpp"

#include <fmt/format.h>

namespace orvella::domain::error {

namespace {

using documents::id::to_string;

// Writes "action", the id and the tail with single spaces between, so a tail starts with a
// lower-case verb and no space: for an id printed as 7, "is open" would give "action 7 is open".
template <class Id>
std::string action_message(const Id& id, std::string_view tail) {
    return fmt::format("action {} {}", to_string(id), tail);
}

// The visitor has to accept every alternative of Error::Case, so a case added there needs an
// overload here before the visit compiles.
struct Message {
    // A primitive refusal keeps its own wording with no prefix, whereas a temporal one is marked
    // with "temporal: ".
    std::string operator()(const Error::Primitive& error) const {
        return primitives::error::to_string(error.error);
    }
    std::string operator()(const Error::Temporal& error) const {
        return "temporal: " + temporal::error::to_string(error.error);
    }
    std::string operator()(const Error::ActionNotFound& error) const {
        return action_message(error.id, "does not exist");
    }
    // The id closes this sentence instead of opening it, so action_message does not fit.
    std::string operator()(const Error::ActionDeleteNeedsNextAction& error) const {
        return "choose the contact's next action before deleting action " + to_string(error.id);
    }
    std::string operator()(const Error::ActionHasCompletedHistory& error) const {
        return action_message(error.id, "has completed downstream history and cannot be deleted");
    }
    // This refuses a deletion because an entry names the action; the similar refusal of ending an
    // action concerns an occurrence that ending would remove.
    std::string operator()(const Error::ActionReferencedAsNextAction& error) const {
        return action_message(error.id,
                              "cannot be deleted because another journal entry still references "
                              "this action as its next action");
    }
    std::string operator()(const Error::ActionDownstreamTaskCompleted& error) const {
        return action_message(error.id,
                              "cannot change because a downstream journal task is already "
                              "completed");
    }
    std::string operator()(const Error::ActionReplacementNeedsContact& error) const {
        return action_message(error.id,
                              "cannot be deleted because a replacement requires a contact action");
    }
    std::string operator()(const Error::ActionDeleteNextActionChanged& error) const {
        return action_message(error.id,
                              "cannot be deleted because the contact already has another next "
                              "action; review deletion again");
    }
    // This and the next two tell apart why an action cannot be ended: it does not recur, nothing
    // of it was completed, or it has ended before.
    std::string operator()(const Error::ActionNotRecurring& error) const {
        return action_message(error.id, "cannot be ended because it is not recurring");
    }
    std::string operator()(const Error::ActionWithoutCompletedHistory& error) const {
        return action_message(error.id,
                              "cannot be ended because it has no completed downstream history");
    }
    std::string operator()(const Error::ActionAlreadyEnded& error) const {
        return action_message(error.id, "has already ended");
    }
    std::string operator()(const Error::ActionEndOccurrenceReferenced& error) const {
        return action_message(error.id,
                              "cannot be ended because another journal entry still references an "
                              "occurrence that would be removed");
    }
    std::string operator()(const Error::ActionIsOnlyNextAction& error) const {
        return action_message(error.id,
                              "cannot be ended because this is the contact's only required next "
                              "action; schedule or defer another next action before ending it");
    }
    // The reason continues the sentence after "because", so it should be a clause without a
    // capital or full stop. The joined string is a temporary, but it lives until the call returns,
    // which is long enough for the view action_message takes.
    std::string operator()(const Error::ActionNotEditable& error) const {
        return action_message(error.id, "cannot be edited because " + error.reason);
    }
    std::string operator()(const Error::ActionEndBeforeHistory& error) const {
        return action_message(error.id, "cannot end before its completed history");
    }
    // Names the id, then the owner, then the kind, each through the to_string of its own
    // namespace; swapping the last two arguments would still compile and misstate the refusal.
    std::string operator()(const Error::ActionOwnerNotAllowed& error) const {
        return fmt::format("action {} cannot use owner {} for {}", to_string(error.id),
                           action_kind::to_string(error.owner), action_kind::to_string(error.kind));
    }
    std::string operator()(const Error::ContactNotFound& error) const {
        return fmt::format("contact {} does not exist", to_string(error.id));
    }
    std::string operator()(const Error::ContactHasCompletedHistory& error) const {
        return fmt::format("contact {} has completed downstream history and cannot be deleted",
                           to_string(error.id));
    }
    // The pieces of the literal join into one format string before formatting, so the first piece
    // must keep its closing space.
    std::string operator()(const Error::ContactNextActionReferenced& error) const {
        return fmt::format(
            "contact {} cannot be deleted because other journal entries still reference this "
            "contact's planned next action",
            to_string(error.id));
    }
    std::string operator()(const Error::ContactInactive& error) const {
        return fmt::format("contact {} is inactive", to_string(error.id));
    }
    // ContactInactive and ContactAlreadyInactive carry the same id type and differ only in
    // discriminant, 20 against 21, so their overloads stay separate.
    std::string operator()(const Error::ContactAlreadyInactive& error) const {
        return fmt::format("contact {} is already inactive", to_string(error.id));
    }
    std::string operator()(const Error::ContactAlreadyActive& error) const {
        return fmt::format("contact {} is already active", to_string(error.id));
    }
    std::string operator()(const Error::TaskNotFound& error) const {
        return fmt::format("task {} does not exist", to_string(error.id));
    }
    std::string operator()(const Error::EntryNotFound& error) const {
        return fmt::format("entry {} does not exist", to_string(error.id));
    }
    // As with actions, the reason is placed after "because" and must read on from it.
    std::string operator()(const Error::EntryNotEditable& error) const {
        return fmt::format("entry {} cannot be edited because {}", to_string(error.id),
                           error.reason);
    }
    std::string operator()(const Error::OccurrenceNotFound& error) const {
        return fmt::format("occurrence {} does not exist", to_string(error.id));
    }
    std::string operator()(const Error::OccurrenceNotChangeable& error) const {
        return fmt::format("occurrence {} cannot change because {}", to_string(error.id),
                           error.reason);
    }
    // The sentence begins with "open action", so it is formatted here and not through
    // action_message.
    std::string operator()(const Error::DuplicateOpenAction& error) const {
        return fmt::format(
            "open action {} already exists with the same individual, name, date, and "
            "schedule/recurrence",
            to_string(error.id));
    }
};

}  // namespace

// The header declares all five, since a declared destructor alone would suppress the implicit
// moves. The moves are noexcept, which lets a growing std::vector move errors instead of copying
// them.
Error::Error(const Error& other) = default;
Error::Error(Error&& other) noexcept = default;
Error& Error::operator=(const Error& other) = default;
Error& Error::operator=(Error&& other) noexcept = default;
Error::~Error() = default;

// The case counts as well as its contents: ActionNotFound and ActionAlreadyEnded for the same id
// are not equal.
bool operator==(const Error& left, const Error& right) {
    return left.value == right.value;
}

// The result is an ordinary Primitive case, so it compares and prints like any other primitive
// refusal.
Error Error::missing(std::string_view name) {
    return Error(primitives::error::Error::missing_value(name));
}

// Message has no state, so a fresh one serves each call.
std::string to_string(const Error& error) {
    return orvella::visit(Message{}, error.value);
}

}  // namespace orvella::domain::error
