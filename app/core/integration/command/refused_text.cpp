/*
 * Checks the free texts of a request and returns the first refusal, or nothing. The visit in
 * refused_text picks the check_payload overload for the request's kind, which feeds its fields by
 * name to one TextCheck. That object holds the first failure and ignores later ones, so the order
 * of calls in an overload decides which field is reported; take then hands the failure out at the
 * end.
 */
#include "app/core/integration/command/refused_text.hpp"

#include <string>
#include <string_view>
#include <type_traits>

#include "app/core/validation/free_text.hpp"
#include "app/core/validation/string_rule.hpp"

namespace orvella::integration::command {

namespace {

using validation::TextShape;
using R = commands::request::CommandRequest;

// Checks texts in request order and keeps the first refusal.
class TextCheck {
  public:
    void text(std::string_view field, const std::string& value, TextShape shape) {
        // With both firstName and lastName bad, the answer names firstName.
        if (!failure_) {
            if (const auto refusal = validation::text_refusal(value, shape)) {
                failure_ =
                    CommandFailure{CommandFailure::TextRefused{std::string(field), *refusal}};
            }
        }
    }
    void text(std::string_view field, const documents::OperationValue<std::string>& value,
              TextShape shape) {
        // A text the request leaves unchanged is not checked.
        if (const auto& changed = value.value()) {
            text(field, *changed, shape);
        }
    }
    // A text the request hands to a required field of the form it replays: blank once trimmed,
    // it is refused under its name, where the form would refuse it without one.
    void required(std::string_view field, const std::string& value, TextShape shape) {
        constexpr validation::StringRule rule{validation::Presence::Required,
                                              validation::Normalization::Trimmed,
                                              validation::StringValueDescriptor::Any};
        // Three spaces trim to nothing and give ValueRequired. The trimmed copy serves only this
        // test; the text as sent goes on to the shape check, which does nothing if a failure is
        // already held.
        if (!failure_ && rule.normalize(value).empty()) {
            failure_ = CommandFailure{CommandFailure::ValueRequired{std::string(field)}};
        }
        text(field, value, shape);
    }
    void required(std::string_view field, const documents::OperationValue<std::string>& value,
                  TextShape shape) {
        // Only a field marked changed can be refused as blank; leaving it out is allowed.
        if (const auto& changed = value.value()) {
            required(field, *changed, shape);
        }
    }
    // Shared by adding, updating and completing an entry, so the three report the same fields in
    // the same order.
    void journal(const commands::update_entry::JournalEdit& edit) {
        required("observations", edit.observations, TextShape::Prose);
        required("comments", edit.comments, TextShape::Prose);
        using Next = commands::update_entry::JournalNextActionEdit;
        // Only a scheduled next action has a name to check. A blank one gets no ValueRequired
        // here, because it goes through text and not required.
        if (const auto* schedule = orvella::get_if<Next::Schedule>(&edit.next_action.value)) {
            text("nextActionName", schedule->name, TextShape::Line);
        }
    }
    void recurrence(const commands::add_action::ActionSchedule::Recurring& recurring) {
        text("repeats", recurring.repeats, TextShape::Line);
    }

    // Moves the failure out, so it is called once, after all checks.
    std::optional<CommandFailure> take() { return std::move(failure_); }

  private:
    std::optional<CommandFailure> failure_;
};

void check_payload(TextCheck& check, const R::UpdateUser& payload) {
    check.required("firstName", payload.edit.first_name, TextShape::Line);
    check.required("lastName", payload.edit.last_name, TextShape::Line);
    check.required("context", payload.edit.context, TextShape::Prose);
}

// Used for SetGroups, where a blank name or context is not refused as missing, unlike the context
// in UpdateGroup.
void check_group(TextCheck& check, const commands::update_group::GroupEdit& edit) {
    check.text("name", edit.name, TextShape::Line);
    check.text("context", edit.context, TextShape::Prose);
}

void check_payload(TextCheck& check, const R::UpdateGroup& payload) {
    // A blank name has the group name's own refusal.
    check.text("name", payload.edit.name, TextShape::Line);
    check.required("context", payload.edit.context, TextShape::Prose);
}

void check_payload(TextCheck& check, const R::SetGroups& payload) {
    // All edits share one check, so the first refused text in list order settles the answer.
    for (const auto& edit : payload.edits) {
        check_group(check, edit);
    }
}

void check_payload(TextCheck& check, const R::UpdateContact& payload) {
    check.required("firstName", payload.edit.first_name, TextShape::Line);
    check.required("lastName", payload.edit.last_name, TextShape::Line);
    check.required("context", payload.edit.context, TextShape::Prose);
}

void check_payload(TextCheck& check, const R::AddContact& payload) {
    check.required("firstName", payload.add.first_name, TextShape::Line);
    check.required("lastName", payload.add.last_name, TextShape::Line);
    check.required("context", payload.add.context, TextShape::Prose);
    using Next = commands::add_contact::ContactNextAction;
    if (const auto* schedule = orvella::get_if<Next::Schedule>(&payload.add.next_action.value)) {
        check.text("nextActionName", schedule->name, TextShape::Line);
    }
}

void check_payload(TextCheck& check, const R::CompleteOnboarding& payload) {
    for (const auto& group : payload.completion.contexts) {
        // Not required here, so a blank group context gets no ValueRequired.
        check.text("context", group.context, TextShape::Prose);
    }
}

void check_payload(TextCheck& check, const R::AddAction& payload) {
    check.required("name", payload.add.name, TextShape::Line);
    using Schedule = commands::add_action::ActionSchedule;
    // Other schedules carry no repeats text.
    if (const auto* recurring = orvella::get_if<Schedule::Recurring>(&payload.add.schedule.value)) {
        check.recurrence(*recurring);
    }
}

void check_payload(TextCheck& check, const R::UpdateAction& payload) {
    check.required("name", payload.edit.name, TextShape::Line);
    using Recurrence = commands::update_action::ActionRecurrenceEdit;
    // An edit that does not set a recurrence has nothing to check.
    if (const auto* set = orvella::get_if<Recurrence::Set>(&payload.edit.recurrence.value)) {
        check.recurrence(*set);
    }
}

void check_payload(TextCheck& check, const R::RecordInteraction& payload) {
    check.required("name", payload.interaction.name, TextShape::Line);
    check.required("observations", payload.interaction.observations, TextShape::Prose);
    check.required("comments", payload.interaction.comments, TextShape::Prose);
}

void check_payload(TextCheck& check, const R::AddEntry& payload) {
    check.journal(payload.add.journal);
}

void check_payload(TextCheck& check, const R::UpdateEntry& payload) {
    check.journal(payload.edit.journal);
}

void check_payload(TextCheck& check, const R::CompleteEntry& payload) {
    check.journal(payload.completion.journal);
}

// Requests that carry no free text.
template <class Payload>
void check_payload(TextCheck&, const Payload&) {}

}  // namespace

std::optional<CommandFailure> refused_text(const commands::request::CommandRequest& request) {
    TextCheck check;
    // An overload for the exact payload type wins over the template, which accepts every other
    // kind without checking. A new request kind with free text therefore needs its own overload;
    // without one it still compiles and its texts go unchecked.
    orvella::visit([&](const auto& payload) { check_payload(check, payload); }, request.value);
    return check.take();
}

}  // namespace orvella::integration::command
