/*
 * Turns the tasks projection's profiles and the workspace document into the localized values that
 * task rows embed. The occurrence summary is built on the action summary, which gathers target,
 * kind, ownership, owner and recurrence from the smaller builders. The end and delete commands
 * share one template: each supplies a ready command and a function that explains an unavailable
 * reason, or answers none to drop the command. Nothing here changes the workspace; the commands
 * only carry events that open a workflow.
 */
#include "app/core/view/authenticated/active/ready/task_summaries/summary_values.hpp"

#include <optional>
#include <string>
#include <utility>

#include "app/core/documents/id.hpp"
#include "app/core/documents/people/individual.hpp"
#include "app/core/documents/work/schedule.hpp"
#include "app/core/domain/profile/summary.hpp"
#include "app/core/domain/profile/task.hpp"
#include "app/core/domain/workspace/reader.hpp"
#include "app/core/integration/known_refusal.hpp"
#include "app/core/integration/refusal_text.hpp"
#include "app/core/model/event.hpp"
#include "app/core/view/authenticated/active/ready/ownership/ownership.hpp"
#include "app/core/view/authenticated/active/ready/root_event.hpp"
#include "app/core/view/authenticated/active/ready/workspace_activity/active/workspace_commands.hpp"
#include "app/core/view/components/catalog/catalog_text.hpp"
#include "app/core/workspace_activity/active/update/active_workspace_event.hpp"

namespace orvella::view::authenticated::active::ready::task_summaries {

namespace {

using components::catalog_text;
using components::command::Command;
using components::command::CommandAction;
using documents::people::individual::IndividualId;
using ::orvella::workspace_activity::active::ActiveWorkspaceEvent;
using ::orvella::workspace_activity::active::ActiveWorkspaceWorkflowOpen;
using target::TargetKindViewModel;

// Wraps the request twice, first as the workspace's OpenWorkflow event and then as a root event,
// the form a command holds.
model::Event open_workflow(ActiveWorkspaceWorkflowOpen request) {
    return active_workspace_root_event(
        ActiveWorkspaceEvent{ActiveWorkspaceEvent::OpenWorkflow{std::move(request)}});
}

// Why a removal command is unavailable, and the same again in the person's words for the
// disabled command to say.
template <class Reason>
struct Explained {
    Reason reason;
    std::string message;
};

template <class Reason>
Explained<Reason> violation(std::string words) {
    // Braced initializers run left to right, so the reason copies `words` before the message moves
    // them out; swapping the two would hand the reason a moved-from string.
    return {Reason{typename Reason::InvariantViolation{words}}, std::move(words)};
}

template <class Reason>
Explained<Reason> missing_action(localization::Locale locale) {
    return {Reason{typename Reason::MissingAction{}},
            catalog_text("app_intents.errors.not_found", locale)};
}

// Ending and deleting an action are confirmed alike: the command, what it removes and, while it
// is unavailable, why. `explain` answers none where the reason hides the command altogether.
template <class ViewModel, class Availability, class Explain>
std::optional<ViewModel> removal_command(Command command, std::string confirmation,
                                         const Availability& availability, Explain explain) {
    using Impact = typename decltype(ViewModel::impact)::value_type;
    using Reason = typename decltype(ViewModel::unavailable_reason)::value_type;
    // Both stay empty when no unavailable reason is given and both are filled from one explanation
    // otherwise, so a caller finds either the pair or neither.
    std::optional<Reason> reason;
    std::optional<std::string> message;
    if (availability.unavailable_reason) {
        auto explained = explain(*availability.unavailable_reason);
        if (!explained) {
            // Leaves before the view model is built: the row gets no command at all, whereas an
            // explained reason yields a command with its message.
            return std::nullopt;
        }
        reason = std::move(explained->reason);
        message = std::move(explained->message);
    }
    // Impact does not depend on the reason: an available command can state what it would remove,
    // and absent counts give an absent impact rather than zeros.
    std::optional<Impact> impact;
    if (const auto& counts = availability.impact) {
        // Filled by position, so the order must suit the impact types of both view models: 4
        // occurrences, 3 tasks and 2 entries are passed as {4, 3, 2}.
        impact = Impact{counts->occurrences, counts->tasks, counts->entries};
    }
    // `command` goes in as the caller built it; its available flag is not derived from the reason
    // here, so the two have to agree in the availability passed in.
    return ViewModel{std::move(command), std::move(confirmation), std::move(impact),
                     std::move(reason), std::move(message)};
}

}  // namespace

target::TargetViewModel target_view_model(const domain::workspace::WorkspaceReader& reader,
                                          const avatar::WorkspaceAvatarStatuses& avatars,
                                          const IndividualId& target, localization::Locale locale) {
    if (const auto* contact = get_if<IndividualId::Contact>(&target.value)) {
        // Stays empty when the reader has no such contact, which leads to the same fallback as a
        // stored contact without a name; the id and the avatar still follow the requested id.
        std::string name;
        if (const auto* stored = reader.contact(contact->id)) {
            name = workspace_activity::active::contact_name(stored->first_name, stored->last_name);
        }
        return {TargetKindViewModel::Contact, documents::id::to_string(contact->id),
                workspace_activity::active::target_name_or_fallback(TargetKindViewModel::Contact,
                                                                    std::move(name), locale),
                avatars.contact(contact->id)};
    }
    // The user's name sits in the document itself, not among the contacts, and the user's target
    // carries no id, so it has to be told apart by its kind.
    const auto& document = reader.document();
    return {TargetKindViewModel::User, std::nullopt,
            workspace_activity::active::target_name_or_fallback(
                TargetKindViewModel::User,
                workspace_activity::active::contact_name(document.user_first_name,
                                                         document.user_last_name),
                locale),
            avatars.user};
}

// Needs no reader, since the summary brings the name along. That name still passes through the
// fallback, but it is not put together from first and last name here.
target::TargetViewModel target_view_model_from_summary(
    const avatar::WorkspaceAvatarStatuses& avatars,
    const domain::profile::IndividualSummary& summary, localization::Locale locale) {
    if (const auto* contact = get_if<IndividualId::Contact>(&summary.individual_id.value)) {
        return {TargetKindViewModel::Contact, documents::id::to_string(contact->id),
                workspace_activity::active::target_name_or_fallback(TargetKindViewModel::Contact,
                                                                    summary.display_name, locale),
                avatars.contact(contact->id)};
    }
    return {TargetKindViewModel::User, std::nullopt,
            workspace_activity::active::target_name_or_fallback(TargetKindViewModel::User,
                                                                summary.display_name, locale),
            avatars.user};
}

actions::ActionKindValue action_kind_value(actions::ActionKind kind, localization::Locale locale) {
    // Commitment has its own label and any other kind reads as an event, so a further kind would
    // need its own branch.
    return {kind,
            catalog_text(kind == actions::ActionKind::Commitment ? "active.tasks.action.commitment"
                                                                 : "active.tasks.action.event",
                         locale)};
}

actions::OwnerValue owner_value(actions::Owner owner, localization::Locale locale) {
    return {owner, ownership::owner_label(owner, locale)};
}

actions::ActionRecurrenceViewModel action_recurrence_view_model(
    const documents::work::schedule::Recurrence& recurrence) {
    // An open-ended recurrence has no ending, which must stay distinct from a date: the value is
    // then nullopt, not an empty string.
    return {recurrence.repeats, recurrence.starting.into_iso_string(),
            recurrence.ending ? std::optional(recurrence.ending->into_iso_string()) : std::nullopt};
}

// Joins two profiles: the action gives only its id and recurrence, while name, date, kind and
// owner are those of the occurrence. An occurrence that differs from its action therefore shows
// its own values.
actions::ActionSummaryViewModel action_summary_view_model_from_profile(
    const avatar::WorkspaceAvatarStatuses& avatars,
    const domain::profile::TaskActionProfile& action,
    const domain::profile::TaskOccurrenceProfile& occurrence,
    const domain::profile::IndividualSummary& individual, std::optional<std::string> task_id,
    std::string due, localization::Locale locale) {
    return {documents::id::to_string(action.action_id),
            documents::id::to_string(occurrence.occurrence_id),
            std::move(task_id),
            occurrence.name,
            occurrence.date.into_iso_string(),
            std::move(due),
            target_view_model_from_summary(avatars, individual, locale),
            action_kind_value(occurrence.kind, locale),
            ownership::ownership_view_model(occurrence.owner, occurrence.kind, locale),
            owner_value(occurrence.owner, locale),
            action.recurrence ? std::optional(action_recurrence_view_model(*action.recurrence))
                              : std::nullopt};
}

std::string blocked_words(::orvella::integration::command::ChangeBlocked reason,
                          localization::Locale locale) {
    return catalog_text(::orvella::integration::command::refusal_text(reason).key, locale);
}

std::string refusal_words(const std::optional<::orvella::domain::error::Error>& refusal,
                          localization::Locale locale) {
    if (!refusal) {
        return {};
    }
    // `blocked` below points into `known`, so `known` has to stay a named local until the words
    // are made.
    const auto known = ::orvella::integration::command::known_refusal(*refusal);
    const auto* blocked =
        known ? get_if<::orvella::integration::command::CommandFailure::Blocked>(&known->value)
              : nullptr;
    // Only a Blocked failure gets localized words here; a refusal that is unknown, or known as
    // another failure, falls back to the domain's text, which is not given the locale.
    return blocked != nullptr ? blocked_words(blocked->reason, locale)
                              : domain::error::to_string(*refusal);
}

std::optional<actions::ActionEndCommandViewModel> action_end_command_view_model_from_profile(
    const documents::id::ActionId& action, const domain::profile::TaskEndAvailability& end,
    localization::Locale locale) {
    using Kind = domain::profile::EndUnavailableKind;
    using Reason = actions::ActionEndUnavailableReasonViewModel;
    return removal_command<actions::ActionEndCommandViewModel>(
        {catalog_text("active.action.end", locale), icon::AppIcon::EndAction,
         CommandAction::EndAction,
         open_workflow({ActiveWorkspaceWorkflowOpen::EndAction{
             domain_identifiers::ActionIdValue::from(action)}}),
         end.available},
        catalog_text("active.action.end_confirmation", locale), end,
        [&](const auto& unavailable) -> std::optional<Explained<Reason>> {
            switch (unavailable.kind) {
                case Kind::InvariantViolation:
                    return violation<Reason>(refusal_words(unavailable.refusal, locale));
                // Said in the person's words, since it tells them what to do before ending.
                case Kind::OnlyNextAction:
                    // This kind travels as an InvariantViolation reason, so only the words set it
                    // apart from the case above.
                    return violation<Reason>(blocked_words(
                        ::orvella::integration::command::ChangeBlocked::OnlyRequiredNextAction,
                        locale));
                case Kind::MissingAction:
                    return missing_action<Reason>(locale);
                // These hide the command. They are listed rather than left to a default, so that
                // compiler warnings about unhandled enumerators can point out a new kind.
                case Kind::NotRecurring:
                case Kind::NoCompletedHistory:
                case Kind::AlreadyEnded:
                case Kind::Refused:
                    break;
            }
            return std::nullopt;
        });
}

std::optional<actions::ActionDeleteCommandViewModel> action_delete_command_view_model_from_profile(
    const documents::id::ActionId& action,
    const domain::profile::TaskDeleteAvailability& availability, localization::Locale locale) {
    using Kind = domain::profile::DeleteUnavailableKind;
    using Reason = actions::ActionDeleteUnavailableReasonViewModel;
    // Takes the same path as ending, with its own kinds: existing completed history keeps the
    // delete command in the row with a message, whereas a lack of it hides the end command.
    return removal_command<actions::ActionDeleteCommandViewModel>(
        {catalog_text("active.action.delete_task", locale), icon::AppIcon::Delete,
         CommandAction::DeleteTask,
         open_workflow({ActiveWorkspaceWorkflowOpen::DeleteAction{
             domain_identifiers::ActionIdValue::from(action)}}),
         availability.available},
        catalog_text("active.action.delete_confirmation", locale), availability,
        [&](const auto& unavailable) -> std::optional<Explained<Reason>> {
            switch (unavailable.kind) {
                case Kind::CompletedHistory:
                    return Explained<Reason>{
                        Reason{Reason::CompletedHistory{}},
                        catalog_text("app_intents.errors.completed_journal", locale)};
                case Kind::InvariantViolation:
                    return violation<Reason>(refusal_words(unavailable.refusal, locale));
                case Kind::MissingAction:
                    return missing_action<Reason>(locale);
                case Kind::Refused:
                    break;
            }
            return std::nullopt;
        });
}

std::string sentiment_label(documents::work::reaction::Sentiment sentiment,
                            localization::Locale locale) {
    using documents::work::reaction::Sentiment;
    switch (sentiment) {
        case Sentiment::Negative:
            return catalog_text("active.tasks.journal.sentiment.negative", locale);
        case Sentiment::Positive:
            return catalog_text("active.tasks.journal.sentiment.positive", locale);
        // Neutral shares the default, so a value outside the enumerators still gets a label and
        // each path returns.
        default:
            return catalog_text("active.tasks.journal.sentiment.neutral", locale);
    }
}

occurrences::OccurrenceStateValue occurrence_state_value(occurrences::ShownOccurrenceState state,
                                                         localization::Locale locale) {
    using State = occurrences::ShownOccurrenceState;
    switch (state) {
        case State::Skipped:
            return {state, catalog_text("active.tasks.occurrence.state.skipped", locale)};
        case State::Completed:
            return {state, catalog_text("active.tasks.completed", locale)};
        // Scheduled leaves the switch for the shared return, which also serves a value outside the
        // enumerators; without a default, a compiler can warn when a state is added.
        case State::Scheduled:
            break;
    }
    return {state, catalog_text("active.tasks.occurrence.state.scheduled", locale)};
}

occurrences::OccurrenceSummaryViewModel occurrence_summary_view_model_from_profile(
    const avatar::WorkspaceAvatarStatuses& avatars,
    const domain::profile::TaskOccurrenceProfile& occurrence,
    const domain::profile::TaskActionProfile& action,
    const domain::profile::IndividualSummary& individual, std::optional<std::string> task_id,
    std::string due, localization::Locale locale) {
    // Built first because the fields below are taken from it, so ids, date and labels are made
    // once and agree between the two summaries.
    auto summary = action_summary_view_model_from_profile(
        avatars, action, occurrence, individual, std::move(task_id), std::move(due), locale);
    // The shown state is worked out from the stored state together with whether a completion time
    // exists. `summary` is copied field by field and moved only in the last initializer; as braces
    // evaluate in order, moving it earlier would leave the later fields reading moved-from
    // strings.
    return {summary.occurrence_id,
            summary.id,
            occurrence.name,
            summary.date,
            occurrence_state_value(documents::work::occurrence::shown_state(
                                       occurrence.state, occurrence.completed_at.has_value()),
                                   locale),
            summary.target,
            summary.kind,
            summary.ownership,
            summary.owner,
            std::move(summary)};
}

}  // namespace orvella::view::authenticated::active::ready::task_summaries
