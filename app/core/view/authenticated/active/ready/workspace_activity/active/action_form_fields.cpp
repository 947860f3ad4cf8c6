/*
 * Turns an action form's state into what a view draws: plain fields, the recurrence section and
 * the recipient choices. A selectable option carries the event it sends, already built through the
 * caller's route, so this code does not need to know which workflow holds the form. The pieces are
 * built separately and complete_action_form_view_model joins the recipient and the recurrence to a
 * form the caller supplies. Nothing is kept between calls; the form and the workspace reader are
 * only read.
 */
#include "app/core/view/authenticated/active/ready/workspace_activity/active/action_form_fields.hpp"

#include <utility>

#include "app/core/domain/workspace/reader.hpp"
#include "app/core/model/event.hpp"
#include "app/core/view/authenticated/active/ready/workspace_activity/active/recurrence/editor_view_model.hpp"
#include "app/core/view/authenticated/active/ready/workspace_activity/active/workspace_commands.hpp"
#include "app/core/view/components/catalog/catalog_text.hpp"
#include "app/core/view/components/form/choice_options.hpp"
#include "app/core/view/components/form/text_refusal.hpp"
#include "app/core/workspace_activity/workflows/action/action_form.hpp"
#include "lib/temporal/recurrence/schedule.hpp"

namespace orvella::view::authenticated::active::ready::workspace_activity::active {

namespace {

using components::catalog_text;
using components::command::Command;
using components::command::CommandAction;
using components::form::FormChoiceCardinality;
using components::form::FormFieldId;
using components::form::FormFieldViewModel;
using ::orvella::commands::individual::IndividualTarget;
using ::orvella::workspace_activity::workflows::action::ActionForm;
using ::orvella::workspace_activity::workflows::action::ActionFormEvent;
using ::orvella::workspace_activity::workflows::action::RecurrenceSection;
using ::orvella::workspace_activity::workflows::action::RecurrenceSectionEvent;
using ::orvella::workspace_activity::workflows::action::RecurrenceSelection;
using TargetKind = task_summaries::target::TargetKindViewModel;

// Wraps a recurrence event as a form event before routing it, so recurrence controls travel the
// same path as the other fields.
model::Event section_event(const ActionFormEventRoute& route, RecurrenceSectionEvent event) {
    return route(ActionFormEvent{ActionFormEvent::Recurrence{std::move(event)}});
}

// Writes `missing` only for a contact, so the caller must set it to false beforehand. A contact
// that is not found gives an empty label with `missing` true; the label is then not meant to be
// shown. The user's own name comes from the workspace document, so that target is never reported
// missing.
std::string target_label(const IndividualTarget& target,
                         const domain::workspace::WorkspaceReader& reader,
                         localization::Locale locale, bool& missing) {
    if (const auto* contact = orvella::get_if<IndividualTarget::Contact>(&target.value)) {
        const auto* stored = reader.contact(contact->id);
        missing = stored == nullptr;
        return stored != nullptr ? contact_name(stored->first_name, stored->last_name)
                                 : std::string();
    }
    const auto& document = reader.document();
    return target_name_or_fallback(
        TargetKind::User, contact_name(document.user_first_name, document.user_last_name), locale);
}

// Builds the custom rule's text input with its apply and dismiss commands. The structured editor
// is added only when the section holds one, so the text input can appear without it.
RecurrenceExpressionWorkflowViewModel expression_view_model(const RecurrenceSection& section,
                                                            const std::string& expression,
                                                            temporal::date::Date reference,
                                                            localization::Locale locale,
                                                            const ActionFormEventRoute& route) {
    std::optional<recurrence::RecurrenceEditorViewModel> editor;
    if (section.editor) {
        editor = recurrence::editor_view_model(*section.editor, locale, route);
    }
    // A rule is parsed relative to a day: the section's own start when it is set, otherwise the
    // reference day passed in. With no own start and a form date of the 5th, the rule is parsed
    // against the 5th.
    const auto parse_date = section.starting.value_or(reference);
    // Only success or failure of the parse is kept; the schedule itself is discarded.
    const bool parses =
        temporal::recurrence::RecurrenceSchedule::parse(expression, parse_date).has_value();
    // Done is enabled only while the expression parses, whereas cancel is always enabled so that a
    // half-typed rule can still be abandoned.
    return {
        std::move(editor),
        components::text::TextInputViewModel{
            catalog_text("active.action.recurrence_custom", locale),
            catalog_text("active.action.recurrence_label", locale),
            {expression, forms::forms::text::content::ContentSource::System},
            components::text::TextInputKind::SingleLine,
            components::text::TextInputDisplay::Plain},
        // Applies the rule to the form, which is saved on its own: not "Save action".
        Command{catalog_text("active.recurrence.done", locale), std::nullopt,
                CommandAction::SaveAction,
                section_event(route, {RecurrenceSectionEvent::SubmitExpression{}}), parses},
        Command{catalog_text("active.action.cancel", locale), std::nullopt, CommandAction::Cancel,
                section_event(route, {RecurrenceSectionEvent::DismissExpression{}}), true}};
}

}  // namespace

// The order of the pushes is the order of the fields. The callbacks hold `route` by reference, so
// they are valid only as long as the caller's route object.
std::vector<FormFieldViewModel> action_form_view_model_from_values(
    const ActionForm& form, temporal::date::Date today, localization::Locale locale,
    const ActionFormEventRoute& route) {
    using documents::work::action_kind::ActionKind;
    using documents::work::action_kind::Owner;
    std::vector<FormFieldViewModel> fields;
    fields.push_back({FormFieldViewModel::Choice{
        {FormFieldId::ActionKind, catalog_text("active.action.kind_label", locale),
         FormChoiceCardinality::Few,
         components::form::action_kind_choice_options(form.kind, locale, [&route](ActionKind kind) {
             return route(ActionFormEvent{ActionFormEvent::SelectKind{kind}});
         })}}});
    // The refusal message is worked out from the current content on each build, judged as a single
    // line of text, so it needs no stored error state.
    fields.push_back({FormFieldViewModel::Text{
        {FormFieldId::ActionName,
         components::text::TextInputViewModel{
             catalog_text("active.action.name_label", locale),
             catalog_text("active.action.title_placeholder", locale), form.title.content(),
             components::text::TextInputKind::SingleLine,
             components::text::TextInputDisplay::Plain},
         true,
         components::form::text_refusal_message(form.title.content().value,
                                                validation::TextShape::Line, locale)}}});
    fields.push_back({FormFieldViewModel::Date{
        {FormFieldId::ActionDate,
         components::date::DatePickerViewModel::from_picker_for_locale(
             form.date, today, locale,
             [&route](forms::forms::date::date_picker::DatePickerEvent event) {
                 return route(ActionFormEvent{ActionFormEvent::EditDate{std::move(event)}});
             })}}});
    // Other kinds have no owner field, although form.owner keeps whatever value it had. Switching
    // the kind therefore changes the number of fields from four to three or back.
    if (form.kind == ActionKind::Commitment) {
        fields.push_back({FormFieldViewModel::Choice{
            {FormFieldId::ActionOwner, catalog_text("active.action.owner_label", locale),
             FormChoiceCardinality::Few,
             components::form::owner_choice_options(form.owner, locale, [&route](Owner owner) {
                 return route(ActionFormEvent{ActionFormEvent::SelectOwner{owner}});
             })}}});
    }
    return fields;
}

// Combines the stored selection, the start and end days and the offered repetitions, and adds the
// custom expression part only while the section holds an expression.
RecurrenceSectionViewModel recurrence_section_view_model(const ActionForm& form,
                                                         temporal::date::Date today,
                                                         localization::Locale locale,
                                                         const ActionFormEventRoute& route) {
    // An unset day stays unset instead of becoming an empty string.
    const auto iso = [](const std::optional<temporal::date::Date>& day) {
        return day ? std::optional(day->into_iso_string()) : std::nullopt;
    };
    const auto& section = form.recurrence;
    // Stays empty while the form's date does not resolve. series_start receives it in that state,
    // whereas the offered repetitions need a concrete day and so use `reference` below.
    const auto date = form.date.resolved(today);
    // The common repetitions are offered for the form's date, or for today until one is chosen.
    const auto reference = date.value_or(today);
    RecurrenceSectionViewModel view{FormFieldId::ActionRecurrence,
                                    catalog_text("active.action.recurrence_label", locale),
                                    section.selection,
                                    iso(section.series_start(date)),
                                    iso(section.ending),
                                    {},
                                    std::nullopt};
    // The label, the selected flag and the event are all taken from `option` before it is moved
    // into the view, so these steps must stay ahead of the push.
    for (auto& option : section.options(reference)) {
        auto label = recurrence_selection_label(option, locale);
        // The whole selection is compared, so if the current one is not among the offered options,
        // none of them is marked.
        const bool selected = option == section.selection;
        auto select = section_event(route, {RecurrenceSectionEvent::Select{option}});
        view.options.push_back(
            {std::move(label), selected, std::move(option), wire::Boxed<model::Event>(select)});
    }
    // The dereference below relies on this check. `reference` is passed on so that the expression
    // is parsed against the same day the options were offered for.
    if (section.expression) {
        view.expression =
            expression_view_model(section, *section.expression, reference, locale, route);
    }
    return view;
}

// A selected rule shows its own expression and takes no catalog text, so it reads the same in each
// locale. Whatever is neither a selected rule nor None gets the custom label.
std::string recurrence_selection_label(const RecurrenceSelection& selection,
                                       localization::Locale locale) {
    if (const auto* selected = orvella::get_if<RecurrenceSelection::Selected>(&selection.value)) {
        return selected->expression;
    }
    return catalog_text(orvella::holds_alternative<RecurrenceSelection::None>(selection.value)
                            ? "active.action.recurrence_none"
                            : "active.action.recurrence_custom",
                        locale);
}

// Takes the targets by value so that each can be moved into its choice. The result can be shorter
// than the input: three targets, one of them a contact that is gone, give two choices.
std::vector<ActionTargetChoiceViewModel> action_target_choices(
    std::vector<IndividualTarget> targets, const domain::workspace::WorkspaceReader& reader,
    localization::Locale locale, const IndividualTarget& current,
    const ActionFormEventRoute& route) {
    std::vector<ActionTargetChoiceViewModel> choices;
    for (auto& target : targets) {
        // Declared inside the loop because target_label leaves it untouched for the user; a value
        // carried over from a missing contact would wrongly drop the next target.
        bool missing = false;
        auto label = target_label(target, reader, locale, missing);
        // If the skipped contact is also the current target, no choice ends up selected.
        // recipient_unavailable_text supplies the wording for that situation.
        if (missing) {
            continue;
        }
        // The comparison and the event both need `target` intact, so they come before the move in
        // the push below.
        const bool selected = target == current;
        auto select = route(ActionFormEvent{ActionFormEvent::SelectTarget{target}});
        choices.push_back({std::move(label), selected, std::move(target),
                           wire::Boxed<model::Event>(std::move(select))});
    }
    return choices;
}

// Builds the choices once and derives the form options from them, which keeps both lists equal in
// length, order, selection and events.
RecipientChoices recipient_choices(std::vector<IndividualTarget> targets,
                                   const domain::workspace::WorkspaceReader& reader,
                                   localization::Locale locale, const IndividualTarget& current,
                                   const ActionFormEventRoute& route) {
    auto choices = action_target_choices(std::move(targets), reader, locale, current, route);
    std::vector<components::form::FormChoiceOptionViewModel> options;
    options.reserve(choices.size());
    // Copies from each choice instead of moving, since `choices` is itself returned afterwards.
    // The option's identifier is the text form of the target.
    for (const auto& choice : choices) {
        options.push_back({::orvella::commands::individual::to_string(choice.value), choice.label,
                           std::nullopt, std::nullopt, choice.selected, choice.select});
    }
    // Both lists are handed over only now, after the loop has finished reading `choices`.
    return {std::move(choices), std::move(options)};
}

// Takes the form by value and returns the extended copy. Either addition can be absent: an empty
// `target` or a null `recurrence` leaves that part out, and with both absent the form comes back
// unchanged.
components::form::FormViewModel complete_action_form_view_model(
    components::form::FormViewModel form, const std::optional<ActionTargetField>& target,
    const RecurrenceSectionViewModel* recurrence) {
    if (target) {
        components::form::FormChoiceFieldViewModel field{FormFieldId::ActionTarget, target->first,
                                                         FormChoiceCardinality::Many,
                                                         target->second.options};
        // front() below needs at least one section, so an empty form first gets a blank one to
        // hold the recipient field.
        if (form.sections.empty()) {
            form.sections.push_back({std::nullopt, std::nullopt, {}});
        }
        auto& fields = form.sections.front().fields;
        // Inserting at the beginning moves the existing fields back: kind, name, date becomes
        // recipient, kind, name, date.
        fields.insert(fields.begin(),
                      FormFieldViewModel{FormFieldViewModel::Choice{std::move(field)}});
    }
    // Appended after the recipient step. In the other order, an empty form would already hold the
    // recurrence section, and the recipient field would land inside it.
    if (recurrence != nullptr) {
        form.sections.push_back(
            {std::nullopt,
             std::nullopt,
             {FormFieldViewModel{FormFieldViewModel::Recurrence{*recurrence}}}});
    }
    return form;
}

// Three cases share the general text: the user as target, a contact the workspace no longer holds,
// and a contact that is active. Only a stored contact with another lifecycle gets the inactive
// wording.
std::string recipient_unavailable_text(const IndividualTarget& target,
                                       const domain::workspace::WorkspaceReader& reader,
                                       localization::Locale locale) {
    const auto* contact = orvella::get_if<IndividualTarget::Contact>(&target.value);
    const auto* stored = contact != nullptr ? reader.contact(contact->id) : nullptr;
    // The null check must come first, because `stored` is null both for a target that is not a
    // contact and for a contact that is not found.
    const bool inactive = stored != nullptr &&
                          stored->lifecycle != documents::people::contact::ContactLifecycle::Active;
    return catalog_text(
        inactive ? "active.action.contact_inactive" : "active.action.recipient_unavailable",
        locale);
}

}  // namespace orvella::view::authenticated::active::ready::workspace_activity::active
