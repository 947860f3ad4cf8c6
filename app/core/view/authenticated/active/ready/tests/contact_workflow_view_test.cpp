// The contact form as the workflow's state shapes it: its sections, when save is enabled, the
// next-action modes and their date picker, the avatar editor, the group choices, and where every
// event goes from the onboarding people step and from the active workspace.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "app/core/documents/workspace/workspace_document.hpp"
#include "app/core/domain/workspace/reader.hpp"
#include "app/core/model/event.hpp"
#include "app/core/view/authenticated/active/ready/root_event.hpp"
#include "app/core/view/authenticated/active/ready/workspace_activity/contact/contact_avatar_editor.hpp"
#include "app/core/view/authenticated/active/ready/workspace_activity/contact/contact_workflow_view_model.hpp"
#include "app/core/view/authenticated/active/ready/workspace_activity/next_action_form/next_action_form.hpp"
#include "app/core/workspace_activity/active/update/active_workspace_event.hpp"
#include "app/core/workspace_activity/onboard/activity/onboarding_event.hpp"
#include "app/core/workspace_activity/workflows/contact/contact_workflow.hpp"

namespace orvella::view::authenticated::active::ready::workspace_activity::contact {
namespace {

using avatar::AvatarStatusViewModel;
using components::form::AvatarEditorPreviewViewModel;
using components::form::FormFieldId;
using components::form::FormFieldViewModel;
using components::form::FormViewModel;
using forms::forms::date::date_picker::DatePickerEvent;
using forms::forms::text::content::ContentSource;
using forms::forms::text::content::TextContent;
using localization::Locale;
using ::orvella::workspace_activity::workflows::contact::ContactWorkflow;
using E = ::orvella::workspace_activity::workflows::contact::ContactWorkflowEvent;
using ::orvella::workspace_activity::workflows::user::AvatarChange;

// A fixed day keeps each expected date repeatable. The view and every workflow step get this same
// value, so a default of one week comes out as 9 March 2026 whenever the tests run.
const auto kToday = temporal::date::Date::from_ymd(2026, 3, 2).value();

documents::workspace::WorkspaceDocument workspace_document() {
    // The four texts become the help lines of the groups in the order align, partner, guide,
    // network. The second is left empty on purpose, so one group has no help to show.
    auto document = documents::workspace::WorkspaceDocument::for_new_user(
        "Ada", "Lovelace", {std::string("Why align"), "", "Why guide", "Why network"});
    // A name made of blanks counts as no name, so this group is expected under its default label
    // "Align", while the partner group below takes its custom name "Allies".
    document.align_name = "  ";
    document.partner_name = "Allies";
    return document;
}

// The tests that edit Grace use this id both as her key in the document and as the id given to the
// workflow, so the two must stay the same.
const auto kGraceId =
    documents::id::ContactId::from_str("22222222-0000-4000-8000-222222222222").value();

// Grace as the workspace stores her: a partner met in the navy.
documents::people::contact::ContactDocument stored_grace(std::string first_name,
                                                         std::string last_name) {
    documents::people::contact::ContactDocument grace;
    grace.first_name = std::move(first_name);
    grace.last_name = std::move(last_name);
    grace.context = "Navy";
    grace.group = ContactGroup::Partner;
    return grace;
}

// The source is part of the value, so comparing a field's content with this checks that the text
// is still marked as typed by the user, besides its characters.
TextContent user_text(std::string text) {
    return {std::move(text), ContentSource::User};
}

// Folds the events through the workflow's update in the order given, each step consuming the state
// the last one left. The workflow is taken by value, so a caller may pass a const one and go on
// using it, or move its own in. It suits events that leave the form open, such as edits and
// choices: the result is read from the first arm of the update, the one that carries a state.
ContactWorkflow after(ContactWorkflow workflow, std::vector<E> events) {
    for (auto& event : events) {
        workflow =
            std::move(orvella::get<0>(::orvella::workspace_activity::workflows::contact::update(
                                          std::move(workflow), std::move(event), kToday)
                                          .arm)
                          .state);
    }
    return workflow;
}

// Valid details without a group or a next action, so each row of the save test can add what it
// needs. The blanks around the first name also show that padding does not stop a save.
const std::vector<E> kDetails{E{E::EditFirstName{user_text("  Grace ")}},
                              E{E::EditLastName{user_text("Hopper")}},
                              E{E::EditContext{user_text("Navy")}}};

// Takes the first list by value, so the shared details are copied and stay unchanged. The added
// events come last and are therefore applied last.
std::vector<E> with(std::vector<E> events, std::vector<E> more) {
    events.insert(events.end(), more.begin(), more.end());
    return events;
}

// Builds the full envelope expected from the onboarding view: the contact event inside the people
// screen's event, inside the onboarding event, turned into a root event. Comparing whole events
// catches a wrong route as well as a wrong payload.
model::Event onboarding_event(E event) {
    using ::orvella::workspace_activity::onboard::OnboardingEvent;
    using ::orvella::workspace_activity::onboard::people::PeopleScreenEvent;
    return onboarding_root_event(OnboardingEvent{
        OnboardingEvent::People{PeopleScreenEvent{PeopleScreenEvent::Contact{std::move(event)}}}});
}

// The active workspace's counterpart: the same contact event travels inside a workflow event
// instead of a people screen event. The two helpers differ in the envelope alone, so an
// expectation has to pick the one that matches the view function under test.
model::Event active_event(E event) {
    using ::orvella::workspace_activity::active::ActiveWorkspaceEvent;
    using ::orvella::workspace_activity::workflows::ActiveWorkspaceWorkflowEvent;
    return active_workspace_root_event(ActiveWorkspaceEvent{ActiveWorkspaceEvent::Workflow{
        ActiveWorkspaceWorkflowEvent{ActiveWorkspaceWorkflowEvent::Contact{std::move(event)}}}});
}

// Lists the field ids in display order, so one comparison checks which fields are there, which are
// not, and how they are ordered.
std::vector<FormFieldId> ids(const components::form::FormSectionViewModel& section) {
    std::vector<FormFieldId> found;
    for (const auto& field : section.fields) {
        // The generic lambda accepts every kind of field because each alternative wraps its data
        // in a member called field that has an id. A new kind of field has to keep that shape for
        // this to compile.
        found.push_back(
            orvella::visit([](const auto& item) { return item.field.id; }, field.value));
    }
    return found;
}

// Returns a reference into the field it is given, so the view must outlive the result. The field
// must hold a choice, so check the ids or the section count before relying on an index.
const components::form::FormChoiceFieldViewModel& choice_field(const FormFieldViewModel& field) {
    return orvella::get<FormFieldViewModel::Choice>(field.value).field;
}

// The same for text fields: the reference ends with the view, so copy the result if the view is
// about to be replaced.
const components::form::FormTextFieldViewModel& text_field(const FormFieldViewModel& field) {
    return orvella::get<FormFieldViewModel::Text>(field.value).field;
}

TEST(ContactWorkflowView, ANewContactShowsItsDetailsThenTheNextAction) {
    const auto document = workspace_document();
    const domain::workspace::WorkspaceReader reader(document);
    const auto view = contact_workflow_view_model(ContactWorkflow{ContactWorkflow::Add{}}, reader,
                                                  kToday, Locale::English);
    EXPECT_EQ(view.title, "Add Contact");
    // Stops the test here if a section is missing, since the lines below index both.
    ASSERT_EQ(view.form.sections.size(), 2U);
    EXPECT_EQ(ids(view.form.sections[0]),
              (std::vector{FormFieldId::ContactFirstName, FormFieldId::ContactLastName,
                           FormFieldId::ContactContext, FormFieldId::ContactGroup}));
    const auto& details = view.form.sections[0].fields;
    EXPECT_EQ(text_field(details[0]).input.label, "First name");
    EXPECT_EQ(text_field(details[1]).input.label, "Last name");
    EXPECT_FALSE(text_field(details[0]).input.placeholder ||
                 text_field(details[1]).input.placeholder);
    // The context field must equal the shared default input in full; the next two checks then pin
    // the parts of it that a person notices.
    EXPECT_EQ(text_field(details[2]).input, default_context_input(Locale::English));
    EXPECT_EQ(text_field(details[2]).input.kind, components::text::TextInputKind::Multiline);
    EXPECT_EQ(text_field(details[2]).input.placeholder,
              "Why is this person important to your work?");
    // The last name is left out here because it is optional: the editing test below saves a
    // contact whose last name is empty.
    EXPECT_TRUE(text_field(details[0]).required && text_field(details[2]).required);
    // An untouched required field is blank but shows no error. What tells the person that
    // something is lacking is the disabled save button.
    EXPECT_FALSE(text_field(details[0]).error);

    // The groups in their fixed order under their display names; a blank context gives no help.
    const auto& group = choice_field(details[3]);
    EXPECT_EQ(group.label, "Relationship group");
    ASSERT_EQ(group.options->size(), 4U);
    const std::vector<std::string> labels{(*group.options)[0].label, (*group.options)[1].label,
                                          (*group.options)[2].label, (*group.options)[3].label};
    EXPECT_EQ(labels, (std::vector<std::string>{"Align", "Allies", "Guide", "Network"}));
    // The id is a fixed key and does not follow the display name, which a workspace can change.
    EXPECT_EQ((*group.options)[0].id, "align");
    EXPECT_EQ((*group.options)[0].help, "Why align");
    // The partner group's empty text becomes no help at all, not an empty help line.
    EXPECT_EQ((*group.options)[1].help, std::nullopt);
    EXPECT_EQ((*group.options)[3].color, color::AppColor::Network);
    // The same groups are offered a second time outside the form's sections. Both lists must agree
    // on order, labels, selection and the event they send.
    ASSERT_EQ(view.group_choices.size(), 4U);
    EXPECT_EQ(view.group_choices[1].label, "Allies");
    EXPECT_FALSE(view.group_choices[0].selected || (*group.options)[0].selected);
    EXPECT_EQ(*view.group_choices[2].select,
              onboarding_event(E{E::SelectGroup{ContactGroup::Guide}}));
    EXPECT_EQ((*group.options)[2].select, view.group_choices[2].select);

    // No mode chosen yet: both choices unselected, no date, only the mode field.
    ASSERT_EQ(view.next_action_mode_choices.size(), 2U);
    EXPECT_EQ(view.next_action_mode_choices[0].label, "Event");
    EXPECT_EQ(view.next_action_mode_choices[1].label, "Follow up");
    EXPECT_FALSE(view.next_action_mode_choices[0].selected ||
                 view.next_action_mode_choices[1].selected);
    // A mode choice carries a command with its own enabled flag and event, unlike a group choice,
    // whose select is the event itself.
    EXPECT_EQ(*view.next_action_mode_choices[1].select.event,
              onboarding_event(E{E::ChooseDefer{}}));
    EXPECT_FALSE(view.next_action_date);
    EXPECT_EQ(ids(view.form.sections[1]), std::vector{FormFieldId::NextActionMode});

    EXPECT_EQ(view.save.label, "Save");
    EXPECT_EQ(view.save.action, components::command::CommandAction::SaveContact);
    EXPECT_FALSE(view.save.enabled);
    // The button holds its event even while it is disabled, so the enabled flag is what holds back
    // a save here, not a missing event.
    EXPECT_EQ(*view.save.event, onboarding_event(E{E::Save{}}));
    EXPECT_TRUE(view.cancel.enabled);
    EXPECT_EQ(*view.cancel.event, onboarding_event(E{E::Cancel{}}));
}

TEST(ContactWorkflowView, SaveWaitsForDetailsAGroupAModeAndAnEventName) {
    // One row is a list of events applied to an empty new contact and what the form must then
    // show.
    struct Row {
        const char* name;
        std::vector<E> events;
        bool can_save;
        // No value means that no mode has been chosen, in which case the test also expects no date
        // picker.
        std::optional<std::string> selected_mode;
        std::vector<FormFieldId> next_action_fields;
    };
    const auto guide = E{E::SelectGroup{ContactGroup::Guide}};
    // Rows come in near pairs, so that one missing piece explains each refusal. FollowUp has
    // details, a group and a mode and can be saved; NoGroup and NoContext each take one of these
    // away. An event needs a name as well, and two blanks do not count as one, while "Sync" does.
    // NoDate picks the "none" option after the mode has filled in a date, which blocks the save
    // although the date field stays on the form.
    const std::vector<Row> rows{
        {"DetailsAndGroupWithoutMode",
         with(kDetails, {guide}),
         false,
         std::nullopt,
         {FormFieldId::NextActionMode}},
        {"NoGroup",
         with(kDetails, {E{E::ChooseDefer{}}}),
         false,
         "deferred",
         {FormFieldId::NextActionMode, FormFieldId::NextActionDate}},
        {"NoContext",
         {E{E::EditFirstName{user_text("Grace")}}, E{E::EditLastName{user_text("Hopper")}}, guide,
          E{E::ChooseDefer{}}},
         false,
         "deferred",
         {FormFieldId::NextActionMode, FormFieldId::NextActionDate}},
        {"FollowUp",
         with(kDetails, {guide, E{E::ChooseDefer{}}}),
         true,
         "deferred",
         {FormFieldId::NextActionMode, FormFieldId::NextActionDate}},
        {"EventWithoutName",
         with(kDetails, {guide, E{E::ChooseEvent{}}}),
         false,
         "event",
         {FormFieldId::NextActionMode, FormFieldId::NextActionEventName,
          FormFieldId::NextActionDate}},
        {"EventWithBlankName",
         with(kDetails, {guide, E{E::ChooseEvent{}}, E{E::EditEventName{user_text("  ")}}}),
         false,
         "event",
         {FormFieldId::NextActionMode, FormFieldId::NextActionEventName,
          FormFieldId::NextActionDate}},
        {"NamedEvent",
         with(kDetails, {guide, E{E::ChooseEvent{}}, E{E::EditEventName{user_text("Sync")}}}),
         true,
         "event",
         {FormFieldId::NextActionMode, FormFieldId::NextActionEventName,
          FormFieldId::NextActionDate}},
        {"NoDate",
         with(kDetails,
              {guide, E{E::ChooseDefer{}},
               E{E::EditDate{DatePickerEvent{DatePickerEvent::Select{
                   {forms::forms::date::date_picker_option::DatePickerOption::None{}}}}}}}),
         false,
         "deferred",
         {FormFieldId::NextActionMode, FormFieldId::NextActionDate}},
    };
    const auto document = workspace_document();
    const domain::workspace::WorkspaceReader reader(document);
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Each row starts from a fresh empty contact, so no row depends on what an earlier one
        // did.
        const auto workflow = after(ContactWorkflow{ContactWorkflow::Add{}}, row.events);
        const auto view = contact_workflow_view_model(workflow, reader, kToday, Locale::English);
        EXPECT_EQ(view.save.enabled, row.can_save);
        EXPECT_TRUE(view.cancel.enabled);
        ASSERT_EQ(view.form.sections.size(), 2U);
        EXPECT_EQ(ids(view.form.sections[1]), row.next_action_fields);
        const auto& mode = choice_field(view.form.sections[1].fields[0]);
        ASSERT_EQ(mode.options->size(), 2U);
        EXPECT_EQ((*mode.options)[0].id, "event");
        EXPECT_EQ((*mode.options)[1].id, "deferred");
        // An empty optional equals neither text, so for the row without a mode these comparisons
        // expect both options to be unselected.
        EXPECT_EQ((*mode.options)[0].selected, row.selected_mode == "event");
        EXPECT_EQ((*mode.options)[1].selected, row.selected_mode == "deferred");
        EXPECT_EQ(view.next_action_mode_choices[0].selected, row.selected_mode == "event");
        // Every choice stays enabled, the chosen one included.
        EXPECT_TRUE(view.next_action_mode_choices[0].select.enabled &&
                    view.next_action_mode_choices[1].select.enabled);
        // The picker's presence follows the mode and not the date: the NoDate row has no date
        // chosen but still expects a picker.
        EXPECT_EQ(view.next_action_date.has_value(), row.selected_mode.has_value());
    }
}

TEST(ContactWorkflowView, TheEventNameShowsTheFormsTextAndItsSource) {
    const auto document = workspace_document();
    const domain::workspace::WorkspaceReader reader(document);
    auto workflow = after(ContactWorkflow{ContactWorkflow::Add{}}, {E{E::ChooseEvent{}}});
    auto view = contact_workflow_view_model(workflow, reader, kToday, Locale::English);
    // A copy, not a reference, because the view it comes from is replaced further down. Index 1 is
    // the event name, which sits between the mode and the date once an event is chosen.
    auto name = text_field(view.form.sections[1].fields[1]);
    EXPECT_EQ(name.input.label, "Event name");
    EXPECT_EQ(name.input.placeholder, "Quarterly sync");
    EXPECT_EQ(name.input.content, TextContent{});
    EXPECT_TRUE(name.required);
    // A missing name blocks the save, as the table above shows, but is not reported as an error
    // under the field.
    EXPECT_FALSE(name.error);

    workflow = after(std::move(workflow), {E{E::EditEventName{user_text(" Sync ")}}});
    view = contact_workflow_view_model(workflow, reader, kToday, Locale::English);
    // The input shows the text exactly as typed, blanks included. Trimming it here would change
    // the text under the person's cursor while they type.
    EXPECT_EQ(text_field(view.form.sections[1].fields[1]).input.content, user_text(" Sync "));
    EXPECT_FALSE(text_field(view.form.sections[1].fields[1]).error);

    // A name past what a line holds says so under it.
    workflow = after(std::move(workflow), {E{E::EditEventName{user_text(std::string(301, 's'))}}});
    view = contact_workflow_view_model(workflow, reader, kToday, Locale::English);
    // With 301 characters the name is one past the limit, the shortest length that is refused for
    // being too long.
    EXPECT_EQ(text_field(view.form.sections[1].fields[1]).error,
              "Too long: at most 300 characters.");
}

TEST(ContactWorkflowView, AChosenModeOffersItsDatesAndSendsThemThroughTheWorkflow) {
    const auto document = workspace_document();
    const domain::workspace::WorkspaceReader reader(document);
    const auto workflow = after(ContactWorkflow{ContactWorkflow::Add{}}, {E{E::ChooseDefer{}}});
    const auto view = contact_workflow_view_model(workflow, reader, kToday, Locale::English);
    // The picker is read through this optional next, so the test must stop here if it is empty.
    ASSERT_TRUE(view.next_action_date);
    const auto& picker = *view.next_action_date;
    EXPECT_EQ(picker.label, "Date");
    std::vector<std::string> labels;
    // Collecting the selected labels in a list proves that exactly one option is selected, which
    // looking up the expected option alone would not.
    std::vector<std::string> selected;
    for (const auto& option : picker.options) {
        labels.push_back(option.label);
        if (option.selected) {
            selected.push_back(option.label);
        }
    }
    EXPECT_EQ(labels,
              (std::vector<std::string>{"No date", "Today", "Tomorrow", "In 2 days", "In 3 days",
                                        "In a week", "In 2 weeks", "In 1 month", "In 3 months",
                                        "In 6 months", "Custom date"}));
    // Choosing the mode is the sole event sent so far, so this is the date the form fills in by
    // itself: one week after today.
    EXPECT_EQ(selected, std::vector<std::string>{"In a week"});
    // The free entry is absent until the "Custom date" option is picked.
    EXPECT_FALSE(picker.custom);
    // A follow-up has no event name, so the date is at index 1 here; for an event it would be at
    // index 2.
    const auto& date_field =
        orvella::get<FormFieldViewModel::Date>(view.form.sections[1].fields[1].value).field;
    // The form's date field and the view's own date must be the same picker, so that either can be
    // drawn.
    EXPECT_EQ(date_field.picker, picker);
    // Index 2 is "Tomorrow", after "No date" and "Today". The event carries the relative offset
    // and not a computed date, so it is the workflow that turns it into a day, using the today it
    // is given.
    EXPECT_EQ(*picker.options[2].select,
              onboarding_event(E{E::EditDate{DatePickerEvent{
                  DatePickerEvent::Select{forms::forms::date::date_picker_option::DatePickerOption{
                      forms::forms::date::date_picker_option::DatePickerOption::Offset{
                          temporal::offset::RelativeOffset{
                              temporal::offset::RelativeOffset::Tomorrow{}}}}}}}}));

    // Switching to an event keeps the date; the custom entry opens on the date chosen so far.
    const auto custom = after(
        workflow, {E{E::ChooseEvent{}},
                   E{E::EditDate{DatePickerEvent{DatePickerEvent::Select{
                       {forms::forms::date::date_picker_option::DatePickerOption::Custom{}}}}}}});
    const auto event = contact_workflow_view_model(custom, reader, kToday, Locale::English);
    ASSERT_TRUE(event.next_action_date && event.next_action_date->custom);
    // 2 March plus the default week gives 9 March. The value survived both the switch to an event
    // and the move to the custom entry, which would otherwise open empty or on another day.
    EXPECT_EQ(event.next_action_date->custom->value, "2026-03-09");
    EXPECT_EQ(
        *event.next_action_date->custom->submit.event,
        onboarding_event(E{E::EditDate{DatePickerEvent{DatePickerEvent::SubmitExpression{}}}}));
}

TEST(ContactWorkflowView, EditingInTheActiveWorkspaceShowsTheAvatarAndNoNextAction) {
    auto document = workspace_document();
    const auto id = kGraceId;
    // The padded first name and the empty last name test how the name is put together: the editor
    // must show "Grace" without stray blanks at either end.
    const auto grace = stored_grace(" Grace ", "");
    // Grace goes into the document before the reader is built from it, so the reader sees her as a
    // stored contact.
    document.contacts.emplace(id, grace);
    const domain::workspace::WorkspaceReader reader(document);
    const auto workflow = ContactWorkflow::edit(id, grace);
    const AvatarStatusViewModel hydrating{AvatarStatusViewModel::Hydrating{}};

    const auto view =
        active_contact_workflow_view_model(workflow, reader, kToday, Locale::English, hydrating);
    EXPECT_EQ(view.title, "Edit Contact");
    ASSERT_EQ(view.form.sections.size(), 2U);
    // While editing here, the second section holds the avatar where a new contact has its next
    // action.
    EXPECT_EQ(ids(view.form.sections[1]), std::vector{FormFieldId::ContactAvatar});
    const auto& editor =
        orvella::get<FormFieldViewModel::Avatar>(view.form.sections[1].fields[0].value)
            .field.editor;
    EXPECT_EQ(editor.name, "Grace");
    EXPECT_EQ(editor.preview_accessibility_label, "Avatar for Grace");
    // The workflow has not touched the avatar, so the preview passes on the saved status it was
    // given, here one that is still loading.
    EXPECT_EQ(editor.preview,
              (AvatarEditorPreviewViewModel{AvatarEditorPreviewViewModel::Saved{hydrating}}));
    EXPECT_TRUE(view.next_action_mode_choices.empty());
    EXPECT_FALSE(view.next_action_date);
    // Index 1 is the partner group, taken from the stored contact and not from any event.
    EXPECT_TRUE(view.group_choices[1].selected);
    // Nothing has been changed yet, but the button is enabled: saving asks for a valid form, not
    // for an edit.
    EXPECT_TRUE(view.save.enabled);
    // The active view must wrap its events for the active workspace. With the onboarding envelope
    // the same button would send its event to the other screen.
    EXPECT_EQ(*view.save.event, active_event(E{E::Save{}}));
    EXPECT_EQ(*view.group_choices[0].select, active_event(E{E::SelectGroup{ContactGroup::Align}}));

    // The onboarding people step edits without an avatar.
    const auto onboarding = contact_workflow_view_model(workflow, reader, kToday, Locale::English);
    // The very same workflow state yields a single section here, with neither an avatar nor a next
    // action.
    ASSERT_EQ(onboarding.form.sections.size(), 1U);
    EXPECT_EQ(*onboarding.cancel.event, onboarding_event(E{E::Cancel{}}));
    // An invalid form still cancels.
    const auto cleared = after(workflow, {E{E::EditContext{user_text(" ")}}});
    const auto invalid = contact_workflow_view_model(cleared, reader, kToday, Locale::English);
    // The context was edited to a single blank, which counts as empty, so a required field is now
    // missing.
    EXPECT_FALSE(invalid.save.enabled);
    EXPECT_TRUE(invalid.cancel.enabled);
}

TEST(ContactWorkflowView, TheAvatarEditorPreviewsTheChange) {
    using Preview = AvatarEditorPreviewViewModel;
    const AvatarStatusViewModel none{AvatarStatusViewModel::None{}};
    const AvatarStatusViewModel hydrating{AvatarStatusViewModel::Hydrating{}};
    // The bytes and the format are arbitrary. The preview of a picked image is expected to hold
    // these same bytes, without the format.
    const commands::avatar::AvatarContent picked{{1, 2, 3}, std::string("png")};
    struct Row {
        const char* name;
        // What the workspace has stored, as opposed to the pending change in the next field. The
        // preview is worked out from the two together.
        AvatarStatusViewModel saved;
        AvatarChange edit;
        Preview preview;
        bool removable;
    };
    // The pending change wins over the saved status, and an untouched avatar falls back to it.
    // Removing is offered when an image would be left to remove: a picked image counts even with
    // nothing saved, and so does a saved one that is still loading. After a removal the preview is
    // empty and the offer goes away, although the saved status is unchanged.
    const std::vector<Row> rows{
        {"NothingSaved", none, {AvatarChange::Unchanged{}}, {Preview::Saved{none}}, false},
        {"Hydrating", hydrating, {AvatarChange::Unchanged{}}, {Preview::Saved{hydrating}}, true},
        {"PickedOverNothing",
         none,
         {AvatarChange::Set{picked}},
         {Preview::Selected{{1, 2, 3}}},
         true},
        {"RemovedOverSaved", hydrating, {AvatarChange::Remove{}}, {Preview::None{}}, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const auto editor = avatar_editor_view_model("Ada", row.saved, row.edit, Locale::English);
        EXPECT_EQ(editor.preview, row.preview);
        // There is no separate flag for this: the label's presence is what says that the image can
        // be removed.
        EXPECT_EQ(editor.remove_image_label.has_value(), row.removable);
        // 4 * 1024 * 1024 bytes, or 4 MiB, whatever the saved status or the pending change.
        EXPECT_EQ(editor.maximum_bytes, 4194304U);
    }
    // A new contact passed without an avatar status gets no editor at all, rather than an empty
    // one.
    EXPECT_FALSE(contact_avatar_editor_view_model(ContactWorkflow{ContactWorkflow::Add{}},
                                                  std::nullopt, Locale::English));
}

// The null form stands for a next action whose mode has not been chosen. The events and the
// function that wraps picker events are supplied by the caller, which is how the same form can
// serve different screens.
TEST(NextActionFormView, WithoutAFormOnlyTheModeChoiceShows) {
    const auto view = next_action_form::next_action_form_view_model(
        nullptr, model::Event{model::Event::TimeChanged{}},
        model::Event{model::Event::TimeChanged{}}, kToday, Locale::English,
        [](DatePickerEvent) { return model::Event{}; });
    EXPECT_EQ(view.label, "Next action");
    // The details exist once there is a form. Without them the field list below shrinks to the
    // mode choice.
    EXPECT_FALSE(view.details);
    EXPECT_EQ(next_action_form::next_action_mode_choices(view).size(), 2U);
    const auto fields = next_action_form::next_action_form_fields(view, Locale::English);
    ASSERT_EQ(fields.size(), 1U);
    const auto& mode = choice_field(fields[0]);
    EXPECT_EQ(mode.cardinality, components::form::FormChoiceCardinality::Few);
    EXPECT_FALSE((*mode.options)[0].selected || (*mode.options)[1].selected);
    // Mode options have neither help nor colour, unlike the group options, which use the same kind
    // of field.
    EXPECT_FALSE((*mode.options)[0].help || (*mode.options)[0].color);
    EXPECT_EQ(*(*mode.options)[1].select, model::Event{model::Event::TimeChanged{}});

    // A disabled choice's option sends nothing.
    auto choice = view.event_choice;
    // The choice was copied from the view, so switching it off leaves the view itself as it was.
    choice.select.enabled = false;
    // The choice still holds its event, but the option made from it has none. An option has no
    // enabled flag checked here, so leaving out the event is what makes it inert.
    EXPECT_FALSE(next_action_form::next_action_form_option("event", choice).select);
}

// A text the free-text rule refuses greys Save: the field it is in says why, in the person's
// language, and no other field does.
TEST(ContactWorkflowView, ARefusedTextSaysWhyUnderItsField) {
    auto document = workspace_document();
    const auto id = kGraceId;
    // Both names are filled in and the stored contact is valid, so a disabled save in a case below
    // comes from that case's single edit.
    const auto grace = stored_grace("Grace", "Hopper");
    document.contacts.emplace(id, grace);
    const domain::workspace::WorkspaceReader reader(document);
    const std::string too_long = "Too long: at most 300 characters.";
    // One message covers the direction override, the line break in a name and the bell, so a
    // person sees the same advice for each of them.
    const std::string hidden =
        "Contains a hidden or control character that can’t be saved. Remove it.";
    struct Case {
        const char* name;
        E edit;
        Locale locale;
        // The field that the edit goes to, and the one place where an error may appear.
        FormFieldId field;
        // No value means that the text is accepted, and the save button is then expected to be
        // enabled.
        std::optional<std::string> error;
    };
    // The length is counted without the blanks around the text: 300 letters between two blanks are
    // 302 characters as typed and still pass, while 301 letters do not. A name is a single line
    // and refuses a line break; the context takes line breaks and tabs but refuses other control
    // characters such as the bell. The context has its own limit of 10000, tried with one
    // character more, and its case runs in German to show that the message follows the locale.
    const std::vector<Case> cases{
        {"a direction override in the first name", E{E::EditFirstName{user_text("Gr\u202Eace")}},
         Locale::English, FormFieldId::ContactFirstName, hidden},
        {"301 characters in the first name", E{E::EditFirstName{user_text(std::string(301, 'g'))}},
         Locale::English, FormFieldId::ContactFirstName, too_long},
        {"300 characters and blanks around them",
         E{E::EditFirstName{user_text(" " + std::string(300, 'g') + " ")}}, Locale::English,
         FormFieldId::ContactFirstName, std::nullopt},
        {"a line break in the last name", E{E::EditLastName{user_text("Hop\nper")}},
         Locale::English, FormFieldId::ContactLastName, hidden},
        {"a bell in the context", E{E::EditContext{user_text("Navy\a")}}, Locale::English,
         FormFieldId::ContactContext, hidden},
        {"lines and tabs in the context", E{E::EditContext{user_text("Navy\n\tCOBOL")}},
         Locale::English, FormFieldId::ContactContext, std::nullopt},
        {"a context of 10001 characters", E{E::EditContext{user_text(std::string(10'001, 'n'))}},
         Locale::German, FormFieldId::ContactContext, "Zu lang: höchstens 10000 Zeichen."},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        const auto workflow = after(ContactWorkflow::edit(id, grace), {test.edit});
        const auto view = active_contact_workflow_view_model(workflow, reader, kToday, test.locale,
                                                             AvatarStatusViewModel{});
        // The error and the button must agree: a refused text disables the save, and an accepted
        // one leaves it enabled.
        EXPECT_EQ(view.save.enabled, !test.error.has_value());
        // The first section holds the names, the context and the group. The group is a choice and
        // not a text, so it yields a null pointer below and is skipped.
        for (const auto& field : view.form.sections[0].fields) {
            const auto* text = orvella::get_if<FormFieldViewModel::Text>(&field.value);
            if (text != nullptr) {
                // Checks every text field and not just the edited one, so an error shown under the
                // wrong field fails too. The id is printed as a number to tell which field broke
                // the expectation.
                EXPECT_EQ(text->field.error,
                          text->field.id == test.field ? test.error : std::nullopt)
                    << static_cast<int>(text->field.id);
            }
        }
    }
}

}  // namespace
}  // namespace orvella::view::authenticated::active::ready::workspace_activity::contact
