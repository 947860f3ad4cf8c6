// The workflow open over the active workspace as the case of its kind, the contact's delete
// confirmation and command, and the names the workflows show.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "app/core/documents/workspace/workspace_document.hpp"
#include "app/core/domain/workspace/reader.hpp"
#include "app/core/model/event.hpp"
#include "app/core/view/authenticated/active/ready/account/account_screen.hpp"
#include "app/core/view/authenticated/active/ready/avatar/avatar_statuses.hpp"
#include "app/core/view/authenticated/active/ready/root_event.hpp"
#include "app/core/view/authenticated/active/ready/workspace_activity/active/active_workspace_view_model.hpp"
#include "app/core/view/authenticated/active/ready/workspace_activity/active/contact_delete.hpp"
#include "app/core/view/authenticated/active/ready/workspace_activity/active/contact_lifecycle_command.hpp"
#include "app/core/view/authenticated/active/ready/workspace_activity/active/workspace_commands.hpp"
#include "app/core/view/authenticated/active/ready/workspace_activity/contact/contact_workflow_view_model.hpp"
#include "app/core/view/authenticated/active/ready/workspace_activity/workspace_activity_view_model.hpp"
#include "app/core/workspace_activity/active/active_workspace.hpp"
#include "app/core/workspace_activity/workflows/removal/removal_workflows.hpp"
#include "app/core/workspace_activity/workflows/router/workspace_activity_workflow.hpp"

namespace orvella::view::authenticated::active::ready::workspace_activity::active {
namespace {

using components::confirmation::ConfirmationReviewViewModel;
using components::confirmation::ConfirmationViewModel;
using documents::people::group::ContactGroup;
using documents::people::individual::IndividualId;
using localization::Locale;
using ::orvella::workspace_activity::workflows::WorkspaceActivityWorkflow;
using ::orvella::workspace_activity::workflows::contact::ContactWorkflow;
using ::orvella::workspace_activity::workflows::contact_delete::ContactDeleteWorkflow;
using ::orvella::workspace_activity::workflows::contact_delete::ContactDeleteWorkflowEvent;
using ::orvella::workspace_activity::workflows::contact_delete::ContactDeleteWorkflowFailure;
using Reason = ContactDeleteUnavailableReasonViewModel;
using View = WorkspaceActivityWorkflowViewModel;

const auto kToday = temporal::date::Date::from_ymd(2026, 3, 2).value();
// The one id behind the stored contact, the avatar entry and the opened workflows. The id texts
// expected below repeat it literally, so they have to change along with it.
const auto kContact =
    documents::id::ContactId::from_str("22222222-0000-4000-8000-222222222222").value();

// Returns a new document by value, with Grace in Guide and no actions, tasks or journal entries.
// The zero counts in the deletion tests rest on that: anything planned or recorded for her here
// would change them.
documents::workspace::WorkspaceDocument document_with_grace() {
    auto document = documents::workspace::WorkspaceDocument::for_new_user(
        "Ada", "Lovelace", {std::string("Align"), "Partner", "Guide", "Network"});
    // Gives the group a name unlike its purpose, so a view that mixed up the two would show
    // "Guide" where "Mentors" is expected.
    document.guide_name = "Mentors";
    documents::people::contact::ContactDocument grace;
    grace.first_name = "Grace";
    grace.last_name = "Hopper";
    grace.context = "Navy";
    grace.group = ContactGroup::Guide;
    document.contacts.emplace(kContact, grace);
    return document;
}

// Builds the event a button of the delete confirmation sends: the delete event inside the workflow
// event, inside the active workspace's Workflow case, inside the root event. The workflow is
// already open at that point, hence Workflow and not OpenWorkflow.
model::Event delete_event(ContactDeleteWorkflowEvent event) {
    using ::orvella::workspace_activity::active::ActiveWorkspaceEvent;
    using ::orvella::workspace_activity::workflows::ActiveWorkspaceWorkflowEvent;
    return active_workspace_root_event(ActiveWorkspaceEvent{ActiveWorkspaceEvent::Workflow{
        ActiveWorkspaceWorkflowEvent{ActiveWorkspaceWorkflowEvent::ContactDelete{event}}}});
}

// Taking the value requires that the contact exists in the reader's document. The callers all
// build their reader over document_with_grace, which meets this.
ContactDeleteWorkflow grace_deletion(const domain::workspace::WorkspaceReader& reader) {
    return ContactDeleteWorkflow::open(kContact, reader).value();
}

// Reuses one workspace whose stack stays empty and swaps the workflow in it, rebuilding the view
// after each change. That shows the workflow's view depends on the workflow itself and not on a
// screen beneath it.
TEST(WorkspaceWorkflowView, AnOpenContactWorkflowIsTheContactCaseEvenWithoutAScreen) {
    const auto document = document_with_grace();
    const domain::workspace::WorkspaceReader reader(document);
    avatar::WorkspaceAvatarStatuses avatars;
    // Kept in a variable because the same status goes into the map here and is compared with the
    // editor's preview later.
    const avatar::AvatarStatusViewModel ready{avatar::AvatarStatusViewModel::Ready{
        {effects::storage::path::StorageFilePath{"avatars/grace.png"}}}};
    avatars.contacts.emplace(kContact, ready);
    ::orvella::workspace_activity::active::ActiveWorkspace workspace;
    // Set directly instead of through an event, which avoids having to push a screen first.
    workspace.workflow = WorkspaceActivityWorkflow{
        WorkspaceActivityWorkflow::AddContact{ContactWorkflow{ContactWorkflow::Add{}}}};
    auto view =
        active_workspace_view_model(workspace, reader, {}, avatars, kToday, Locale::English);
    // Guards the dereference on the following line. The case is then fetched with get_if, which
    // gives null for any other kind, so a wrong kind ends in a plain failure instead of a crash.
    ASSERT_TRUE(view.workflow);
    const auto* added = orvella::get_if<View::Contact>(&(*view.workflow)->value);
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->workflow->title, "Add Contact");
    EXPECT_EQ(added->workflow->form.sections.size(), 2U);

    // Editing shows the contact's saved avatar.
    workspace.workflow = WorkspaceActivityWorkflow::edit_contact(kContact, reader);
    view = active_workspace_view_model(workspace, reader, {}, avatars, kToday, Locale::English);
    // A reference into the view, good until the view is next assigned. The checks on the editor
    // therefore have to stay ahead of the rebuild that follows the clearing of the avatars.
    const auto& edited = *orvella::get<View::Contact>((*view.workflow)->value).workflow;
    EXPECT_EQ(edited.title, "Edit Contact");
    ASSERT_EQ(edited.form.sections.size(), 2U);
    // The avatar editor is the first field of the second section. The section count is asserted
    // beforehand, so the index is in range, and get insists that the field is of the avatar kind.
    const auto& editor = orvella::get<components::form::FormFieldViewModel::Avatar>(
                             edited.form.sections[1].fields[0].value)
                             .field.editor;
    // The preview is the Saved case around the very status stored for this contact, so the lookup
    // by contact id and the hand-over to the form are checked together.
    EXPECT_EQ(editor.preview, (components::form::AvatarEditorPreviewViewModel{
                                  components::form::AvatarEditorPreviewViewModel::Saved{ready}}));

    // A contact without an entry edits with no avatar, not without an editor.
    avatars.contacts.clear();
    // The workflow has not changed; just the map is empty now. The form must still have two
    // sections, so the one with the avatar cannot hinge on an entry being there.
    view = active_workspace_view_model(workspace, reader, {}, avatars, kToday, Locale::English);
    EXPECT_EQ(orvella::get<View::Contact>((*view.workflow)->value).workflow->form.sections.size(),
              2U);

    workspace.workflow =
        WorkspaceActivityWorkflow{WorkspaceActivityWorkflow::ContactDelete{grace_deletion(reader)}};
    view = active_workspace_view_model(workspace, reader, {}, avatars, kToday, Locale::English);
    // Looks at the kind alone, as with the user case after it. What the delete confirmation
    // contains is covered by the tests that follow.
    EXPECT_TRUE(orvella::holds_alternative<View::ContactDelete>((*view.workflow)->value));
    workspace.workflow = WorkspaceActivityWorkflow::edit_user(reader);
    view = active_workspace_view_model(workspace, reader, {}, avatars, kToday, Locale::English);
    EXPECT_TRUE(orvella::holds_alternative<View::User>((*view.workflow)->value));
}

TEST(ContactDeleteView, TheReviewNamesTheContactAndWhatGoes) {
    const auto document = document_with_grace();
    const domain::workspace::WorkspaceReader reader(document);
    // Calls the workflow's view function directly, without a workspace around it. A freshly opened
    // deletion has no failure set, which is what leads to the Confirmation case here.
    const auto view =
        contact_delete_workflow_view_model(grace_deletion(reader), reader, Locale::English);
    const auto& confirmation =
        *orvella::get<ContactDeleteWorkflowViewModel::Confirmation>(view.value).confirmation;
    EXPECT_EQ(confirmation.contact.id, "22222222-0000-4000-8000-222222222222");
    EXPECT_EQ(confirmation.contact.name, "Grace Hopper");
    // The name is the one the person gave the group, the purpose label is the fixed meaning of the
    // group. Both are needed, as a renamed group would otherwise not tell its role.
    EXPECT_EQ(confirmation.contact.group.name, "Mentors");
    EXPECT_EQ(confirmation.contact.group.purpose_label, "Guide");
    // The same four counts return as text in the summary below, in the order actions, occurrences,
    // tasks, entries.
    EXPECT_EQ(confirmation.impact, (ContactDeleteImpactViewModel{0, 0, 0, 0}));
    const auto& review =
        *orvella::get<ConfirmationViewModel::Review>(confirmation.confirmation.value).review;
    EXPECT_EQ(review.title, "Delete contact?");
    EXPECT_EQ(review.message, "This contact has no completed relationship history.");
    EXPECT_EQ(review.impact_summary,
              "To remove: actions: 0; occurrences: 0; tasks: 0; entries: 0.");
    EXPECT_EQ(review.role, components::confirmation::ConfirmationCommandRole::Destructive);
    // The subject's group is compared with the one in the contact's own summary, so the dialog and
    // the summary cannot drift apart.
    EXPECT_EQ(review.subject, (components::confirmation::ConfirmationSubjectViewModel{
                                  components::confirmation::ConfirmationSubjectViewModel::Contact{
                                      "Grace Hopper", confirmation.contact.group, std::nullopt}}));
    EXPECT_EQ(review.confirm.label, "Delete");
    EXPECT_EQ(review.confirm.action, components::command::CommandAction::DeleteContact);
    EXPECT_TRUE(review.confirm.enabled);
    // Both buttons send an event into the open delete workflow: Confirm from this one and Cancel
    // from the other. The comparison takes in the whole nesting, so an event meant for another
    // workflow would fail it.
    EXPECT_EQ(*review.confirm.event,
              delete_event(ContactDeleteWorkflowEvent{ContactDeleteWorkflowEvent::Confirm{}}));
    EXPECT_EQ(review.cancel.label, "Cancel");
    EXPECT_EQ(*review.cancel.event,
              delete_event(ContactDeleteWorkflowEvent{ContactDeleteWorkflowEvent::Cancel{}}));
}

// Puts each kind of failure into an open deletion and checks the notice that replaces the review.
// The title, message and button are the same for all kinds; the difference lies in the reason.
TEST(ContactDeleteView, ARefusedDeletionIsANoticeWithItsReason) {
    using Kind = ContactDeleteWorkflowFailure::Kind;
    // The view supplies this sentence itself. The failure in the matching row carries "x", which
    // must not show up.
    const std::string referenced =
        "other journal entries still reference this contact's planned next action";
    struct Row {
        ContactDeleteWorkflowFailure failure;
        Reason reason;
    };
    // The "x" marks detail text that the view drops. The first two kinds have a reason of their
    // own, while a referenced next action becomes an InvariantViolation with the fixed sentence.
    // Kind Other is an InvariantViolation too, but passes its own text through: "the store
    // refused" goes in and comes out.
    const std::vector<Row> rows{
        {{Kind::CompletedHistory, "x"}, {Reason::CompletedHistory{}}},
        {{Kind::MissingContact, "x"}, {Reason::MissingContact{}}},
        {{Kind::PlannedNextActionReferenced, "x"}, {Reason::InvariantViolation{referenced}}},
        {{Kind::Other, "the store refused"}, {Reason::InvariantViolation{"the store refused"}}},
    };
    const auto document = document_with_grace();
    const domain::workspace::WorkspaceReader reader(document);
    for (const auto& row : rows) {
        // Opened anew for each row and then given its failure by hand, so no real deletion has to
        // be refused to reach this state.
        auto workflow = grace_deletion(reader);
        workflow.failure = row.failure;
        const auto view = contact_delete_workflow_view_model(workflow, reader, Locale::English);
        // A set failure turns the view from Confirmation to Failure, so there is no confirm button
        // left, just a notice to dismiss.
        const auto& failure =
            *orvella::get<ContactDeleteWorkflowViewModel::Failure>(view.value).failure;
        EXPECT_EQ(failure.reason, row.reason);
        EXPECT_EQ(failure.contact_id, "22222222-0000-4000-8000-222222222222");
        const auto& notice =
            *orvella::get<ConfirmationViewModel::Unavailable>(failure.confirmation.value)
                 .unavailable;
        EXPECT_EQ(notice.title, "Delete contact?");
        EXPECT_EQ(notice.message, "This change is no longer available. Nothing was changed.");
        EXPECT_EQ(notice.dismiss.label, "Done");
        // Dismissing sends the same Cancel as the review's cancel button; the workflow needs no
        // separate event for a refused deletion.
        EXPECT_EQ(*notice.dismiss.event,
                  delete_event(ContactDeleteWorkflowEvent{ContactDeleteWorkflowEvent::Cancel{}}));
    }
}

TEST(ContactDeleteView, TheCommandIsOfferedForContactsOnly) {
    const auto document = document_with_grace();
    const domain::workspace::WorkspaceReader reader(document);
    EXPECT_FALSE(contact_delete_command(reader, IndividualId::user(), Locale::English));
    // A well-formed id that is not in the document. It shows that a valid id is not enough and
    // that the reader has to know the contact.
    const auto missing = documents::id::ContactId::from_str("33333333-0000-4000-8000-333333333333");
    EXPECT_FALSE(
        contact_delete_command(reader, IndividualId::contact(missing.value()), Locale::English));
    const auto command =
        contact_delete_command(reader, IndividualId::contact(kContact), Locale::English);
    // Needed before the dereferences below, because the function returns nothing for the user and
    // for unknown contacts, as the two checks above show.
    ASSERT_TRUE(command);
    EXPECT_TRUE(command->command.enabled);
    EXPECT_EQ(command->command.label, "Delete");
    EXPECT_EQ(command->command.icon, icon::AppIcon::Delete);
    EXPECT_EQ(command->confirmation, "Delete");
    // The impact is already known when the command is offered, before any workflow is opened, and
    // agrees with the one in the review.
    EXPECT_EQ(command->impact, (ContactDeleteImpactViewModel{0, 0, 0, 0}));
    EXPECT_FALSE(command->unavailable_reason);
}

// A refused delete says why in the person's language; a violation keeps its own text.
TEST(ContactDeleteView, ARefusalIsSaidInThePersonsWords) {
    struct Row {
        Reason reason;
        Locale locale;
        std::string message;
    };
    // The first two reasons are worded by the view in the requested language. The last row asks
    // for German and still expects the English sentence, since an InvariantViolation brings
    // finished text that is handed on as it is.
    const std::vector<Row> rows{
        {{Reason::CompletedHistory{}},
         Locale::English,
         "Completed history exists. Make this contact inactive instead."},
        {{Reason::CompletedHistory{}},
         Locale::German,
         "Es gibt einen abgeschlossenen Verlauf. Setzen Sie diesen Kontakt stattdessen inaktiv."},
        {{Reason::MissingContact{}}, Locale::English, "That item is no longer available."},
        {{Reason::InvariantViolation{"other journal entries still reference this contact's "
                                     "planned next action"}},
         Locale::German,
         "other journal entries still reference this contact's planned next action"},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(contact_delete_unavailable_message(row.reason, row.locale), row.message);
    }
}

TEST(ContactLifecycleCommandView, TheCommandOffersTheOtherLifecycle) {
    using documents::people::contact::ContactLifecycle;
    using Open = ::orvella::workspace_activity::active::ActiveWorkspaceWorkflowOpen;
    using ::orvella::workspace_activity::active::ActiveWorkspaceEvent;
    const auto id = domain_identifiers::ContactIdValue::from(kContact);
    // Without a contact there is no command at all, rather than a disabled one, whatever lifecycle
    // is passed along.
    EXPECT_FALSE(
        contact_lifecycle_command(std::nullopt, ContactLifecycle::Active, Locale::English));
    struct Row {
        ContactLifecycle lifecycle;
        const char* label;
        icon::AppIcon icon;
        components::command::CommandAction action;
        Open open;
    };
    // The lifecycle in a row is the contact's present one and the command leads to the opposite:
    // Inactive gives "Make active" and opens ActivateContact, Active gives "Make inactive" and
    // opens DeactivateContact.
    const std::vector<Row> rows{
        {ContactLifecycle::Inactive, "Make active", icon::AppIcon::ActivateContact,
         components::command::CommandAction::ActivateContact, Open{Open::ActivateContact{id}}},
        {ContactLifecycle::Active, "Make inactive", icon::AppIcon::DeactivateContact,
         components::command::CommandAction::DeactivateContact, Open{Open::DeactivateContact{id}}},
    };
    for (const auto& row : rows) {
        const auto view = contact_lifecycle_command(kContact, row.lifecycle, Locale::English);
        ASSERT_TRUE(view);
        EXPECT_EQ(view->command,
                  (components::command::Command{row.label, row.icon, row.action,
                                                active_workspace_root_event(ActiveWorkspaceEvent{
                                                    ActiveWorkspaceEvent::OpenWorkflow{row.open}}),
                                                true}));
        // The confirmation repeats the command's label, so the word that opens the change is also
        // the word that confirms it.
        EXPECT_EQ(view->confirmation, row.label);
        EXPECT_FALSE(view->unavailable_reason);
    }
}

TEST(WorkspaceNames, ContactNamesAreTrimmedAndEmptyNamesFallBack) {
    struct Row {
        const char* first;
        const char* last;
        std::string joined;
    };
    // Each part is trimmed at both ends before joining, so "  Grace " gives "Grace" and " Hopper"
    // gives "Hopper". The space between the parts is added just when both have text; otherwise a
    // lone name would keep a stray blank.
    const std::vector<Row> rows{{"Grace", "Hopper", "Grace Hopper"},
                                {"  Grace ", "", "Grace"},
                                {"", " Hopper", "Hopper"},
                                {" ", "\t", ""}};
    for (const auto& row : rows) {
        EXPECT_EQ(contact_name(row.first, row.last), row.joined);
    }
    using Kind = task_summaries::target::TargetKindViewModel;
    // The fallback follows the kind of target: a contact is called unknown, while the user is
    // addressed as "You". The last check shows that a name that is present wins over the fallback.
    EXPECT_EQ(target_name_or_fallback(Kind::Contact, "", Locale::English), "Unknown contact");
    EXPECT_EQ(target_name_or_fallback(Kind::User, "", Locale::English), "You");
    EXPECT_EQ(target_name_or_fallback(Kind::User, "Ada", Locale::English), "Ada");
}

}  // namespace
}  // namespace orvella::view::authenticated::active::ready::workspace_activity::active
