// The workflows that add or edit an action as the shell draws them: whom the action may be for,
// the form's fields by kind, the recurrence section with its custom editor, the refusal of a save
// and when saving is possible.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "app/core/documents/workspace/workspace_document.hpp"
#include "app/core/domain/workspace/reader.hpp"
#include "app/core/model/event.hpp"
#include "app/core/view/authenticated/active/ready/avatar/avatar_statuses.hpp"
#include "app/core/view/authenticated/active/ready/workspace_activity/active/action_form_fields.hpp"
#include "app/core/view/authenticated/active/ready/workspace_activity/active/action_workflow_view_model.hpp"
#include "app/core/view/authenticated/active/ready/workspace_activity/active/recurrence/editor_view_model.hpp"
#include "app/core/view/authenticated/active/ready/workspace_activity/active/workflow_view_model.hpp"
#include "app/core/view/authenticated/active/ready/workspace_activity/workspace_activity_view_model.hpp"
#include "app/core/workspace_activity/workflows/action/action_workflow.hpp"
#include "app/core/workspace_activity/workflows/action_edit/edit_action_workflow.hpp"
#include "app/core/workspace_activity/workflows/router/workspace_activity_workflow.hpp"

namespace orvella::view::authenticated::active::ready::workspace_activity::active {
namespace {

using components::form::FormFieldId;
using components::form::FormFieldViewModel;
using documents::work::action_kind::ActionKind;
using localization::Locale;
using ::orvella::commands::individual::IndividualTarget;
using ::orvella::workspace_activity::workflows::action::ActionForm;
using ::orvella::workspace_activity::workflows::action::ActionFormEvent;
using ::orvella::workspace_activity::workflows::action::ActionWorkflow;
using ::orvella::workspace_activity::workflows::action::ActionWorkflowFailure;
using ::orvella::workspace_activity::workflows::action::RecurrenceSectionEvent;
using ::orvella::workspace_activity::workflows::action::RecurrenceSelection;
using ::orvella::workspace_activity::workflows::action::recurrence_editor::RecurrenceEditor;
using ::orvella::workspace_activity::workflows::action::recurrence_editor::RecurrenceEditorEvent;
using ::orvella::workspace_activity::workflows::action_edit::EditActionWorkflow;
using ::orvella::workspace_activity::workflows::recipients::RecipientContext;
using recurrence::RecurrenceEditorGroupKind;
using Kind = RecurrenceEditorGroupKind;

// Several expectations below are derived from this day. It is a Monday and the 2nd of the month,
// so a new recurrence editor starts with Monday selected, and with the 2nd once the frequency is
// month. Another date would break those tests.
const auto kPlanningDay = temporal::date::Date::from_ymd(2026, 3, 2).value();
const auto kGrace =
    documents::id::ContactId::from_str("22222222-0000-4000-8000-222222222222").value();
// This id is never added to the document. It stands for a recipient whose contact cannot be found.
const auto kGone =
    documents::id::ContactId::from_str("33333333-0000-4000-8000-333333333333").value();

// The first name is stored with spaces around it on purpose. The labels are expected to read
// "Grace Hopper", so the tests also check that the spaces do not reach the screen.
documents::workspace::WorkspaceDocument document_with_grace_to_plan() {
    auto document = documents::workspace::WorkspaceDocument::for_new_user(
        "Ada", "Lovelace", {std::string("Align"), "Partner", "Guide", "Network"});
    documents::people::contact::ContactDocument grace;
    grace.first_name = " Grace ";
    grace.last_name = "Hopper";
    grace.group = documents::people::group::ContactGroup::Guide;
    document.contacts.emplace(kGrace, grace);
    return document;
}

IndividualTarget grace() {
    return {IndividualTarget::Contact{kGrace}};
}

// The lambda is instantiated for every field case, so each of them must have a field member with
// an id; a new case without one would not compile. The stated return type keeps all the
// instantiations the same.
FormFieldId field_id(const FormFieldViewModel& field) {
    return orvella::visit([](const auto& kind) -> FormFieldId { return kind.field.id; },
                          field.value);
}

// Keeps the order of the fields, so comparing the result checks their sequence as well as their
// presence. An index past the last section throws from at() instead of reading out of bounds.
std::vector<FormFieldId> section_ids(const components::form::FormViewModel& form,
                                     std::size_t section) {
    std::vector<FormFieldId> ids;
    for (const auto& field : form.sections.at(section).fields) {
        ids.push_back(field_id(field));
    }
    return ids;
}

// Recurrence changes travel inside the form's own events, so they go through the same
// ActionForm::update as the title and the date.
ActionFormEvent recurrence_event(RecurrenceSectionEvent event) {
    return {ActionFormEvent::Recurrence{std::move(event)}};
}

TEST(ActionWorkflowView, AnActionForOnePersonHasNoRecipientChoice) {
    const auto document = document_with_grace_to_plan();
    const domain::workspace::WorkspaceReader reader(document);
    // add_for fixes the recipient up front. The selection is therefore Immutable, and the first
    // section below starts with the kind instead of a target field.
    const auto workflow = ActionWorkflow::add_for(grace());
    const auto view = action_workflow_view_model(workflow, reader, kPlanningDay, Locale::English);
    EXPECT_EQ(view.title, "Add action");
    EXPECT_TRUE(
        orvella::holds_alternative<ActionTargetSelectionViewModel::Immutable>(view.target.value));
    ASSERT_EQ(view.form.schema.sections.size(), 2U);
    EXPECT_EQ(
        section_ids(view.form.schema, 0),
        (std::vector{FormFieldId::ActionKind, FormFieldId::ActionName, FormFieldId::ActionDate}));
    // The recurrence is the form's last section and the workflow's own section alike.
    const auto& last = orvella::get<FormFieldViewModel::Recurrence>(
        view.form.schema.sections[1].fields.at(0).value);
    // The section is given twice, once as a form field and once on the workflow itself, and the
    // two must not drift apart.
    EXPECT_EQ(last.field, view.recurrence);
    EXPECT_FALSE(view.failure);
    EXPECT_EQ(view.save.label, "Save action");
    // Nothing has been entered yet, so saving is off while cancelling remains possible.
    EXPECT_FALSE(view.save.enabled);
    EXPECT_TRUE(view.cancel.enabled);
    // Index 1 is the name field according to the ids checked above. It is required and still
    // empty, but shows no error before the person has done anything.
    const auto& name =
        orvella::get<FormFieldViewModel::Text>(view.form.schema.sections[0].fields[1].value);
    EXPECT_EQ(name.field.input.label, "Name");
    EXPECT_EQ(name.field.input.placeholder, "Quarterly coffee");
    EXPECT_TRUE(name.field.required);
    EXPECT_FALSE(name.field.error);
}

TEST(ActionWorkflowView, AnActionForEveryoneOffersTheRecipientsFirstAndACommitmentItsOwner) {
    const auto document = document_with_grace_to_plan();
    const domain::workspace::WorkspaceReader reader(document);
    // Everyone offers all recipients and takes Grace as the one selected at first. add needs the
    // reader to work out the list, and its result has to be unwrapped, unlike that of add_for.
    auto workflow =
        ActionWorkflow::add(RecipientContext{RecipientContext::Everyone{grace()}}, reader).value();
    auto view = action_workflow_view_model(workflow, reader, kPlanningDay, Locale::English);
    const auto& selectable =
        orvella::get<ActionTargetSelectionViewModel::Selectable>(view.target.value);
    EXPECT_EQ(selectable.label, "Who is this for?");
    ASSERT_EQ(selectable.options->size(), 2U);
    // The user comes first and the contact after, although Grace is the one preselected: selection
    // does not affect the order.
    EXPECT_EQ((*selectable.options)[0].label, "Ada Lovelace");
    EXPECT_FALSE((*selectable.options)[0].selected);
    EXPECT_EQ((*selectable.options)[1].label, "Grace Hopper");
    EXPECT_TRUE((*selectable.options)[1].selected);
    // The target field goes in at index 0 and moves the kind to index 1. It offers the same people
    // as the selection above.
    const auto& target =
        orvella::get<FormFieldViewModel::Choice>(view.form.schema.sections[0].fields[0].value);
    EXPECT_EQ(target.field.id, FormFieldId::ActionTarget);
    EXPECT_EQ(target.field.cardinality, components::form::FormChoiceCardinality::Many);
    // The user has no contact id, so the option is called "user", while a contact's option uses
    // the text of its id.
    EXPECT_EQ((*target.field.options)[0].id, "user");
    EXPECT_EQ((*target.field.options)[1].id, "22222222-0000-4000-8000-222222222222");
    // The same person can be picked in two places of the view. Both must send an equal event, so
    // that either one changes the workflow in the same way.
    EXPECT_EQ(*(*target.field.options)[1].select, *(*selectable.options)[1].select);

    // Choosing Commitment adds the owner as the last field of the first section. The view assigned
    // on the next line replaces the one that selectable and target refer into, so neither
    // reference may be used from there on.
    workflow.form.update({ActionFormEvent::SelectKind{ActionKind::Commitment}}, kPlanningDay);
    view = action_workflow_view_model(workflow, reader, kPlanningDay, Locale::English);
    EXPECT_EQ(
        section_ids(view.form.schema, 0),
        (std::vector{FormFieldId::ActionTarget, FormFieldId::ActionKind, FormFieldId::ActionName,
                     FormFieldId::ActionDate, FormFieldId::ActionOwner}));
}

TEST(ActionWorkflowView, ARefusedSaveShowsWhy) {
    const auto document = document_with_grace_to_plan();
    const domain::workspace::WorkspaceReader reader(document);
    auto workflow = ActionWorkflow::add_for(grace());
    const auto existing =
        documents::id::ActionId::from_str("44444444-0000-4000-8000-444444444444").value();
    // The failure is put straight into the form, so the test covers how a refusal is drawn without
    // having to cause one.
    workflow.form.failure = ActionWorkflowFailure{ActionWorkflowFailure::DuplicateAction{existing}};
    auto view = action_workflow_view_model(workflow, reader, kPlanningDay, Locale::English);
    ASSERT_TRUE(view.failure);
    EXPECT_EQ(view.failure->message,
              "Action already exists as 44444444-0000-4000-8000-444444444444. Duplicate open "
              "actions for the same individual, name, date, and schedule/recurrence are not "
              "allowed.");
    // The id appears in the message for the person and separately as data. The two other failures
    // below have no existing action and leave this field empty.
    EXPECT_EQ(view.failure->existing_action_id, "44444444-0000-4000-8000-444444444444");

    workflow.form.failure = ActionWorkflowFailure{ActionWorkflowFailure::RecipientUnavailable{}};
    view = action_workflow_view_model(workflow, reader, kPlanningDay, Locale::English);
    ASSERT_TRUE(view.failure);
    EXPECT_EQ(view.failure->message,
              "This person can no longer be chosen for this action. Choose someone else.");
    EXPECT_FALSE(view.failure->existing_action_id);

    // Refused carries a domain error. Its own sentence is placed after "The action could not be
    // saved: ", so the person learns both that the save failed and why.
    workflow.form.failure = ActionWorkflowFailure{ActionWorkflowFailure::Refused{
        domain::error::Error(domain::error::Error::ContactInactive{kGrace})}};
    view = action_workflow_view_model(workflow, reader, kPlanningDay, Locale::English);
    ASSERT_TRUE(view.failure);
    EXPECT_EQ(view.failure->message,
              "The action could not be saved: This contact is inactive. Make it active in "
              "Orvella first.");
    EXPECT_FALSE(view.failure->existing_action_id);
}

TEST(ActionWorkflowView, EditingSavesOnlyOnceSomethingChanged) {
    EditActionWorkflow workflow{
        ActionForm::blank(grace()),
        documents::id::OccurrenceId::from_str("55555555-0000-4000-8000-555555555555").value(),
        {}};
    workflow.form.update({ActionFormEvent::EditTitle{
                             {"Coffee", forms::forms::text::content::ContentSource::System}}},
                         kPlanningDay);
    // Unlike the add view, this one takes no reader. An edited action keeps its individual, so
    // there are no recipients whose names would have to be looked up.
    auto view = edit_action_workflow_view_model(workflow, kPlanningDay, Locale::English);
    EXPECT_EQ(view.title, "Edit action");
    EXPECT_TRUE(
        orvella::holds_alternative<ActionTargetSelectionViewModel::Immutable>(view.target.value));
    EXPECT_FALSE(view.failure);
    EXPECT_FALSE(view.save.enabled);
    // The immutable selection and the form have to agree: no target field may lead the first
    // section when the recipient cannot be changed.
    EXPECT_NE(section_ids(view.form.schema, 0).front(), FormFieldId::ActionTarget);
}

TEST(ActionWorkflowView, TheOpenAddAndEditWorkflowsAreTheirOwnCases) {
    const auto document = document_with_grace_to_plan();
    const domain::workspace::WorkspaceReader reader(document);
    using Open = ::orvella::workspace_activity::workflows::WorkspaceActivityWorkflow;
    using WorkflowCase = WorkspaceActivityWorkflowViewModel;
    // The avatar statuses are left empty with {}. The title, "Add action" or "Edit action", shows
    // that each workflow got its own view function and case.
    const auto added = active_workflow_view_model(Open::add_action_for(grace()), reader, {},
                                                  kPlanningDay, Locale::English);
    EXPECT_EQ(orvella::get<WorkflowCase::Action>(added.value).workflow->title, "Add action");
    const auto edited = active_workflow_view_model(
        Open{Open::EditAction{EditActionWorkflow{
            ActionForm::blank(grace()),
            documents::id::OccurrenceId::from_str("55555555-0000-4000-8000-555555555555").value(),
            {}}}},
        reader, {}, kPlanningDay, Locale::English);
    EXPECT_EQ(orvella::get<WorkflowCase::EditAction>(edited.value).workflow->title, "Edit action");
}

TEST(RecurrenceSectionView, OptionsTheCustomExpressionAndItsEditor) {
    auto form = ActionForm::blank(grace());
    // The route turns each form event into the event a command sends. This test does not look at
    // the events, so they are dropped and an empty model::Event takes their place.
    const ActionFormEventRoute route = [](ActionFormEvent) { return model::Event{}; };
    auto section = recurrence_section_view_model(form, kPlanningDay, Locale::English, route);
    EXPECT_EQ(section.label, "Repeats");
    // The checks rely on three places: the first option, the third, and the last, which is Custom.
    // The number of options in between is left open.
    ASSERT_GE(section.options.size(), 3U);
    EXPECT_EQ(section.options.front().label, "Does not repeat");
    EXPECT_TRUE(section.options.front().selected);
    EXPECT_EQ(section.options.back().label, "Custom");
    EXPECT_EQ(section.options[2].label, "weekly");
    // A new form has no recurrence and no date, so neither a start line nor an expression is
    // shown.
    EXPECT_FALSE(section.starting);
    EXPECT_FALSE(section.expression);

    // Choosing Custom opens the expression together with its editor. The start line stays empty
    // because no date has been chosen, not because of the custom rule; a case in the next test
    // shows it with a date.
    form.update(recurrence_event({RecurrenceSectionEvent::Select{{RecurrenceSelection::Custom{}}}}),
                kPlanningDay);
    section = recurrence_section_view_model(form, kPlanningDay, Locale::English, route);
    EXPECT_FALSE(section.starting);
    ASSERT_TRUE(section.expression);
    EXPECT_TRUE(section.expression->editor);
    EXPECT_EQ(section.expression->input.label, "Custom");
    EXPECT_EQ(section.expression->input.placeholder, "Repeats");
    EXPECT_EQ(section.expression->submit.label, "Done") << "it applies the rule, not the action";
    EXPECT_TRUE(section.expression->submit.enabled);
    EXPECT_TRUE(section.expression->cancel.enabled);
    EXPECT_EQ(section.options.back().selected, true);

    // This text gives no usable rule, so Done is turned off. The expression itself stays open and
    // can be corrected.
    form.update(recurrence_event({RecurrenceSectionEvent::EditExpression{"every blue moon"}}),
                kPlanningDay);
    section = recurrence_section_view_model(form, kPlanningDay, Locale::English, route);
    EXPECT_FALSE(section.expression->submit.enabled);
}

// The line under the repetition shows the series' first day, which is the date the person
// chose, in whatever order the date and the repetition were chosen.
TEST(RecurrenceSectionView, TheStartLineFollowsTheDate) {
    const auto document = document_with_grace_to_plan();
    const domain::workspace::WorkspaceReader reader(document);
    using forms::forms::date::date_picker::DatePickerEvent;
    using forms::forms::date::date_picker::DatePickerOption;
    // Makes the event the date picker sends for a day, from its ISO text. The dates in the table
    // are valid, which value() relies on.
    const auto date = [](const char* iso) {
        return ActionFormEvent{ActionFormEvent::EditDate{{DatePickerEvent::Select{
            DatePickerOption::from_date(temporal::date::Date::from_str(iso).value())}}}};
    };
    // Clearing the date is also a selection, of the picker's None option, and not a separate kind
    // of event.
    const ActionFormEvent no_date{ActionFormEvent::EditDate{
        {DatePickerEvent::Select{DatePickerOption{DatePickerOption::None{}}}}}};
    const auto choose = [](RecurrenceSelection selection) {
        return recurrence_event({RecurrenceSectionEvent::Select{std::move(selection)}});
    };
    const auto repeats = choose({RecurrenceSelection::Selected{"every 2 weeks"}});
    struct Case {
        const char* name;
        std::vector<ActionFormEvent> events;
        std::optional<std::string> starting;
    };
    // Each row lists the events in the order they happen and the start expected at the end. With
    // dates 10 March, repeats, 17 March the start is 17 March, since it follows the date. In the
    // last row a Starting event sets 5 March by itself, and the later change of date to 17 March
    // must not overwrite it.
    const std::vector<Case> cases{
        {"one-time", {date("2026-03-10")}, std::nullopt},
        {"repeats before any date", {repeats}, std::nullopt},
        {"repeats, then the date", {repeats, date("2026-03-10")}, "2026-03-10"},
        {"the date changed after repeats",
         {date("2026-03-10"), repeats, date("2026-03-17")},
         "2026-03-17"},
        {"the date cleared", {date("2026-03-10"), repeats, no_date}, std::nullopt},
        {"the date cleared and chosen again",
         {date("2026-03-10"), repeats, no_date, date("2026-03-24")},
         "2026-03-24"},
        {"the custom editor open",
         {choose({RecurrenceSelection::Custom{}}), date("2026-03-10")},
         "2026-03-10"},
        {"a start given apart from the date stays",
         {date("2026-03-10"), recurrence_event({RecurrenceSectionEvent::Starting{"2026-03-05"}}),
          repeats, date("2026-03-17")},
         "2026-03-05"},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        // Every row starts from a new workflow, because the outcome depends on the full sequence
        // of events and not just on the last one.
        auto workflow = ActionWorkflow::add_for(grace());
        for (const auto& event : test.events) {
            workflow.form.update(event, kPlanningDay);
        }
        const auto view =
            action_workflow_view_model(workflow, reader, kPlanningDay, Locale::English);
        EXPECT_EQ(view.recurrence.starting, test.starting);
        // The recurrence is in the last section of the form. Both copies of the start are checked,
        // since the shell may read either one.
        const auto& drawn = orvella::get<FormFieldViewModel::Recurrence>(
            view.form.schema.sections.back().fields.at(0).value);
        EXPECT_EQ(drawn.field.starting, test.starting);
    }
}

TEST(RecurrenceSectionView, ASelectionDiffersFromAnotherByCaseAndKeepsItsText) {
    // A selected rule is labelled with its own text, capitals included. It is not translated
    // either: French still gives "Every Week".
    EXPECT_EQ(
        recurrence_selection_label({RecurrenceSelection::Selected{"Every Week"}}, Locale::French),
        "Every Week");
    auto form = ActionForm::blank(grace());
    form.recurrence.selection = {RecurrenceSelection::Selected{"Weekly on Monday"}};
    const auto section = recurrence_section_view_model(
        form, kPlanningDay, Locale::English, [](ActionFormEvent) { return model::Event{}; });
    // The selections are counted instead of looked up by position. Zero would mean the stored rule
    // is missing from the options, and two would mean that a similar text was taken for the same
    // rule.
    int selected = 0;
    for (const auto& option : section.options) {
        selected += option.selected ? 1 : 0;
    }
    EXPECT_EQ(selected, 1);
}

TEST(ActionTargetChoices, MissingContactsAreLeftOutAndTheOrderKept) {
    const auto document = document_with_grace_to_plan();
    const domain::workspace::WorkspaceReader reader(document);
    const ActionFormEventRoute route = [](ActionFormEvent) { return model::Event{}; };
    // Three targets go in: Grace, a contact that is not in the document, and the user. Two come
    // out in the given order, so the user is last here, and the selection mark goes to the user
    // because that is the current target passed in.
    const auto choices = action_target_choices(
        {grace(), {IndividualTarget::Contact{kGone}}, {IndividualTarget::User{}}}, reader,
        Locale::English, {IndividualTarget::User{}}, route);
    ASSERT_EQ(choices.size(), 2U);
    EXPECT_EQ(choices[0].label, "Grace Hopper");
    EXPECT_FALSE(choices[0].selected);
    EXPECT_EQ(choices[1].label, "Ada Lovelace");
    EXPECT_TRUE(choices[1].selected);
    // With only a missing contact the list is empty. The current target, Grace, is not added on
    // its own account.
    EXPECT_TRUE(action_target_choices({{IndividualTarget::Contact{kGone}}}, reader, Locale::English,
                                      grace(), route)
                    .empty());
}

TEST(CompleteActionForm, TheTargetGoesFirstAndTheRecurrenceLast) {
    using components::form::FormViewModel;
    const FormViewModel untouched{{{"Heading", std::nullopt, {}}}};
    // Without a target, and with a null recurrence pointer, the form comes back unchanged, even
    // its section that has a heading but no fields.
    EXPECT_EQ(complete_action_form_view_model(untouched, std::nullopt, nullptr), untouched);

    const ActionTargetField target{"Who?", {}};
    const RecurrenceSectionViewModel recurrence;
    // An empty form has no section to put the target in, so one is made for it, and the recurrence
    // follows in a second. The recurrence is passed by pointer, as null is how a caller says there
    // is none.
    const auto empty = complete_action_form_view_model({}, target, &recurrence);
    ASSERT_EQ(empty.sections.size(), 2U);
    EXPECT_EQ(section_ids(empty, 0), std::vector{FormFieldId::ActionTarget});
    // A target field without options is still shown; the empty list does not remove it.
    EXPECT_TRUE(orvella::get<FormFieldViewModel::Choice>(empty.sections[0].fields[0].value)
                    .field.options->empty());
    EXPECT_EQ(section_ids(empty, 1), std::vector{FormFieldId::ActionRecurrence});

    // Here a first section exists, so the target joins it and the heading is kept, instead of a
    // new section being placed before it.
    const auto headed = complete_action_form_view_model(untouched, target, nullptr);
    EXPECT_EQ(headed.sections[0].heading, "Heading");
    EXPECT_EQ(section_ids(headed, 0), std::vector{FormFieldId::ActionTarget});
}

// The editor for a frequency and mode, after the given events.
recurrence::RecurrenceEditorViewModel editor_after(std::vector<RecurrenceEditorEvent> events) {
    // Starts from an editor for the planning day and applies the events in order. Order matters,
    // as the callers first choose the frequency and then the mode or interval within it.
    auto editor = RecurrenceEditor::new_for(kPlanningDay);
    for (const auto& event : events) {
        editor.update(event);
    }
    return recurrence::editor_view_model(editor, Locale::English,
                                         [](ActionFormEvent) { return model::Event{}; });
}

// Reduces the view to the kinds of its groups, in the order shown, so a whole layout can be
// compared at once.
std::vector<Kind> kinds(const recurrence::RecurrenceEditorViewModel& view) {
    std::vector<Kind> kinds;
    for (const auto& group : view.groups) {
        kinds.push_back(group.kind);
    }
    return kinds;
}

TEST(RecurrenceEditorView, TheGroupsFollowTheFrequencyAndMode) {
    using Event = RecurrenceEditorEvent;
    struct Row {
        std::vector<Event> events;
        std::vector<Kind> groups;
        std::string placeholder;
    };
    // The row without events is Weekly, so week is the frequency a new editor starts with. For a
    // month, ordinal mode replaces the month days with an ordinal and a day kind. For a year, the
    // months come before the mode, and the same two groups are added after it in ordinal mode.
    const std::vector<Row> rows{
        {{{Event::Frequency{"day"}}}, {Kind::Frequency}, "Daily"},
        {{}, {Kind::Frequency, Kind::Weekdays}, "Weekly"},
        {{{Event::Frequency{"month"}}}, {Kind::Frequency, Kind::Mode, Kind::MonthDays}, "Monthly"},
        {{{Event::Frequency{"month"}}, {Event::OrdinalMode{true}}},
         {Kind::Frequency, Kind::Mode, Kind::Ordinal, Kind::DayKind},
         "Monthly"},
        {{{Event::Frequency{"year"}}}, {Kind::Frequency, Kind::Months, Kind::Mode}, "Yearly"},
        {{{Event::Frequency{"year"}}, {Event::OrdinalMode{true}}},
         {Kind::Frequency, Kind::Months, Kind::Mode, Kind::Ordinal, Kind::DayKind},
         "Yearly"},
    };
    for (const auto& row : rows) {
        const auto view = editor_after(row.events);
        // The placeholder is added to the message to tell which row failed, though the two monthly
        // rows share one, as do the two yearly rows.
        EXPECT_EQ(kinds(view), row.groups) << row.placeholder;
        EXPECT_EQ(view.interval.placeholder, row.placeholder);
        EXPECT_EQ(view.interval.label, "Every");
    }
}

TEST(RecurrenceEditorView, TheIntervalUnitCountsOnlyNumbers) {
    using Event = RecurrenceEditorEvent;
    struct Row {
        std::string frequency;
        std::string interval;
        std::string unit;
    };
    // The singular is used only when the text is a number equal to one, so "1" and "+1" give "day"
    // and "month". Everything else gets the plural, including an empty field, the word "two" and
    // "-1", so the unit stays readable while the person is still typing.
    for (const auto& row : std::vector<Row>{{"day", "1", "day"},
                                            {"day", "2", "days"},
                                            {"week", "", "weeks"},
                                            {"week", "two", "weeks"},
                                            {"week", "-1", "weeks"},
                                            {"week", "+3", "weeks"},
                                            {"month", "+1", "month"},
                                            {"year", "12", "years"}}) {
        const auto view =
            editor_after({{Event::Frequency{row.frequency}}, {Event::Interval{row.interval}}});
        EXPECT_EQ(view.interval_unit, row.unit) << row.frequency << " " << row.interval;
    }
}

TEST(RecurrenceEditorView, ChoicesHaveLabelsIdsAndExactSelections) {
    using Event = RecurrenceEditorEvent;
    const auto weekly = editor_after({});
    // Group 1 is the weekdays, after the frequency at 0. A week can repeat on several days, so
    // this group allows more than one choice, while the frequency allows just one.
    const auto& weekdays = weekly.groups[1];
    EXPECT_TRUE(weekdays.multiple);
    EXPECT_EQ(weekdays.label, "On");
    EXPECT_EQ(weekdays.choices[0].id, "monday");
    EXPECT_EQ(weekdays.choices[0].label, "Mon");
    EXPECT_TRUE(weekdays.choices[0].selected);  // 2026-03-02 is a Monday.
    EXPECT_FALSE(weekly.groups[0].multiple);
    EXPECT_EQ(weekly.groups[0].choices[0].label, "Daily");

    // With the month in ordinal mode the groups are frequency, mode, ordinal and day kind, at 0 to
    // 3. The indexes below depend on that order.
    const auto ordinal = editor_after({{Event::Frequency{"month"}}, {Event::OrdinalMode{true}}});
    EXPECT_EQ(ordinal.groups[1].choices[1].label, "On the");
    EXPECT_EQ(ordinal.groups[1].label, "Dates");
    EXPECT_TRUE(ordinal.groups[1].choices[1].selected);
    EXPECT_EQ(ordinal.groups[2].label, "On the");
    // Ids are written with hyphens and labels with spaces and a capital. The value that is sent is
    // a third form, checked in the test about sending below.
    EXPECT_EQ(ordinal.groups[2].choices[5].id, "next-to-last");
    EXPECT_EQ(ordinal.groups[2].choices[5].label, "Next to last");
    const auto& day_kinds = ordinal.groups[3];
    EXPECT_EQ(day_kinds.choices[0].label, "Monday");
    EXPECT_EQ(day_kinds.choices[7].label, "Day");
    EXPECT_EQ(day_kinds.choices[9].id, "weekend-day");
    EXPECT_EQ(day_kinds.choices[9].label, "Weekend day");

    const auto monthly = editor_after({{Event::Frequency{"month"}}});
    // All 31 days are offered whatever the length of the month. The index is one less than the
    // day, so 30 is the 31st and 1 is the 2nd.
    EXPECT_EQ(monthly.groups[2].choices.size(), 31U);
    EXPECT_EQ(monthly.groups[2].choices[30].label, "31");
    EXPECT_TRUE(monthly.groups[2].choices[1].selected);  // The 2nd.

    EXPECT_EQ(recurrence::choice_label(Kind::Months, "march", Locale::English), "Mar");
    // Finding a label ignores capitals: "Monday" gives "Mon" just as "march" gives "Mar".
    // Selecting a stored value is stricter, as the last test shows.
    EXPECT_EQ(recurrence::choice_label(Kind::Weekdays, "Monday", Locale::English), "Mon");
}

TEST(RecurrenceEditorView, AChoiceSendsItsValueWithSpaces) {
    auto editor = RecurrenceEditor::new_for(kPlanningDay);
    editor.update({RecurrenceEditorEvent::Frequency{"month"}});
    editor.update({RecurrenceEditorEvent::OrdinalMode{true}});
    // The route below fills this list while the view is being built, not when a button is pressed.
    // It captures the list by reference, so the list has to be declared before the view and the
    // calls come in the order of the choices.
    std::vector<RecurrenceEditorEvent> sent;
    const auto view =
        recurrence::editor_view_model(editor, Locale::English, [&sent](ActionFormEvent event) {
            // Unwraps what a choice sends: a form event, in it the recurrence event, and in it the
            // editor event. The event is taken by value from each layer, so the list keeps its own
            // copy.
            const auto& section = orvella::get<ActionFormEvent::Recurrence>(event.value).event;
            sent.push_back(orvella::get<RecurrenceSectionEvent::EditCustom>(section.value).event);
            return model::Event{};
        });
    // Frequency 4, mode 2, then the ordinals: "next to last" is the sixth.
    ASSERT_EQ(sent.size(), 4U + 2U + 7U + 10U);
    // Four frequencies and two modes come first, so 4 + 2 + 5 = 11 is the sixth ordinal. It is
    // sent with spaces, because that is the form the editor understands.
    EXPECT_EQ(sent[4 + 2 + 5],
              (RecurrenceEditorEvent{RecurrenceEditorEvent::Ordinal{"next to last"}}));
    // The second mode choice, "On the", is at 4 + 1 = 5 and turns ordinal mode on.
    EXPECT_EQ(sent[4 + 1], (RecurrenceEditorEvent{RecurrenceEditorEvent::OrdinalMode{true}}));
    EXPECT_EQ(sent.back(), (RecurrenceEditorEvent{RecurrenceEditorEvent::DayKind{"weekend day"}}));
    // The same choice has the hyphenated id, so an id must not be sent back as the value.
    EXPECT_EQ(view.groups[2].choices[5].id, "next-to-last");
}

TEST(RecurrenceEditorView, StoredValuesSelectOnlyByExactText) {
    auto editor = RecurrenceEditor::new_for(kPlanningDay);
    // The view is a snapshot of the editor. It does not follow later updates, which is why it is
    // built again after the event below.
    auto view = recurrence::editor_view_model(editor, Locale::English,
                                              [](ActionFormEvent) { return model::Event{}; });
    EXPECT_TRUE(view.groups[1].choices[0].selected);
    // A day the editor does not accept leaves it unchanged, so "Monday" never selects "monday".
    editor.update({RecurrenceEditorEvent::Weekday{"Monday"}});
    view = recurrence::editor_view_model(editor, Locale::English,
                                         [](ActionFormEvent) { return model::Event{}; });
    EXPECT_TRUE(view.groups[1].choices[0].selected);
    // The neighbouring weekday is checked too, so the refused text has neither removed the old
    // selection nor added another.
    EXPECT_FALSE(view.groups[1].choices[1].selected);
}

}  // namespace
}  // namespace orvella::view::authenticated::active::ready::workspace_activity::active
