/*
 * Builds an in-memory workspace with a fixed today and gives tests short calls to change it and
 * query it. Most changes run real domain operations through the store's transactions, so the test
 * data obeys the same rules as ordinary edits, and a refusal is thrown at once. The user's context
 * and group names are written by replacing the whole document instead. Queries then read whatever
 * the store holds at that moment, so the order of the calls decides what a test sees.
 */
#include "app/core/integration/tests/workspace.hpp"

#include <chrono>
#include <stdexcept>
#include <string>
#include <utility>

#include "app/core/domain/people/contact/operations.hpp"
#include "app/core/domain/work/action/create.hpp"
#include "app/core/domain/work/entry/operations.hpp"

namespace orvella::integration::testing {

namespace {

// Unwraps the result of an edit or throws with the step's name and the domain's reason. A setup
// step that is refused thus stops the test there, instead of surfacing later as a puzzling
// mismatch. The value is moved out, so the caller owns it.
template <class R>
auto accepted(R result, const char* what) {
    if (!result) {
        throw std::runtime_error(std::string(what) +
                                 " refused: " + domain::error::to_string(result.error()));
    }
    return std::move(*result);
}

}  // namespace

// Does no checking of its own, so pass a well-formed date such as 2026-03-10.
Date day(std::string_view iso) {
    return Date::from_str_unchecked(iso);
}

// Today is fixed and not read from the clock, which keeps due, upcoming and completed work the
// same on whatever day the tests run.
Workspace::Workspace(bool onboarding) : today_(day("2026-03-10")) {
    auto document = documents::workspace::WorkspaceDocument::for_new_user(
        "Ada", "Lovelace", {"align", "partner", "guide", "network"});
    // The stage decides which overview is read: the onboarding steps or the ready one.
    document.stage =
        onboarding ? documents::workspace::Stage::Onboarding : documents::workspace::Stage::Active;
    store_ =
        std::make_unique<workspace_activity::MemoryWorkspaceStore>(std::move(document), today_);
    // Stands in for the avatar lookup: it ignores which asset is asked for and reports it as still
    // loading.
    avatars_ = [](const documents::assets::WorkspaceAssetReference&) {
        return snapshots::AvatarStatus{snapshots::AvatarStatus::Hydrating{}};
    };
}

// Adds a new contact, since no contact_id is given, and plans the next step for today. That plan
// is why an active contact starts with one schedule task due at once. The identifier returned is
// the one the operation assigned.
documents::id::ContactId Workspace::add_contact(std::string_view first_name,
                                                std::string_view last_name,
                                                documents::people::group::ContactGroup group) {
    return accepted(
               store_->cached().try_edit_transaction(
                   domain::people::contact::upsert::UpsertContactOperation{
                       .first_name = std::string(first_name),
                       .last_name = std::string(last_name),
                       .context = "met at work",
                       .next_action = {domain::people::contact::ContactNextStep::PlanOn{today_}},
                       .avatar = std::nullopt,
                       .group = group,
                       .today = today_,
                       .contact_id = std::nullopt,
                       .replace_next_action = false},
                   today_),
               "contact")
        .contact_id;
}

// The result carries nothing that tests need, but it still passes through accepted so that a
// refusal is not lost.
void Workspace::deactivate(const documents::id::ContactId& contact) {
    accepted(store_->cached().try_edit_transaction(
                 domain::people::contact::deactivate::DeactivateContactOperation{contact}, today_),
             "deactivation");
}

// Creates a one-time action on the given date. The returned references name the task, entry,
// action and occurrence made with it, so tests can look each of them up.
domain::work::ActionReferences Workspace::add_action(
    const documents::people::individual::IndividualId& target, std::string_view name, Date date) {
    return accepted(store_->cached().try_edit_transaction(
                        domain::work::action::create::CreateActionOperation{
                            {.name = std::string(name),
                             .schedule = {documents::work::schedule::Schedule::OneTime{date}},
                             .target = target,
                             .kind = documents::work::action_kind::ActionKind::Event,
                             .owner = documents::work::action_kind::Owner::Mine},
                            today_},
                        today_),
                    "action");
}

// Same as add_action but with a repeating schedule. The rule is passed on as text, such as "every
// 2 weeks", and one that the domain refuses ends in an exception.
domain::work::ActionReferences Workspace::add_series(
    const documents::people::individual::IndividualId& target, std::string_view name,
    std::string_view repeats, Date starting) {
    using documents::work::schedule::Schedule;
    return accepted(
        store_->cached().try_edit_transaction(
            domain::work::action::create::CreateActionOperation{
                {.name = std::string(name),
                 .schedule = {Schedule::Repeating{{starting, std::string(repeats), std::nullopt}}},
                 .target = target,
                 .kind = documents::work::action_kind::ActionKind::Event,
                 .owner = documents::work::action_kind::Owner::Mine},
                today_},
            today_),
        "series");
}

// Completes an entry today with a fixed reaction: calm, positive, fine. The date given is used
// just to defer the next action.
void Workspace::complete(const documents::id::EntryId& entry, Date defer_to) {
    namespace work_entry = domain::work::entry;
    using Text = documents::OperationValue<work_entry::OptionalText>;
    // Seconds since the epoch at noon UTC: 2026-03-10 begins at 1,773,100,800, and 12 hours more
    // make 1,773,144,000. Noon keeps the calendar date the same under a zone offset of less than
    // 12 hours.
    const auto noon = std::chrono::duration_cast<std::chrono::seconds>(
        today_.sys_days().time_since_epoch() + std::chrono::hours(12));
    accepted(
        store_->cached().try_edit_transaction(
            work_entry::complete::CompleteEntryOperation{
                .draft =
                    work_entry::EntryDraft{
                        Text::changed(primitives::string::NonEmptyString::from_optional("calm")),
                        documents::OperationValue<std::optional<work_entry::Sentiment>>::changed(
                            work_entry::Sentiment::Positive),
                        Text::changed(primitives::string::NonEmptyString::from_optional("fine")),
                        documents::OperationValue<std::optional<work_entry::NextActionDraft>>::
                            changed(work_entry::NextActionDraft{
                                work_entry::NextActionDraft::Defer{defer_to}})},
                .entry_id = entry,
                .completed_at = {static_cast<std::uint64_t>(noon.count()), 0},
                .today = today_},
            today_),
        "completion");
}

// Changes a local document and then puts it in place of the stored one. Without the replace call
// the store would keep the old context.
void Workspace::set_user_context(std::string_view context) {
    auto document = store_->document();
    document.user_context = std::string(context);
    store_->cached().replace(std::move(document));
}

// Takes the same path as set_user_context, outside the transactions, so there is no result to
// check.
void Workspace::rename_group(documents::people::group::ContactGroup group, std::string_view name) {
    auto document = store_->document();
    document.update_group_name(group, std::string(name));
    store_->cached().replace(std::move(document));
}

// Runs the query directly against the current state. No request identifier, timer or retained
// response is involved, so the answer comes straight back.
query::QueryAnswer Workspace::read(const query::QueryRequest& request) const {
    return query::read(request, context());
}

}  // namespace orvella::integration::testing
