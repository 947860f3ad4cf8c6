/*
 * Turns a contact workflow, adding or editing, into the form the shell draws, with its choices,
 * save and cancel commands. Two entry points, one for onboarding and one for the active workspace,
 * share contact_workflow_view_model_with_route and differ in the route that wraps events and in
 * whether an avatar can be passed. The shared function builds the details section first, then the
 * next action when adding, then the avatar editor when a status was given. Group and mode choices
 * are also returned beside the form, so the same choice appears in both places and must carry the
 * same event. No state is held here; each call rebuilds everything from the workflow.
 */
#include "app/core/view/authenticated/active/ready/workspace_activity/contact/contact_workflow_view_model.hpp"

#include <utility>

#include "app/core/domain/workspace/reader.hpp"
#include "app/core/model/event.hpp"
#include "app/core/view/authenticated/active/ready/contact_group/contact_group.hpp"
#include "app/core/view/authenticated/active/ready/root_event.hpp"
#include "app/core/view/authenticated/active/ready/workspace_activity/contact/contact_avatar_editor.hpp"
#include "app/core/view/authenticated/active/ready/workspace_activity/next_action_form/next_action_form.hpp"
#include "app/core/view/components/catalog/catalog_text.hpp"
#include "app/core/view/components/form/text_refusal.hpp"
#include "app/core/workspace_activity/active/update/active_workspace_event.hpp"
#include "app/core/workspace_activity/onboard/activity/onboarding_event.hpp"
#include "app/core/workspace_activity/workflows/contact/contact_workflow.hpp"

namespace orvella::view::authenticated::active::ready::workspace_activity::contact {

namespace {

using components::catalog_text;
using components::command::Command;
using components::command::CommandAction;
using components::form::FormFieldId;
using components::form::FormFieldViewModel;
using components::form::FormSectionViewModel;
using components::text::TextInputViewModel;
using ::orvella::workspace_activity::workflows::contact::ContactWorkflow;
using ::orvella::workspace_activity::workflows::contact::ContactWorkflowEvent;
using ::orvella::workspace_activity::workflows::contact::form::ContactDetailsForm;
using ::orvella::workspace_activity::workflows::next_action_form::NextActionForm;

// Sets both which groups are offered and their order, since group_options walks this array. A new
// group stays out of the form until it is added here.
constexpr ContactGroup kGroups[] = {ContactGroup::Align, ContactGroup::Partner, ContactGroup::Guide,
                                    ContactGroup::Network};

// The option's id and colour of each group.
const char* group_option_id(ContactGroup group) {
    switch (group) {
        case ContactGroup::Align:
            return "align";
        case ContactGroup::Partner:
            return "partner";
        case ContactGroup::Guide:
            return "guide";
        case ContactGroup::Network:
            return "network";
    }
    // Reached for a value outside the listed groups; group_color falls back to Align too, so id
    // and colour still match.
    return "align";
}

// Keep the cases in step with group_option_id, as contact_group_form_option uses both for one
// option.
color::AppColor group_color(ContactGroup group) {
    switch (group) {
        case ContactGroup::Align:
            return color::AppColor::Align;
        case ContactGroup::Partner:
            return color::AppColor::Partner;
        case ContactGroup::Guide:
            return color::AppColor::Guide;
        case ContactGroup::Network:
            return color::AppColor::Network;
    }
    return color::AppColor::Align;
}

// Shared by the first and last name, which differ in their id and label key.
FormFieldViewModel name_field(FormFieldId id, std::string_view key,
                              const forms::forms::text::field::Field& value,
                              localization::Locale locale) {
    // The refusal message is worked out from the current text at each build, so it needs no
    // clearing when the text changes. Names are checked as a single line, the context below as
    // prose.
    return {FormFieldViewModel::Text{
        {id,
         TextInputViewModel{catalog_text(key, locale), std::nullopt, value.content(),
                            components::text::TextInputKind::SingleLine,
                            components::text::TextInputDisplay::Plain},
         true,
         components::form::text_refusal_message(value.content().value, validation::TextShape::Line,
                                                locale)}}};
}

// First name, last name, context and group.
FormSectionViewModel details_section(const ContactDetailsForm& details,
                                     const std::vector<ContactGroupChoiceViewModel>& choices,
                                     const domain::workspace::WorkspaceReader& reader,
                                     localization::Locale locale) {
    // Starts from the empty input for its label and placeholder; the next line puts in the form's
    // text, without which the field would show blank.
    auto context = default_context_input(locale);
    context.content = details.context.content();
    std::vector<components::form::FormChoiceOptionViewModel> options;
    // Each choice is copied into the by-value parameter, because the caller still returns the same
    // list beside the form.
    for (const auto& choice : choices) {
        options.push_back(
            contact_group_form_option(choice, reader.group_context_summary(choice.value)));
    }
    // The order of the pushes is the order of the fields in the section.
    std::vector<FormFieldViewModel> fields;
    fields.push_back(name_field(FormFieldId::ContactFirstName, "workspace.person.first_name_label",
                                details.first_name, locale));
    fields.push_back(name_field(FormFieldId::ContactLastName, "workspace.person.last_name_label",
                                details.last_name, locale));
    // `context` is copied, not moved: braced initializers run left to right, so a move here would
    // leave the refusal check below reading a moved-from text.
    fields.push_back({FormFieldViewModel::Text{
        {FormFieldId::ContactContext, context, true,
         components::form::text_refusal_message(context.content.value, validation::TextShape::Prose,
                                                locale)}}});
    // The options were built in the order of `choices`, which is that of kGroups, and are moved as
    // nothing reads them afterwards.
    fields.push_back({FormFieldViewModel::Choice{
        {FormFieldId::ContactGroup, catalog_text("onboarding.people.contact.group_label", locale),
         components::form::FormChoiceCardinality::Few, std::move(options)}}});
    return {std::nullopt, std::nullopt, std::move(fields)};
}

// Puts nullopt in the place where add_contact_command gives an icon, so these commands show text
// alone.
Command text_command(std::string label, CommandAction action, model::Event event, bool enabled) {
    return {std::move(label), std::nullopt, action, std::move(event), enabled};
}

}  // namespace

// Gathers the finished parts and adds the title and the two commands, so both routes use the same
// wording. The strings and lists come in by value and are moved into the result.
ContactWorkflowViewModel ContactWorkflowViewModel::make(
    localization::Locale locale, bool editing, components::form::FormViewModel form,
    std::vector<ContactGroupChoiceViewModel> group_choices,
    std::vector<next_action_form::NextActionModeChoiceViewModel> mode_choices,
    std::optional<components::date::DatePickerViewModel> date, model::Event save_event,
    model::Event cancel_event, bool can_save) {
    // `can_save` governs the save command alone; cancel is always enabled, so an incomplete form
    // can still be left.
    return {catalog_text(editing ? "onboarding.people.contact.edit_title"
                                 : "onboarding.people.contact.add_title",
                         locale),
            std::move(form),
            std::move(group_choices),
            std::move(mode_choices),
            std::move(date),
            text_command(catalog_text("onboarding.people.contact.save", locale),
                         CommandAction::SaveContact, std::move(save_event), can_save),
            text_command(catalog_text("onboarding.people.contact.cancel", locale),
                         CommandAction::Cancel, std::move(cancel_event), true)};
}

// `route` turns a contact event into a root event and is the one thing here that knows which flow
// the form belongs to. Every event in the result must pass through it, or it would not reach the
// workflow that is open.
ContactWorkflowViewModel contact_workflow_view_model_with_route(
    const ContactWorkflow& workflow, const domain::workspace::WorkspaceReader& reader,
    temporal::date::Date today, localization::Locale locale,
    std::optional<avatar::AvatarStatusViewModel> avatar, const ContactWorkflowEventRoute& route) {
    // Null means the contact is being edited; the tests of `add` below all rest on this.
    const auto* add = orvella::get_if<ContactWorkflow::Add>(&workflow.value);
    // Binds a reference into the workflow, not a copy, so the details stay valid as long as
    // `workflow` does.
    const ContactDetailsForm& details =
        add != nullptr ? add->form.details
                       : orvella::get<ContactWorkflow::Edit>(workflow.value).form;
    // Filled when adding and left empty when editing, which also leaves the mode choices and the
    // date empty.
    std::optional<next_action_form::NextActionFormViewModel> next_action;
    if (add != nullptr) {
        next_action = next_action_form::next_action_form_view_model(
            &add->form.next_action,
            route(ContactWorkflowEvent{ContactWorkflowEvent::ChooseEvent{}}),
            route(ContactWorkflowEvent{ContactWorkflowEvent::ChooseDefer{}}), today, locale,
            [&route](forms::forms::date::date_picker::DatePickerEvent event) {
                // Wraps a change in the date picker as the workflow's EditDate. `route` is
                // captured by reference, so this callback must not outlive the current call.
                return route(
                    ContactWorkflowEvent{ContactWorkflowEvent::EditDate{std::move(event)}});
            });
    }
    // Built once for two uses: details_section copies the choices into form options, and the list
    // itself is moved into the result at the end.
    auto group_choices = group_options(reader, details.group, locale, route);
    std::vector<next_action_form::NextActionModeChoiceViewModel> mode_choices;
    std::optional<components::date::DatePickerViewModel> date;
    components::form::FormViewModel form;
    form.sections.push_back(details_section(details, group_choices, reader, locale));
    if (next_action) {
        // The mode choices and the date must be taken before `next_action` is moved into the form
        // section below; afterwards its contents can't be relied on.
        mode_choices = next_action_form::next_action_mode_choices(*next_action);
        // Without details there is no date to offer and `date` stays empty, though the section is
        // still added.
        if (next_action->details) {
            const auto& chosen = next_action->details->value;
            using Details = next_action_form::NextActionDetailsViewModel;
            const auto* event = orvella::get_if<Details::Event>(&chosen);
            // The details are either an event or a deferral, and each keeps its date in a
            // different place. `chosen` is a const reference, so the date is copied and the form
            // fields keep their own.
            date =
                event != nullptr ? event->event.date : orvella::get<Details::Deferred>(chosen).date;
        }
        form.sections.push_back(
            {std::nullopt, std::nullopt,
             next_action_form::next_action_form_fields(std::move(*next_action), locale)});
    }
    // Comes last, so the avatar section closes the form. Adding gives two sections, details and
    // next action; editing with a saved status gives two, details and avatar; editing without one
    // gives the details alone.
    if (auto editor = contact_avatar_editor_view_model(workflow, std::move(avatar), locale)) {
        std::vector<FormFieldViewModel> fields;
        fields.push_back(
            {FormFieldViewModel::Avatar{{FormFieldId::ContactAvatar, std::move(*editor)}}});
        form.sections.push_back({std::nullopt, std::nullopt, std::move(fields)});
    }
    // The absence of Add is passed as `editing` and picks the title. Saving is judged by the
    // workflow against `today`, so the same form may get a different answer on another day.
    return ContactWorkflowViewModel::make(
        locale, add == nullptr, std::move(form), std::move(group_choices), std::move(mode_choices),
        std::move(date), route(ContactWorkflowEvent{ContactWorkflowEvent::Save{}}),
        route(ContactWorkflowEvent{ContactWorkflowEvent::Cancel{}}), workflow.can_save(today));
}

// The onboarding entry point. It passes no avatar status, so the form never has an avatar section
// here.
ContactWorkflowViewModel contact_workflow_view_model(
    const ContactWorkflow& workflow, const domain::workspace::WorkspaceReader& reader,
    temporal::date::Date today, localization::Locale locale) {
    using ::orvella::workspace_activity::onboard::OnboardingEvent;
    using ::orvella::workspace_activity::onboard::people::PeopleScreenEvent;
    return contact_workflow_view_model_with_route(
        workflow, reader, today, locale, std::nullopt, [](ContactWorkflowEvent event) {
            // A Save, for example, becomes PeopleScreenEvent::Contact, then
            // OnboardingEvent::People, then the root event, and the layers must match the path by
            // which onboarding unpacks it.
            return onboarding_root_event(OnboardingEvent{OnboardingEvent::People{
                PeopleScreenEvent{PeopleScreenEvent::Contact{std::move(event)}}}});
        });
}

// The active workspace's entry point. The caller decides about the avatar section: an empty
// `avatar` leaves it out.
ContactWorkflowViewModel active_contact_workflow_view_model(
    const ContactWorkflow& workflow, const domain::workspace::WorkspaceReader& reader,
    temporal::date::Date today, localization::Locale locale,
    std::optional<avatar::AvatarStatusViewModel> avatar) {
    using ::orvella::workspace_activity::active::ActiveWorkspaceEvent;
    using ::orvella::workspace_activity::workflows::ActiveWorkspaceWorkflowEvent;
    return contact_workflow_view_model_with_route(
        workflow, reader, today, locale, std::move(avatar), [](ContactWorkflowEvent event) {
            // Wraps the event as a Contact event of the open workflow, inside a workspace event,
            // inside the root event.
            return active_workspace_root_event(
                ActiveWorkspaceEvent{ActiveWorkspaceEvent::Workflow{ActiveWorkspaceWorkflowEvent{
                    ActiveWorkspaceWorkflowEvent::Contact{std::move(event)}}}});
        });
}

// With no current group the comparison is false for every entry, so nothing is selected. With
// Guide as the current one the flags are false, false, true, false.
std::vector<ContactGroupChoiceViewModel> group_options(
    const domain::workspace::WorkspaceReader& reader, std::optional<ContactGroup> current,
    localization::Locale locale, const ContactWorkflowEventRoute& route) {
    std::vector<ContactGroupChoiceViewModel> choices;
    for (const auto group : kGroups) {
        // The label is made from the name in the workspace document together with the locale,
        // while the event carries the group itself, so a renamed group still selects the same
        // value.
        choices.push_back(
            {contact_group::group_display_name(
                 group, domain::workspace::group_name(reader.document(), group), locale),
             current == group, group,
             route(ContactWorkflowEvent{ContactWorkflowEvent::SelectGroup{group}})});
    }
    return choices;
}

// Takes the choice by value so its label and event can be moved into the option; a caller that
// still needs the choice passes a copy.
components::form::FormChoiceOptionViewModel contact_group_form_option(
    ContactGroupChoiceViewModel choice, std::string summary) {
    const auto group = choice.value;
    // An empty summary becomes nullopt, so the option has no summary at all instead of a blank
    // one.
    return {group_option_id(group),
            std::move(choice.label),
            summary.empty() ? std::nullopt : std::optional(std::move(summary)),
            group_color(group),
            choice.selected,
            std::move(choice.select)};
}

// Returns the context input with its content empty, for the caller to fill as details_section
// does.
TextInputViewModel default_context_input(localization::Locale locale) {
    return TextInputViewModel::multiline_with_placeholder(
        catalog_text("workspace.person.context_label", locale),
        catalog_text("workspace.person.context_placeholder", locale), {});
}

}  // namespace orvella::view::authenticated::active::ready::workspace_activity::contact
