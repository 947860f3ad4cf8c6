/*
 * Sets up test workspaces and drives them through edits. A Fixture starts from one active user;
 * each of its helpers fills in an operation, hands it to apply, which runs it on the cached
 * document with the fixture's own today, and unwraps the outcome through value_of. The results
 * feed the next step: a contact's id becomes the target of add_action, whose entry id complete
 * takes. The free functions make the dates, schedules and drafts these operations need.
 */
#include "app/core/domain/tests/fixture.hpp"

#include <stdexcept>

#include "app/core/domain/work/occurrence_work.hpp"

namespace orvella::domain::testing {

namespace {

// Unwraps a step that setup relies on. A refusal becomes an exception carrying its message, so a
// test does not go on with a workspace that lacks the step. The auto return type deduces a plain
// value, so the moved content outlives the local result.
template <class R>
auto value_of(R result) {
    if (!result) {
        throw std::runtime_error("fixture step refused: " + error::to_string(result.error()));
    }
    return std::move(*result);
}

}  // namespace

// The text must already be a well-formed date, since the unchecked parser is used and there is no
// refusal to pass on.
Date day(std::string_view iso) {
    return Date::from_str_unchecked(iso);
}

temporal::time::Instant at_noon(Date date) {
    // Whole days since 1970 plus twelve hours, in seconds: 2026-03-02 is day 20514, so the count
    // is 20514 * 86400 + 43200 = 1772452800. Dates before 1970 do not fit, because the count is
    // cast to an unsigned type.
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(
        date.sys_days().time_since_epoch() + std::chrono::hours(12));
    return {static_cast<std::uint64_t>(seconds.count()), 0};
}

Schedule once(Date date) {
    return Schedule{Schedule::OneTime{date}};
}

Schedule repeating(std::string_view repeats, Date starting) {
    return Schedule{Schedule::Repeating{{starting, std::string(repeats), std::nullopt}}};
}

work::entry::EntryDraft complete_draft(Date defer_to) {
    using primitives::string::NonEmptyString;
    using Text = documents::OperationValue<work::entry::OptionalText>;
    return {.observations = Text::changed(NonEmptyString::from_str("went well").value()),
            .sentiment = documents::OperationValue<std::optional<work::entry::Sentiment>>::changed(
                work::entry::Sentiment::Positive),
            .comments = Text::changed(NonEmptyString::from_str("follow up").value()),
            .next_action =
                documents::OperationValue<std::optional<work::entry::NextActionDraft>>::changed(
                    work::entry::NextActionDraft{work::entry::NextActionDraft::Defer{defer_to}})};
}

// The document is finished inside a lambda called on the spot, because the cache is initialised
// from a complete document: context and stage are in place before any operation runs.
Fixture::Fixture(Date today)
    : today_(today), cached_([] {
          auto document = WorkspaceDocument::for_new_user("Ada", "Lovelace",
                                                          {"align", "partner", "guide", "network"});
          document.user_context = "I build engines.";
          document.stage = documents::workspace::Stage::Active;
          return document;
      }()) {}

ContactId Fixture::add_contact(std::string_view first_name, std::string_view last_name,
                               ContactGroup group) {
    auto upserted = value_of(apply(people::contact::upsert::UpsertContactOperation{
        .first_name = std::string(first_name),
        .last_name = std::string(last_name),
        .context = "",
        .next_action = {people::contact::ContactNextStep::PlanOn{today_}},
        .avatar = std::nullopt,
        .group = group,
        .today = today_,
        .contact_id = std::nullopt,
        .replace_next_action = false}));
    return upserted.contact_id;
}

ContactId Fixture::add_contact_planned_on(Date plan_on, std::string_view first_name,
                                          ContactGroup group) {
    auto upserted = value_of(apply(people::contact::upsert::UpsertContactOperation{
        .first_name = std::string(first_name),
        .last_name = "",
        .context = "",
        .next_action = {people::contact::ContactNextStep::PlanOn{plan_on}},
        .avatar = std::nullopt,
        .group = group,
        .today = today_,
        .contact_id = std::nullopt,
        .replace_next_action = false}));
    return upserted.contact_id;
}

// The returned references name the records made for the action, among them its task, occurrence
// and entry, which later steps address.
work::ActionReferences Fixture::add_action(const IndividualId& target, std::string_view name,
                                           Schedule schedule) {
    return value_of(apply(work::action::create::CreateActionOperation{
        .action = {.name = std::string(name),
                   .schedule = std::move(schedule),
                   .target = target,
                   .kind = documents::work::action_kind::ActionKind::Event,
                   .owner = documents::work::action_kind::Owner::Mine},
        .today = today_}));
}

work::entry::EntryCompletion Fixture::complete(const EntryId& entry_id, Date defer_to) {
    return value_of(
        apply(work::entry::complete::CompleteEntryOperation{.draft = complete_draft(defer_to),
                                                            .entry_id = entry_id,
                                                            .completed_at = at_noon(today_),
                                                            .today = today_}));
}

// The unwrapped value is dropped; value_of is called for its exception on a refusal.
void Fixture::deactivate(const ContactId& contact_id) {
    value_of(apply(people::contact::deactivate::DeactivateContactOperation{contact_id}));
}

std::size_t open_schedule_tasks_for(const WorkspaceDocument& document,
                                    const IndividualId& individual) {
    return work::open_schedule_task_ids_for(document, individual).size();
}

}  // namespace orvella::domain::testing
