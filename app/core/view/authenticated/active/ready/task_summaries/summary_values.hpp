// The small values the task rows embed, built from the tasks projection: whom work is for, an
// action's kind, owner and recurrence, its summary behind one occurrence, its delete and end
// commands, and the occurrence's state and summary.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "app/core/documents/work/reaction.hpp"
#include "app/core/localization/locale.hpp"
#include "app/core/view/authenticated/active/ready/avatar/avatar_statuses.hpp"
#include "app/core/view/authenticated/active/ready/task_summaries/actions/action_summary.hpp"
#include "app/core/view/authenticated/active/ready/task_summaries/occurrences/occurrence_summary.hpp"
#include "app/core/view/authenticated/active/ready/task_summaries/target.hpp"

namespace orvella::documents::people::individual {
struct IndividualId;
}  // namespace orvella::documents::people::individual

namespace orvella::documents::work::schedule {
struct Recurrence;
}  // namespace orvella::documents::work::schedule

namespace orvella::domain::profile {
struct IndividualSummary;
struct TaskActionProfile;
struct TaskOccurrenceProfile;
struct TaskDeleteAvailability;
struct TaskEndAvailability;
}  // namespace orvella::domain::profile

namespace orvella::domain::error {
struct Error;
}  // namespace orvella::domain::error

namespace orvella::integration::command {
enum class ChangeBlocked : std::uint32_t;
}  // namespace orvella::integration::command

namespace orvella::domain::workspace {
class WorkspaceReader;
}  // namespace orvella::domain::workspace

namespace orvella::view::authenticated::active::ready::task_summaries {

// The user or a contact as the workspace holds it now: its trimmed name, "Unknown contact" for a
// contact gone or without a name, "You" for the user without one.
target::TargetViewModel target_view_model(const domain::workspace::WorkspaceReader& reader,
                                          const avatar::WorkspaceAvatarStatuses& avatars,
                                          const documents::people::individual::IndividualId& target,
                                          localization::Locale locale);
// The same from a projection's summary, whose display name is taken as it stands.
target::TargetViewModel target_view_model_from_summary(
    const avatar::WorkspaceAvatarStatuses& avatars,
    const domain::profile::IndividualSummary& summary, localization::Locale locale);

actions::ActionKindValue action_kind_value(actions::ActionKind kind, localization::Locale locale);
actions::OwnerValue owner_value(actions::Owner owner, localization::Locale locale);
actions::ActionRecurrenceViewModel action_recurrence_view_model(
    const documents::work::schedule::Recurrence& recurrence);

actions::ActionSummaryViewModel action_summary_view_model_from_profile(
    const avatar::WorkspaceAvatarStatuses& avatars,
    const domain::profile::TaskActionProfile& action,
    const domain::profile::TaskOccurrenceProfile& occurrence,
    const domain::profile::IndividualSummary& individual, std::optional<std::string> task_id,
    std::string due, localization::Locale locale);

// A reason the workspace's rules name, in the words every refusal of it uses, the intents' too.
std::string blocked_words(::orvella::integration::command::ChangeBlocked reason,
                          localization::Locale locale);
// Why the rules refuse a change, in the person's words when the reason is known; the domain's own
// message for one nobody foresaw; empty without a refusal.
std::string refusal_words(const std::optional<::orvella::domain::error::Error>& refusal,
                          localization::Locale locale);

// Absent for the refusals the row does not offer at all (a one-time action, no history, ...).
std::optional<actions::ActionEndCommandViewModel> action_end_command_view_model_from_profile(
    const documents::id::ActionId& action, const domain::profile::TaskEndAvailability& end,
    localization::Locale locale);
std::optional<actions::ActionDeleteCommandViewModel> action_delete_command_view_model_from_profile(
    const documents::id::ActionId& action,
    const domain::profile::TaskDeleteAvailability& availability, localization::Locale locale);

// "Negative", "Neutral", "Positive" in English.
std::string sentiment_label(documents::work::reaction::Sentiment sentiment,
                            localization::Locale locale);

occurrences::OccurrenceStateValue occurrence_state_value(occurrences::ShownOccurrenceState state,
                                                         localization::Locale locale);
occurrences::OccurrenceSummaryViewModel occurrence_summary_view_model_from_profile(
    const avatar::WorkspaceAvatarStatuses& avatars,
    const domain::profile::TaskOccurrenceProfile& occurrence,
    const domain::profile::TaskActionProfile& action,
    const domain::profile::IndividualSummary& individual, std::optional<std::string> task_id,
    std::string due, localization::Locale locale);

}  // namespace orvella::view::authenticated::active::ready::task_summaries
