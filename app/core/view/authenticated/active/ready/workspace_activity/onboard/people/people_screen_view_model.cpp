/*
 * Builds the people step from the reader's stored contacts and the screen's open workflows.
 * Contacts become rows, rows become groups, and groups without contacts fall out on the way, so an
 * empty group list means that there is no contact to show. That one fact picks the wording of the
 * add button and decides whether the user may continue. The buttons built here carry a ready-made
 * event, wrapped so that it finds its way back to this step.
 */
#include "app/core/view/authenticated/active/ready/workspace_activity/onboard/people/people_screen_view_model.hpp"

#include <utility>

#include "app/core/domain/profile/summary.hpp"
#include "app/core/domain/workspace/reader.hpp"
#include "app/core/model/event.hpp"
#include "app/core/view/authenticated/active/ready/contact_group/contact_group.hpp"
#include "app/core/view/authenticated/active/ready/root_event.hpp"
#include "app/core/view/authenticated/active/ready/workspace_activity/contact/contact_workflow_view_model.hpp"
#include "app/core/view/authenticated/active/ready/workspace_activity/onboard/onboarding_contacts.hpp"
#include "app/core/view/components/catalog/catalog_text.hpp"
#include "app/core/workspace_activity/onboard/activity/onboarding_event.hpp"
#include "app/core/workspace_activity/onboard/activity/people_screen.hpp"

namespace orvella::view::authenticated::active::ready::workspace_activity::onboard::people {

namespace {

using components::catalog_text;
using components::command::Command;
using components::command::CommandAction;
using ::orvella::workspace_activity::onboard::OnboardingEvent;
using ::orvella::workspace_activity::onboard::people::PeopleScreen;
using ::orvella::workspace_activity::onboard::people::PeopleScreenEvent;
namespace contact_delete = ::orvella::workspace_activity::workflows::contact_delete;

// Wraps the screen's event twice, first as the People case of the onboarding event and then as a
// root event, so the buttons and the delete workflow below share one route.
model::Event people_event(PeopleScreenEvent event) {
    return onboarding_root_event(OnboardingEvent{OnboardingEvent::People{std::move(event)}});
}

// Takes the title from the contact group view model rather than straight from the document, so it
// follows the same naming as the group shown in the delete workflow.
std::string group_title(documents::people::group::ContactGroup group,
                        const domain::workspace::WorkspaceReader& reader,
                        localization::Locale locale) {
    return contact_group::contact_group_view_model(
               group, domain::workspace::group_name(reader.document(), group), locale)
        .name;
}

std::optional<PeopleContactGroupViewModel> people_contact_group(
    const GroupedContacts::value_type& entry, const domain::workspace::WorkspaceReader& reader,
    localization::Locale locale) {
    const auto& [group, stored] = entry;
    // Dropping the group here is what keeps the contact list of a shown group from ever being
    // empty, and what lets the screen treat "no groups" as "no contacts".
    if (stored.empty()) {
        return std::nullopt;
    }
    std::vector<PeopleContactViewModel> contacts;
    contacts.reserve(stored.size());
    for (const auto& [id, contact] : stored) {
        // The pointer can be dereferenced unchecked because stored_grouped_contacts leaves out ids
        // that the reader could not resolve.
        contacts.push_back(people_contact_view_model(id, *contact, reader, locale));
    }
    return PeopleContactGroupViewModel{group, group_title(group, reader, locale),
                                       std::move(contacts)};
}

// The contact's name and the counts come from the workflow's own state, not from a new query to
// the reader. Only the group's name is looked up in the current document.
active::ContactDeleteWorkflowViewModel delete_workflow_view_model(
    const contact_delete::ContactDeleteWorkflow& deletion,
    const domain::workspace::WorkspaceReader& reader, localization::Locale locale) {
    // Stays empty until the workflow records a failure; the confirm and cancel events are supplied
    // in both cases.
    std::optional<active::ContactDeleteUnavailableReasonViewModel> reason;
    if (deletion.failure) {
        reason = active::contact_delete_unavailable_reason(*deletion.failure);
    }
    return active::ContactDeleteWorkflowViewModel::make(
        locale,
        {documents::id::to_string(deletion.contact), deletion.display_name,
         contact_group::contact_group_view_model(
             deletion.group, domain::workspace::group_name(reader.document(), deletion.group),
             locale)},
        {deletion.impact.actions, deletion.impact.occurrences, deletion.impact.tasks,
         deletion.impact.entries},
        std::move(reason),
        people_event(PeopleScreenEvent{PeopleScreenEvent::ContactDelete{
            {contact_delete::ContactDeleteWorkflowEvent::Confirm{}}}}),
        people_event(PeopleScreenEvent{PeopleScreenEvent::ContactDelete{
            {contact_delete::ContactDeleteWorkflowEvent::Cancel{}}}}));
}

}  // namespace

// One impact query drives two fields: whether the delete button is enabled and which counts are
// shown. If the reader gives no impact, the button is disabled and the counts fall back to their
// defaults.
PeopleContactViewModel people_contact_view_model(
    const documents::id::ContactId& id, const documents::people::contact::ContactDocument& contact,
    const domain::workspace::WorkspaceReader& reader, localization::Locale locale) {
    const auto impact = contact_delete_impact(reader, id);
    auto name = domain::profile::individual_display_name(contact.first_name, contact.last_name);
    // Must be built before the name is moved into the result below, or it would be filled from a
    // moved-from string.
    auto confirmation = components::catalog_text_with(
        "onboarding.people.contact.delete_confirmation", locale, {{"name", name}});
    const auto value = domain_identifiers::ContactIdValue::from(id);
    // The values go in by position, so their order must match the struct's fields. The closing
    // nullopt is the picture refusal, which this builder cannot know; the onboarding step fills it
    // in later.
    return {documents::id::to_string(id),
            std::move(name),
            std::string(contact.context),
            Command{catalog_text("onboarding.people.contact.edit", locale), std::nullopt,
                    CommandAction::EditContact,
                    people_event(PeopleScreenEvent{PeopleScreenEvent::Edit{value}}), true},
            Command{catalog_text("onboarding.people.contact.delete", locale), std::nullopt,
                    CommandAction::DeleteContact,
                    people_event(PeopleScreenEvent{PeopleScreenEvent::Delete{value}}),
                    impact.has_value()},
            std::move(confirmation),
            impact.value_or(active::ContactDeleteImpactViewModel{}),
            std::nullopt};
}

// The empty-state texts are filled in even when contacts exist, so the reader of the view model
// has to look at the groups to tell which state applies.
PeopleScreenViewModel PeopleScreenViewModel::make(
    localization::Locale locale, std::vector<PeopleContactGroupViewModel> groups,
    std::optional<contact::ContactWorkflowViewModel> workflow,
    std::optional<active::ContactDeleteWorkflowViewModel> delete_workflow) {
    // Read before the groups are moved into the result, since the vector's content cannot be
    // relied on afterwards. With one contact in one group it is true: the button offers to add
    // another contact and continue is enabled. With no groups it offers the first contact and
    // continue is disabled.
    const bool has_contacts = !groups.empty();
    return {
        catalog_text("onboarding.people.heading", locale),
        catalog_text("onboarding.people.subtext", locale),
        catalog_text("onboarding.people.empty_title", locale),
        catalog_text("onboarding.people.empty_subtext", locale),
        std::move(groups),
        Command{catalog_text(has_contacts ? "onboarding.people.add_another_contact"
                                          : "onboarding.people.add_first_contact",
                             locale),
                icon::AppIcon::AddContact, CommandAction::AddContact,
                people_event(PeopleScreenEvent{PeopleScreenEvent::Add{}}), true},
        Command{catalog_text("onboarding.back", locale), std::nullopt, CommandAction::Back,
                people_event(PeopleScreenEvent{PeopleScreenEvent::Back{}}), true},
        Command{catalog_text("onboarding.continue", locale), std::nullopt, CommandAction::Proceed,
                people_event(PeopleScreenEvent{PeopleScreenEvent::Proceed{}}), has_contacts},
        std::move(workflow),
        std::move(delete_workflow)};
}

PeopleScreenViewModel people_screen_view_model_from_reader(
    const PeopleScreen& screen, const domain::workspace::WorkspaceReader& reader,
    temporal::date::Date today, localization::Locale locale) {
    std::vector<PeopleContactGroupViewModel> groups;
    // Walks the groups in the order the reader gives and appends only the filled ones. If only the
    // first and third groups have contacts, the screen gets two entries, still in that order.
    for (const auto& entry : stored_grouped_contacts(reader)) {
        if (auto group = people_contact_group(entry, reader, locale)) {
            groups.push_back(std::move(*group));
        }
    }
    // The two workflows are converted independently of each other, and each stays empty while the
    // screen does not hold one.
    std::optional<contact::ContactWorkflowViewModel> workflow;
    if (screen.contact) {
        workflow = contact::contact_workflow_view_model(*screen.contact, reader, today, locale);
    }
    std::optional<active::ContactDeleteWorkflowViewModel> delete_workflow;
    if (screen.delete_workflow) {
        delete_workflow = delete_workflow_view_model(*screen.delete_workflow, reader, locale);
    }
    return PeopleScreenViewModel::make(locale, std::move(groups), std::move(workflow),
                                       std::move(delete_workflow));
}

}  // namespace orvella::view::authenticated::active::ready::workspace_activity::onboard::people
