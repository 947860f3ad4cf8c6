/*
 * Holds the state of an action being written, applies form events to it one at a time and turns
 * the result into a commit. ActionForm::update passes recurrence events on to update_recurrence,
 * which moves the section between no recurrence, a chosen expression and an open custom editor.
 * While the editor is open its text is only a draft: it has to be submitted or dismissed before
 * schedule() yields anything. can_save and into_commit both go through schedule(), so they agree
 * on which recurrences are acceptable. The to_string functions describe the events in words.
 */
#include "app/core/workspace_activity/workflows/action/action_form.hpp"

#include <fmt/core.h>

#include <utility>

#include "lib/log/log.hpp"
#include "lib/temporal/recurrence/schedule.hpp"
#include "lib/variant/overloaded.hpp"

namespace orvella::workspace_activity::workflows::action {

namespace {

constexpr const char* kActionFormTarget = "workspace_activity::workflows::action";

using temporal::recurrence::RecurrenceSchedule;

// A text as a log shows it: quoted, with quotes and backslashes escaped.
std::string quoted(std::string_view text) {
    // A text such as say "hi" comes out as "say \"hi\"", so the end of the value stays visible
    // inside a longer message.
    std::string out = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
        }
        out += c;
    }
    return out + "\"";
}

// Keeps an absent text apart from a present one: a cleared start reads None, a given one
// Some("2026-12-16").
std::string optional_debug(const std::optional<std::string>& text) {
    return text ? "Some(" + quoted(*text) + ")" : std::string("None");
}

// Reads an ISO date for a series bound; an unreadable one is logged and leaves `bound` as it was.
void set_bound(std::optional<temporal::date::Date>& bound, const std::optional<std::string>& text,
               std::string_view which) {
    // No text is a request to clear the bound, unlike text that cannot be read, which must not
    // wipe a date already set.
    if (!text) {
        bound.reset();
        return;
    }
    auto parsed = temporal::date::Date::from_str(*text);
    if (!parsed) {
        ORVELLA_LOG_WARN(kActionFormTarget,
                         fmt::format("ignoring unparseable recurrence {} {}: {}", which,
                                     quoted(*text), temporal::error::to_string(parsed.error())));
        return;
    }
    bound = *parsed;
}

}  // namespace

// Selected yields its bare expression, with no label or quotes, because the callers put their own
// words in front of it.
std::string to_string(const RecurrenceSelection& selection) {
    return orvella::visit(
        orvella::Overloaded{
            [](const RecurrenceSelection::None&) { return std::string("none"); },
            [](const RecurrenceSelection::Selected& selected) { return selected.expression; },
            [](const RecurrenceSelection::Custom&) { return std::string("custom"); }},
        selection.value);
}

// A selection of "daily" reads "select daily", and inside the form's event "recurrence (select
// daily)".
std::string to_string(const RecurrenceSectionEvent& event) {
    using Event = RecurrenceSectionEvent;
    return orvella::visit(
        orvella::Overloaded{
            [](const Event::Select& e) { return "select " + to_string(e.selection); },
            [](const Event::Starting& e) { return "starting " + optional_debug(e.text); },
            [](const Event::Ending& e) { return "ending " + optional_debug(e.text); },
            [](const Event::EditExpression& e) { return "recurrence expression " + e.text; },
            [](const Event::EditCustom& e) {
                return "custom " + recurrence_editor::to_string(e.event);
            },
            [](const Event::SubmitExpression&) { return std::string("submit expression"); },
            [](const Event::DismissExpression&) { return std::string("dismiss expression"); }},
        event.value);
}

std::string to_string(const ActionFormEvent& event) {
    using Event = ActionFormEvent;
    return orvella::visit(
        orvella::Overloaded{
            [](const Event::SelectTarget& e) {
                return "select target (" + orvella::commands::individual::to_string(e.target) + ")";
            },
            [](const Event::SelectKind& e) {
                return "select kind (" + std::string(to_string(e.kind)) + ")";
            },
            [](const Event::EditTitle& e) {
                return "edit title (" + forms::forms::text::content::to_string(e.content) + ")";
            },
            [](const Event::EditDate& e) {
                return "edit date (" + forms::forms::date::date_picker::to_string(e.event) + ")";
            },
            [](const Event::SelectOwner& e) {
                return "select owner (" + std::string(to_string(e.owner)) + ")";
            },
            [](const Event::Recurrence& e) { return "recurrence (" + to_string(e.event) + ")"; }},
        event.value);
}

// Lists the choices in display order: none, the common schedules for the reference date, the
// current selection if it is not among them, and custom last.
std::vector<RecurrenceSelection> RecurrenceSection::options(temporal::date::Date reference) const {
    std::vector<RecurrenceSelection> listed;
    // The first occurrence wins, so a current selection that equals a common schedule keeps its
    // usual place and is not repeated.
    const auto add = [&listed](RecurrenceSelection option) {
        if (std::find(listed.begin(), listed.end(), option) == listed.end()) {
            listed.push_back(std::move(option));
        }
    };
    add(RecurrenceSelection{RecurrenceSelection::None{}});
    for (const auto& schedule : RecurrenceSchedule::common(reference)) {
        add(RecurrenceSelection{RecurrenceSelection::Selected{schedule.into_string(reference)}});
    }
    // Keeps an unusual expression, for example one submitted from the custom editor, in the list
    // so that the present choice can still be shown. If the selection is Custom it is added here,
    // and the next line adds nothing.
    add(selection);
    add(RecurrenceSelection{RecurrenceSelection::Custom{}});
    return listed;
}

// Gives the date a series would begin on: the explicit start if there is one, otherwise the
// action's date, which may itself be absent. Without recurrence there is no series, whatever the
// date.
std::optional<temporal::date::Date> RecurrenceSection::series_start(
    std::optional<temporal::date::Date> date) const {
    if (orvella::holds_alternative<RecurrenceSelection::None>(selection.value)) {
        return std::nullopt;
    }
    return starting ? starting : date;
}

// The date picker is told that a date is not required, yet schedule() still reports a missing
// action date when none resolves, so a blank form can exist without one but cannot be committed.
ActionForm ActionForm::blank(IndividualTarget target) {
    ActionForm form;
    form.title.set_content({"", forms::forms::text::content::ContentSource::System});
    form.date.future = true;
    form.date.required = false;
    form.target = std::move(target);
    return form;
}

// Changes the form in place and takes the texts and targets out of the event by moving them. The
// `today` argument serves to resolve relative dates, so one event should be handled with a single
// value of it.
void ActionForm::update(ActionFormEvent event, temporal::date::Date today) {
    using Event = ActionFormEvent;
    orvella::visit(orvella::Overloaded{
                       // The workflow's recipients are checked at save and at commit, not here.
                       [this](Event::SelectTarget& e) { target = std::move(e.target); },
                       [this](Event::SelectKind& e) {
                           kind = e.kind;
                           // Only a commitment can be owed by someone else. Resetting the owner
                           // here means that switching from a commitment of Theirs to another kind
                           // and back again ends at Mine.
                           if (kind != ActionKind::Commitment) {
                               owner = Owner::Mine;
                           }
                       },
                       [this](Event::EditTitle& e) { title.set_content(std::move(e.content)); },
                       [this, today](Event::EditDate& e) { date.update(e.event, today); },
                       [this](Event::SelectOwner& e) {
                           // The same rule from the other side: choosing Theirs has no effect
                           // unless the kind is already Commitment.
                           owner = kind == ActionKind::Commitment ? e.owner : Owner::Mine;
                       },
                       [this, today](Event::Recurrence& e) {
                           // Recurrence texts are read relative to the action's date, or to today
                           // while no date resolves.
                           update_recurrence(std::move(e.event),
                                             date.resolved(today).value_or(today));
                       }},
                   event.value);
}

// Switches the selection and brings the editor, the draft expression and the bounds in line with
// it. The seed is taken from the old selection first, because the exchange further down overwrites
// it.
void ActionForm::select_recurrence(RecurrenceSelection chosen, temporal::date::Date reference) {
    auto& section = recurrence;
    const bool custom = orvella::holds_alternative<RecurrenceSelection::Custom>(chosen.value);
    // Choosing Custom again must leave the open editor alone. Going on would replace the draft
    // with an empty seed and store Custom as the previous selection, so dismissing could no longer
    // return to the earlier choice.
    if (custom &&
        orvella::holds_alternative<RecurrenceSelection::Custom>(section.selection.value)) {
        return;
    }
    std::optional<std::string> seed;
    if (custom) {
        const auto* current =
            orvella::get_if<RecurrenceSelection::Selected>(&section.selection.value);
        // Coming from "daily" the editor opens on "daily"; coming from no recurrence the seed is
        // empty but still present, which is what tells a custom choice from the others below.
        seed = current != nullptr ? current->expression : std::string();
    }
    // A repeating choice leaves the start to the date, which may be chosen or changed after it.
    if (orvella::holds_alternative<RecurrenceSelection::None>(chosen.value)) {
        section.starting.reset();
        section.ending.reset();
    }
    // Remembers what was selected before, for DismissExpression to restore.
    section.previous = std::exchange(section.selection, std::move(chosen));
    if (!seed) {
        section.editor.reset();
        section.expression.reset();
        return;
    }
    const auto start = section.starting.value_or(reference);
    section.editor = recurrence_editor::RecurrenceEditor::from_expression(*seed, start);
    // The seed may be empty or something the editor cannot represent; it then starts from its
    // defaults for the reference date.
    if (!section.editor) {
        section.editor = recurrence_editor::RecurrenceEditor::new_for(reference);
    }
    // A non-empty seed is kept word for word as the draft, even when the editor had to fall back
    // to defaults; an empty one takes the editor's own expression.
    section.expression =
        seed->empty() ? section.editor->expression().value_or(std::string()) : *seed;
}

// Applies one event to the recurrence section. Events that need an open custom editor are ignored
// when there is none, so a late one cannot disturb a settled selection.
void ActionForm::update_recurrence(RecurrenceSectionEvent event, temporal::date::Date reference) {
    using Event = RecurrenceSectionEvent;
    auto& section = recurrence;
    const auto is_custom = [&section] {
        return orvella::holds_alternative<RecurrenceSelection::Custom>(section.selection.value);
    };
    orvella::visit(
        orvella::Overloaded{
            [&](Event::Select& e) { select_recurrence(std::move(e.selection), reference); },
            [&](Event::Starting& e) { set_bound(section.starting, e.text, "start"); },
            [&](Event::Ending& e) { set_bound(section.ending, e.text, "ending"); },
            [&](Event::EditExpression& e) {
                if (!is_custom()) {
                    return;
                }
                // The typed text is kept even if no editor can be built from it, so half-finished
                // input is not lost; the editor is then empty until a later text can be read. It
                // is built before the text is moved away on the next statement.
                section.editor = recurrence_editor::RecurrenceEditor::from_expression(
                    e.text, section.starting.value_or(reference));
                section.expression = std::move(e.text);
            },
            [&](Event::EditCustom& e) {
                // Without an editor there is nothing to update. That is so outside a custom
                // selection and also after typed text that gave no editor.
                if (!section.editor) {
                    return;
                }
                section.editor->update(e.event);
                // The editor's fields and the text are two views of one draft, so a change in the
                // editor rewrites the text; fields that make no expression leave it empty.
                section.expression = section.editor->expression().value_or(std::string());
            },
            [&](Event::SubmitExpression&) {
                if (!is_custom()) {
                    ORVELLA_LOG_WARN(kActionFormTarget,
                                     "recurrence expression submit with no custom workflow; "
                                     "ignoring");
                    return;
                }
                if (!section.expression) {
                    ORVELLA_LOG_WARN(kActionFormTarget,
                                     "recurrence expression workflow had no expression");
                    return;
                }
                const auto start = section.starting.value_or(reference);
                // Parsing decides whether the draft becomes the selection. On failure the handler
                // returns with selection, text and editor untouched, so the user can go on
                // correcting it.
                auto parsed = RecurrenceSchedule::parse(*section.expression, start);
                if (!parsed) {
                    ORVELLA_LOG_WARN(kActionFormTarget,
                                     fmt::format("recurrence expression is not currently "
                                                 "parseable {}: {}",
                                                 quoted(*section.expression),
                                                 temporal::error::to_string(parsed.error())));
                    return;
                }
                // Stores the parsed schedule written back as text, not the raw draft, so it can
                // compare equal to an offered option. The draft is cleared only after this, since
                // the parse reads it.
                section.selection = {RecurrenceSelection::Selected{parsed->into_string(start)}};
                section.expression.reset();
                section.editor.reset();
            },
            [&](Event::DismissExpression&) {
                // Returns to the choice made before the editor was opened and leaves None as the
                // next previous one. Opening the editor from "weekly" and dismissing it gives
                // "weekly" again.
                section.selection = std::exchange(section.previous,
                                                  RecurrenceSelection{RecurrenceSelection::None{}});
                section.expression.reset();
                section.editor.reset();
                // Start and end belong to a repeating choice, so they survive a return to an
                // expression and are dropped otherwise.
                if (!orvella::holds_alternative<RecurrenceSelection::Selected>(
                        section.selection.value)) {
                    section.starting.reset();
                    section.ending.reset();
                }
            }},
        event.value);
}

// Builds the schedule from the date and the recurrence without changing the form. The action date
// is required in each case, even for a series that has an explicit start.
Result<Schedule, domain::error::Error> ActionForm::schedule(temporal::date::Date today) const {
    const auto day = date.resolved(today);
    if (!day) {
        return Unexpected(domain::error::Error::missing("action date"));
    }
    return orvella::visit(
        orvella::Overloaded{
            [&](const RecurrenceSelection::None&) -> Result<Schedule, domain::error::Error> {
                return Schedule{Schedule::OneTime{*day}};
            },
            [&](const RecurrenceSelection::Selected& selected)
                -> Result<Schedule, domain::error::Error> {
                // With a date of 2026-12-16 and no explicit start, the series starts on 2026-12-16
                // and the expression is parsed against that day; an explicit start replaces the
                // date for both.
                const auto start = recurrence.starting.value_or(*day);
                auto parsed = RecurrenceSchedule::parse(selected.expression, start);
                if (!parsed) {
                    return Unexpected(domain::error::Error(std::move(parsed).error()));
                }
                return Schedule{
                    Schedule::Repeating{{start, parsed->into_string(start), recurrence.ending}}};
            },
            [](const RecurrenceSelection::Custom&) -> Result<Schedule, domain::error::Error> {
                // An open custom editor is submitted or dismissed first.
                return Unexpected(domain::error::Error::missing("custom recurrence"));
            }},
        recurrence.selection.value);
}

// Changes nothing and reports no reason, so it can be asked repeatedly; into_commit runs its own
// checks and logs what failed.
bool ActionForm::can_save(temporal::date::Date today) const {
    return title.is_valid() && date.resolved(today).has_value() && schedule(today).has_value();
}

// Consumes the form. On failure the whole form is moved into the returned pointer, so the caller
// gets the user's input back and can carry on editing.
Result<ActionCommit, std::unique_ptr<ActionForm>> ActionForm::into_commit(
    temporal::date::Date today) && {
    auto resolved_title = title.resolved_trimmed_text();
    if (!resolved_title) {
        ORVELLA_LOG_WARN(kActionFormTarget, "action title invalid at commit");
        return Unexpected(std::make_unique<ActionForm>(std::move(*this)));
    }
    // Both checks run before any member is moved out, so a form handed back from here still has
    // its target and title.
    auto resolved_schedule = schedule(today);
    if (!resolved_schedule) {
        ORVELLA_LOG_WARN(kActionFormTarget,
                         "action schedule invalid at commit: " +
                             domain::error::to_string(resolved_schedule.error()));
        return Unexpected(std::make_unique<ActionForm>(std::move(*this)));
    }
    // Repeats the rule of update() at the last step, so the commit cannot hold Theirs for another
    // kind even if the members were set without going through an event.
    const auto committed_owner =
        kind == ActionKind::Commitment && owner == Owner::Theirs ? Owner::Theirs : Owner::Mine;
    return ActionCommit{std::move(*resolved_title), std::move(target),
                        std::move(*resolved_schedule), kind, committed_owner};
}

// Turns a title that may be absent into one that must not be; a text that gives no non-empty
// string is reported as a missing "action title".
Result<primitives::string::NonEmptyString, primitives::error::Error>
ActionTitle::into_non_empty() && {
    auto title = primitives::string::NonEmptyString::from_optional(text);
    if (!title) {
        return Unexpected(primitives::error::Error::missing_value("action title"));
    }
    return std::move(*title);
}

}  // namespace orvella::workspace_activity::workflows::action
