/*
 * Builds, as plain values, the events a test feeds to a device; nothing here sends one or keeps
 * state between calls. An innermost event is wrapped outwards, by onboarding_step or
 * active_workspace, then by into_activity, which hands it to ready. Where a function returns a
 * vector, its order is the order to send in: a closing Save or Confirm carries no id and relies on
 * the event before it that opened the form or deletion. One filled contact form serves both the
 * onboarding and the active workspace, which differ just in the wrapper put around its fields.
 */
#include "tests/e2e/activity_events.hpp"

#include <algorithm>
#include <iterator>
#include <utility>

#include "app/core/model/event.hpp"
#include "app/core/workspace_activity/active/update/active_workspace_event.hpp"
#include "app/core/workspace_activity/onboard/activity/onboarding_event.hpp"
#include "app/core/workspace_activity/screens/tasks/screen/tasks_screen_event.hpp"
#include "tests/e2e/root_events.hpp"

namespace orvella::e2e::send {

namespace {

using model::initialized::authenticated::active::ready::ReadyActiveModelEvent;
using workspace_activity::active::ActiveWorkspaceEvent;
using workspace_activity::activity::WorkspaceActivityEvent;
using workspace_activity::onboard::OnboardingEvent;
using ContactEvent = workspace_activity::workflows::contact::ContactWorkflowEvent;
namespace people = workspace_activity::onboard::people;

// The single way out of this file: both wrappers below end here, so a change to how an activity
// event reaches the ready state is made in one place.
model::Event into_activity(WorkspaceActivityEvent event) {
    return ready({ReadyActiveModelEvent::Activity{std::move(event)}});
}

// For events of the onboarding screens; the same form event sent through active_workspace would be
// addressed to the other activity case.
Event onboarding_step(OnboardingEvent event) {
    return into_activity({WorkspaceActivityEvent::Onboarding{std::move(event)}});
}

Event active_workspace(ActiveWorkspaceEvent event) {
    return into_activity({WorkspaceActivityEvent::Active{std::move(event)}});
}

// The contact form filled as a person fills it, then saved.
std::vector<ContactEvent> filled_contact_form(const std::string& first_name,
                                              const std::string& last_name) {
    // Save must stay the last element: onboarding_contact inserts the picture one place before the
    // end. The context, group and deferral are fixed, so two contacts made here differ by name
    // alone.
    return {{ContactEvent::EditFirstName{typed(first_name)}},
            {ContactEvent::EditLastName{typed(last_name)}},
            {ContactEvent::EditContext{typed("Met at the computing lab")}},
            {ContactEvent::SelectGroup{documents::people::group::ContactGroup::Partner}},
            {ContactEvent::ChooseDefer{}},
            {ContactEvent::Save{}}};
}

// Shared by the user's and a contact's picture, which differ in the target alone. The bytes are
// taken by value and moved into the event, so a caller that moves its buffer in pays for no copy.
Event avatar_set(workspace_activity::avatar::AvatarTarget target, std::vector<std::uint8_t> bytes,
                 const std::string& extension) {
    return active_workspace(
        {ActiveWorkspaceEvent::Avatar{{workspace_activity::avatar::AvatarEvent::Set{
            std::move(target), {std::move(bytes), extension}}}}});
}

}  // namespace

Event user_context(const std::string& text) {
    namespace user = workspace_activity::onboard::user;
    return onboarding_step(
        {OnboardingEvent::User{{user::UserScreenEvent::EditContext{typed(text)}}}});
}

// Four events, two screens: the context is typed and submitted, then the goal is selected and
// proceeded from. The sequence stops with no event for the people step, so a caller can add
// contacts, or none, before onboarding_finish.
std::vector<Event> onboarding_to_people() {
    namespace user = workspace_activity::onboard::user;
    namespace goal = workspace_activity::onboard::goal_screen;
    return {user_context("Engines"),
            onboarding_step({OnboardingEvent::User{{user::UserScreenEvent::Submit{}}}}),
            onboarding_step({OnboardingEvent::Goal{{goal::GoalScreenEvent::Select{
                workspace_activity::onboard::goal::Goal::LeadMyTeam}}}}),
            onboarding_step({OnboardingEvent::Goal{{goal::GoalScreenEvent::Proceed{}}}})};
}

// Gives seven events without a picture (Add and the form's six) and eight with one. It leaves the
// people step open, so it can be repeated for further contacts before onboarding_finish.
std::vector<Event> onboarding_contact(const std::string& first_name, const std::string& last_name,
                                      std::vector<std::uint8_t> picture) {
    std::vector<Event> steps{
        onboarding_step({OnboardingEvent::People{{people::PeopleScreenEvent::Add{}}}})};
    auto fields = filled_contact_form(first_name, last_name);
    // With a picture the six fields become seven: SetAvatar lands at index 5 and Save moves to
    // index 6. Appending it instead would send the picture after the save.
    if (!picture.empty()) {
        // Chosen in the form before it is saved.
        fields.insert(fields.end() - 1,
                      ContactEvent{ContactEvent::SetAvatar{{std::move(picture), "png"}}});
    }
    // The form's events know nothing of the onboarding; each is moved into the people step's
    // Contact case, keeping its order.
    for (auto& field : fields) {
        steps.push_back(onboarding_step(
            {OnboardingEvent::People{{people::PeopleScreenEvent::Contact{std::move(field)}}}}));
    }
    return steps;
}

std::vector<Event> onboarding_finish() {
    namespace review = workspace_activity::onboard::review;
    return {onboarding_step({OnboardingEvent::People{{people::PeopleScreenEvent::Proceed{}}}}),
            onboarding_step({OnboardingEvent::Review{{review::ReviewScreenEvent::Finish{}}}})};
}

std::vector<Event> onboarding_with_contact(const std::string& first_name,
                                           const std::string& last_name) {
    auto steps = onboarding_to_people();
    // The braced parts are built and visited left to right, so the contact precedes the finish.
    // Each part is a copy, because a braced list's elements are const, and its events can then be
    // moved out. In all 4 + 7 + 2 = 13 events.
    for (auto part : {onboarding_contact(first_name, last_name), onboarding_finish()}) {
        std::move(part.begin(), part.end(), std::back_inserter(steps));
    }
    return steps;
}

std::vector<Event> add_contact(const std::string& first_name, const std::string& last_name) {
    using Open = workspace_activity::active::ActiveWorkspaceWorkflowOpen;
    using Workflow = workspace_activity::workflows::ActiveWorkspaceWorkflowEvent;
    std::vector<Event> steps{
        active_workspace({ActiveWorkspaceEvent::OpenWorkflow{{Open::AddContact{}}}})};
    // Same fields as in the onboarding, wrapped as a workflow event; the opening event has to come
    // first, since these name no form of their own.
    for (auto& field : filled_contact_form(first_name, last_name)) {
        steps.push_back(active_workspace(
            {ActiveWorkspaceEvent::Workflow{{Workflow::Contact{std::move(field)}}}}));
    }
    return steps;
}

std::vector<Event> start_contact_edit(const domain_identifiers::ContactIdValue& contact,
                                      const std::string& first_name) {
    using Open = workspace_activity::active::ActiveWorkspaceWorkflowOpen;
    using Workflow = workspace_activity::workflows::ActiveWorkspaceWorkflowEvent;
    // Only the opening event names the contact. Stopping before Save lets a test make something
    // else happen while the edit is pending, then finish it with save_contact_form.
    return {active_workspace({ActiveWorkspaceEvent::OpenWorkflow{{Open::EditContact{contact}}}}),
            active_workspace({ActiveWorkspaceEvent::Workflow{
                {Workflow::Contact{{ContactEvent::EditFirstName{typed(first_name)}}}}}})};
}

// Carries no contact, so it applies to whichever contact form is open, whether opened to add or to
// edit.
Event save_contact_form() {
    using Workflow = workspace_activity::workflows::ActiveWorkspaceWorkflowEvent;
    return active_workspace(
        {ActiveWorkspaceEvent::Workflow{{Workflow::Contact{{ContactEvent::Save{}}}}}});
}

std::vector<Event> delete_contact(const domain_identifiers::ContactIdValue& contact) {
    using Open = workspace_activity::active::ActiveWorkspaceWorkflowOpen;
    using Workflow = workspace_activity::workflows::ActiveWorkspaceWorkflowEvent;
    using Delete = workspace_activity::workflows::contact_delete::ContactDeleteWorkflowEvent;
    // Confirm names no contact; the one to delete is fixed by the opening event, so the pair must
    // stay together and in this order.
    return {active_workspace({ActiveWorkspaceEvent::OpenWorkflow{{Open::DeleteContact{contact}}}}),
            active_workspace(
                {ActiveWorkspaceEvent::Workflow{{Workflow::ContactDelete{{Delete::Confirm{}}}}}})};
}

Event journal_observations(std::uint64_t attachment, const std::string& text) {
    using Tasks = workspace_activity::screens::tasks::TasksScreenEvent;
    // The attachment number travels beside the text to tell which attached form is meant;
    // journal_comments differs from this in the Tasks case alone.
    return active_workspace({ActiveWorkspaceEvent::Tasks{Tasks{Tasks::Observations{
        {attachment,
         {workspace_activity::live_text::LiveTextContentEvent::Edited{typed(text)}}}}}}});
}

Event journal_comments(std::uint64_t attachment, const std::string& text) {
    using Tasks = workspace_activity::screens::tasks::TasksScreenEvent;
    return active_workspace({ActiveWorkspaceEvent::Tasks{Tasks{Tasks::Comments{
        {attachment,
         {workspace_activity::live_text::LiveTextContentEvent::Edited{typed(text)}}}}}}});
}

Event journal_sentiment(const std::string& entry_id,
                        documents::work::reaction::Sentiment sentiment) {
    using Tasks = workspace_activity::screens::tasks::TasksScreenEvent;
    // The text must parse as an entry id: its value is taken straight away, with no fallback for
    // other input.
    return active_workspace({ActiveWorkspaceEvent::Tasks{Tasks{Tasks::EditEntrySentiment{
        domain_identifiers::EntryIdValue::from_str(entry_id).value(), sentiment}}}});
}

Event move_contact(const domain_identifiers::ContactIdValue& contact,
                   documents::people::group::ContactGroup group) {
    return active_workspace({ActiveWorkspaceEvent::MoveContact{contact, group}});
}

Event defer_task(const domain_identifiers::TaskIdValue& task, temporal::date::Date date) {
    using Tasks = workspace_activity::screens::tasks::TasksScreenEvent;
    using Picker = forms::forms::date::date_picker::DatePickerEvent;
    // No date menu is opened first: the selection goes out with the task's id beside it, and the
    // date is turned into the picker's own option.
    return active_workspace({ActiveWorkspaceEvent::Tasks{Tasks{Tasks::EditTaskDate{
        task, Picker{Picker::Select{
                  forms::forms::date::date_picker::DatePickerOption::from_date(date)}}}}}});
}

Event reschedule_occurrence(const domain_identifiers::OccurrenceIdValue& occurrence,
                            temporal::date::Date date) {
    using Tasks = workspace_activity::screens::tasks::TasksScreenEvent;
    using Picker = forms::forms::date::date_picker::DatePickerEvent;
    return active_workspace({ActiveWorkspaceEvent::Tasks{Tasks{Tasks::EditOccurrenceDate{
        occurrence, Picker{Picker::Select{
                        forms::forms::date::date_picker::DatePickerOption::from_date(date)}}}}}});
}

Event user_avatar(std::vector<std::uint8_t> bytes, const std::string& extension) {
    return avatar_set({workspace_activity::avatar::AvatarTarget::User{}}, std::move(bytes),
                      extension);
}

Event contact_avatar(const domain_identifiers::ContactIdValue& contact,
                     std::vector<std::uint8_t> bytes, const std::string& extension) {
    return avatar_set({workspace_activity::avatar::AvatarTarget::Contact{contact}},
                      std::move(bytes), extension);
}

Event show_contact(const domain_identifiers::ContactIdValue& contact) {
    namespace screens = workspace_activity::screens;
    // A contact sits one level deeper than a group: it is a selection within the Individual
    // destination, while show_group names its group directly in the destination.
    return active_workspace(
        {ActiveWorkspaceEvent::SelectRoot{{screens::WorkspaceDestination::Individual{
            {screens::IndividualScreenSelection::Contact{contact}}}}}});
}

Event show_group(documents::people::group::ContactGroup group) {
    namespace screens = workspace_activity::screens;
    return active_workspace(
        {ActiveWorkspaceEvent::SelectRoot{{screens::WorkspaceDestination::Group{group}}}});
}

Event remove_contact_avatar(const domain_identifiers::ContactIdValue& contact) {
    namespace avatar = workspace_activity::avatar;
    // Built here and not through avatar_set, which makes Set events alone; a removal needs the
    // target and no bytes or extension.
    return active_workspace({ActiveWorkspaceEvent::Avatar{
        {avatar::AvatarEvent::Remove{{avatar::AvatarTarget::Contact{contact}}}}}});
}

}  // namespace orvella::e2e::send
