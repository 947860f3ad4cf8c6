// The onboarding's people step: the contacts by group with their edit and delete buttons, the
// step's buttons, and the contact form and delete confirmation while they are open.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/core/domain/workspace/reader.hpp"
#include "app/core/model/event.hpp"
#include "app/core/view/authenticated/active/ready/root_event.hpp"
#include "app/core/view/authenticated/active/ready/workspace_activity/active/contact_delete.hpp"
#include "app/core/view/authenticated/active/ready/workspace_activity/contact/contact_workflow_view_model.hpp"
#include "app/core/view/authenticated/active/ready/workspace_activity/onboard/people/people_screen_view_model.hpp"
#include "app/core/view/authenticated/active/ready/workspace_activity/onboard/tests/onboarding_workspace.hpp"
#include "app/core/workspace_activity/onboard/activity/onboarding_event.hpp"
#include "app/core/workspace_activity/onboard/activity/people_screen.hpp"

namespace orvella::view::authenticated::active::ready::workspace_activity::onboard {
namespace {

namespace model_onboard = ::orvella::workspace_activity::onboard;
namespace contact_delete = ::orvella::workspace_activity::workflows::contact_delete;
using components::command::Command;
using components::command::CommandAction;
using localization::Locale;
using model_onboard::OnboardingEvent;
using model_onboard::people::PeopleScreen;
using model_onboard::people::PeopleScreenEvent;
using people::people_screen_view_model_from_reader;
using testing::add_contact;
using testing::ContactGroup;

// The same day that add_meeting gives its occurrence and its task, so those meetings fall on
// today.
const auto kPeopleDay = temporal::date::Date::from_str_unchecked("2026-03-02");

// Commands carry root events, so the expected ones need the same wrapping: the screen's event
// inside the People case of the onboarding event, and that inside the root event.
model::Event people_event(PeopleScreenEvent event) {
    return onboarding_root_event(OnboardingEvent{OnboardingEvent::People{std::move(event)}});
}

// Keeps the shown order, so comparing the result with a list checks the sorting as well as the
// names.
std::vector<std::string> names(const people::PeopleContactGroupViewModel& group) {
    std::vector<std::string> shown;
    for (const auto& contact : group.contacts) {
        shown.push_back(contact.name);
    }
    return shown;
}

TEST(OnboardingPeopleView, WithoutContactsOffersOnlyToAddTheFirst) {
    const auto document = testing::new_workspace();
    const domain::workspace::WorkspaceReader reader(document);
    // A default PeopleScreen has neither a form nor a delete workflow open, so what is shown comes
    // from the workspace alone.
    const auto screen =
        people_screen_view_model_from_reader(PeopleScreen{}, reader, kPeopleDay, Locale::English);
    EXPECT_EQ(screen.heading, "People");
    EXPECT_EQ(screen.empty_title, "Start with one person");
    EXPECT_EQ(screen.empty_subtext, "Choose someone who matters to your professional goals.");
    // A group without contacts is left out rather than shown empty, so a new workspace gives no
    // groups even though their contexts are stored.
    EXPECT_TRUE(screen.groups.empty());
    // Comparing the whole command covers its label, icon, action, event and enabled flag at once,
    // so a button that looks right but sends another event fails.
    EXPECT_EQ(screen.add_contact,
              (Command{"Add Contact", icon::AppIcon::AddContact, CommandAction::AddContact,
                       people_event(PeopleScreenEvent{PeopleScreenEvent::Add{}}), true}));
    EXPECT_EQ(screen.back,
              (Command{"Back", std::nullopt, CommandAction::Back,
                       people_event(PeopleScreenEvent{PeopleScreenEvent::Back{}}), true}));
    // Disabled because there is no contact yet. The next test adds some and expects the same
    // button to be enabled.
    EXPECT_EQ(screen.continue_command,
              (Command{"Continue", std::nullopt, CommandAction::Proceed,
                       people_event(PeopleScreenEvent{PeopleScreenEvent::Proceed{}}), false}));
    EXPECT_FALSE(screen.workflow.has_value());
    EXPECT_FALSE(screen.delete_workflow.has_value());
}

TEST(OnboardingPeopleView, ListsTheGroupsThatHaveContactsInOrder) {
    auto document = testing::new_workspace();
    // The stored name has blanks on both sides, and the title below is expected without them: "
    // Friends " becomes "Friends".
    document.update_group_name(ContactGroup::Network, "  Friends ");
    // Added before the Align contacts although its group comes last, so the expected order cannot
    // come from the order of insertion.
    add_contact(document, "Linus", "Torvalds", ContactGroup::Network);
    // Differs from the next contact only in the case of the first letter and is added first. An
    // upper-case G sorts before a lower-case g, so the two must appear the other way round.
    add_contact(document, "grace", "Hopper", ContactGroup::Align);
    add_contact(document, "Grace", "Hopper", ContactGroup::Align);
    // An empty last name sorts before any other, which puts Alan first, and the shown name has no
    // blank at its end.
    add_contact(document, "Alan", "", ContactGroup::Align);
    // The blank first name is dropped from the shown name, which is "Turing" alone, while the last
    // name still decides its place at the end.
    add_contact(document, "  ", "Turing", ContactGroup::Align);
    const domain::workspace::WorkspaceReader reader(document);
    const auto screen =
        people_screen_view_model_from_reader(PeopleScreen{}, reader, kPeopleDay, Locale::English);
    // Four groups exist and two have contacts. This has to stop the test on failure, because the
    // lines below index into the list.
    ASSERT_EQ(screen.groups.size(), 2U);
    EXPECT_EQ(screen.groups[0].value, ContactGroup::Align);
    // This group was not renamed, so its default title is shown.
    EXPECT_EQ(screen.groups[0].title, "Align");
    // By last name, then first name, byte by byte: upper case before lower case.
    EXPECT_EQ(names(screen.groups[0]),
              (std::vector<std::string>{"Alan", "Grace Hopper", "grace Hopper", "Turing"}));
    EXPECT_EQ(screen.groups[1].value, ContactGroup::Network);
    EXPECT_EQ(screen.groups[1].title, "Friends");
    EXPECT_EQ(names(screen.groups[1]), std::vector<std::string>{"Linus Torvalds"});
    EXPECT_EQ(screen.add_contact.label, "Add Contact");
    EXPECT_TRUE(screen.continue_command.enabled);
}

TEST(OnboardingPeopleView, ContactsEditAndDeleteUnlessTheDeletionIsRefused) {
    auto document = testing::new_workspace();
    const auto grace = add_contact(document, "Grace", "Hopper", ContactGroup::Guide, "Navy");
    const auto alan = add_contact(document, " ", "Turing", ContactGroup::Guide);
    // An open meeting does not block the deletion. It adds one occurrence and one task, which the
    // impact expected for Grace counts as 0, 1, 1, 0.
    testing::add_meeting(document, grace, false);
    // The same meeting but completed, which makes it history and so blocks the deletion of this
    // contact.
    testing::add_meeting(document, alan, true);
    const domain::workspace::WorkspaceReader reader(document);
    const auto screen =
        people_screen_view_model_from_reader(PeopleScreen{}, reader, kPeopleDay, Locale::English);
    ASSERT_EQ(screen.groups.size(), 1U);
    // Hopper sorts before Turing, so Grace is at index 0 and the contact with the blocked deletion
    // is at index 1.
    ASSERT_EQ(screen.groups[0].contacts.size(), 2U);
    // The events carry the id as this value type, while the view model shows it as a string. Both
    // are derived from the same contact id.
    const auto grace_value = domain_identifiers::ContactIdValue::from(grace);
    // The whole contact is compared, so the edit and delete events must name this contact and not
    // merely be of the right kind. The final nullopt means that no refusal of the picture is
    // shown.
    EXPECT_EQ(
        screen.groups[0].contacts[0],
        (people::PeopleContactViewModel{
            documents::id::to_string(grace),
            "Grace Hopper",
            "Navy",
            Command{"Edit", std::nullopt, CommandAction::EditContact,
                    people_event(PeopleScreenEvent{PeopleScreenEvent::Edit{grace_value}}), true},
            Command{"Delete", std::nullopt, CommandAction::DeleteContact,
                    people_event(PeopleScreenEvent{PeopleScreenEvent::Delete{grace_value}}), true},
            "Delete Grace Hopper",
            {0, 1, 1, 0},
            std::nullopt}));
    const auto& refused = screen.groups[0].contacts[1];
    EXPECT_EQ(refused.name, "Turing");
    EXPECT_EQ(refused.delete_confirmation, "Delete Turing");
    // Only the delete button is disabled. The contact can still be edited, and its confirmation
    // label is filled in all the same.
    EXPECT_FALSE(refused.delete_command.enabled);
    EXPECT_TRUE(refused.edit.enabled);
    // This contact has an occurrence and a task just like Grace, yet the counts are zero because
    // nothing would be deleted.
    EXPECT_EQ(refused.delete_impact, (active::ContactDeleteImpactViewModel{0, 0, 0, 0}));
}

TEST(OnboardingPeopleView, AnOpenFormAndAnOpenDeletionAreBothShown) {
    auto document = testing::new_workspace();
    const auto grace = add_contact(document, "Grace", "Hopper", ContactGroup::Partner);
    const domain::workspace::WorkspaceReader reader(document);
    PeopleScreen state;
    // The form starts from the stored contact. The reader's result is dereferenced without a
    // check, which relies on the contact having been added above.
    state.contact =
        std::make_unique<::orvella::workspace_activity::workflows::contact::ContactWorkflow>(
            ::orvella::workspace_activity::workflows::contact::ContactWorkflow::edit(
                grace, *reader.contact(grace)));
    // Opening can be refused and then holds no workflow, so the result is checked before its value
    // is moved into the state.
    auto deletion = contact_delete::ContactDeleteWorkflow::open(grace, reader);
    ASSERT_TRUE(deletion.has_value());
    state.delete_workflow =
        std::make_unique<contact_delete::ContactDeleteWorkflow>(std::move(deletion).value());
    const auto screen =
        people_screen_view_model_from_reader(state, reader, kPeopleDay, Locale::English);
    ASSERT_TRUE(screen.workflow.has_value());
    // The expected form comes from the form's own function with the same arguments, so this checks
    // that the step passes its workflow on, not what the form contains. The first star opens the
    // optional and the second the holder inside it.
    EXPECT_EQ(**screen.workflow, contact::contact_workflow_view_model(*state.contact, reader,
                                                                      kPeopleDay, Locale::English));
    ASSERT_TRUE(screen.delete_workflow.has_value());
    // With no failure set on the workflow, the sheet must be in its Confirmation case. The last
    // test sets one and expects the Failure case instead.
    const auto* confirmation =
        orvella::get_if<active::ContactDeleteWorkflowViewModel::Confirmation>(
            &(*screen.delete_workflow)->value);
    ASSERT_NE(confirmation, nullptr);
    // Grace has no meetings, so the expected impact is all zeros, and the group was not renamed,
    // so its view model is built from an empty name. Confirm and Cancel are wrapped in
    // ContactDelete and then in the People step, so that a press reaches the workflow opened here.
    EXPECT_EQ(
        (**screen.delete_workflow),
        active::ContactDeleteWorkflowViewModel::make(
            Locale::English,
            {documents::id::to_string(grace), "Grace Hopper",
             contact_group::contact_group_view_model(ContactGroup::Partner, "", Locale::English)},
            {}, std::nullopt,
            people_event(PeopleScreenEvent{PeopleScreenEvent::ContactDelete{
                {contact_delete::ContactDeleteWorkflowEvent::Confirm{}}}}),
            people_event(PeopleScreenEvent{PeopleScreenEvent::ContactDelete{
                {contact_delete::ContactDeleteWorkflowEvent::Cancel{}}}})));
}

TEST(OnboardingPeopleView, ARefusedDeletionShowsItsReason) {
    auto document = testing::new_workspace();
    const auto alan = add_contact(document, "Alan", "Turing", ContactGroup::Align);
    const domain::workspace::WorkspaceReader reader(document);
    struct Case {
        contact_delete::ContactDeleteWorkflowFailure failure;
        active::ContactDeleteUnavailableReasonViewModel reason;
    };
    using Failure = contact_delete::ContactDeleteWorkflowFailure;
    using Reason = active::ContactDeleteUnavailableReasonViewModel;
    // The first three kinds decide the reason by themselves, so their message "x" must not appear
    // in it. Only Other passes its message on: "the store refused" becomes the text of the
    // invariant violation.
    const std::vector<Case> cases{
        {{Failure::Kind::CompletedHistory, "x"}, {Reason::CompletedHistory{}}},
        {{Failure::Kind::MissingContact, "x"}, {Reason::MissingContact{}}},
        {{Failure::Kind::PlannedNextActionReferenced, "x"},
         {Reason::InvariantViolation{
             "other journal entries still reference this contact's planned next action"}}},
        {{Failure::Kind::Other, "the store refused"},
         {Reason::InvariantViolation{"the store refused"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.failure.message);
        PeopleScreen state;
        // Alan has no completed history, so opening succeeds each time. The failure is then set by
        // hand, which reaches each kind without a workspace that would cause it.
        auto deletion = contact_delete::ContactDeleteWorkflow::open(alan, reader).value();
        deletion.failure = c.failure;
        state.delete_workflow =
            std::make_unique<contact_delete::ContactDeleteWorkflow>(std::move(deletion));
        const auto screen =
            people_screen_view_model_from_reader(state, reader, kPeopleDay, Locale::English);
        ASSERT_TRUE(screen.delete_workflow.has_value());
        // A failure on the workflow switches the sheet from its confirmation to the Failure case,
        // although the contact still exists in the workspace.
        const auto* failure = orvella::get_if<active::ContactDeleteWorkflowViewModel::Failure>(
            &(*screen.delete_workflow)->value);
        ASSERT_NE(failure, nullptr);
        // The failure set above has only a kind and a message, so the contact id shown here has to
        // come from the workflow itself.
        EXPECT_EQ(failure->failure->contact_id, documents::id::to_string(alan));
        EXPECT_EQ(failure->failure->reason, c.reason);
    }
}

}  // namespace
}  // namespace orvella::view::authenticated::active::ready::workspace_activity::onboard
