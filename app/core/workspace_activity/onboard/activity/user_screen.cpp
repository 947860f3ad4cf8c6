/*
 * Holds the first onboarding step, where the user's names and context are typed and checked. The
 * screen starts from the stored document, and each event goes through update, which takes the
 * screen by value and returns it inside an outcome. Edits change one field and continue. A submit
 * resolves the first name, last name and context in that order; the first failure keeps the
 * screen, and success completes with a submit attempt. Nothing is written to a store here, so the
 * caller has to commit the attempt.
 */
#include "app/core/workspace_activity/onboard/activity/user_screen.hpp"

#include <utility>

#include "lib/log/log.hpp"
#include "lib/variant/overloaded.hpp"

namespace orvella::workspace_activity::onboard::user {

namespace {

constexpr const char* kUserScreenTarget = "workspace_activity::onboard::user";

using UserContinuing = UserScreenOutcome::Continuing;
using UserCompleting = UserScreenOutcome::Completing;
using forms::forms::text::content::ContentSource;
using forms::forms::text::content::TextContent;

// Text loaded from the document is marked System, which keeps it apart from what the user types.
Field stored_field(forms::forms::text::field::FieldKind kind, const std::string& text) {
    return Field(kind, TextContent{text, ContentSource::System});
}

}  // namespace

std::string to_string(const UserScreenEvent& event) {
    using E = UserScreenEvent;
    using forms::forms::text::content::to_string;
    // Every handler has to return the same type, hence the explicit string for the submit.
    return orvella::visit(
        orvella::Overloaded{
            [](const E::EditFirstName& e) {
                return "edit first name (" + to_string(e.content) + ")";
            },
            [](const E::EditLastName& e) {
                return "edit last name (" + to_string(e.content) + ")";
            },
            [](const E::EditContext& e) { return "edit context (" + to_string(e.content) + ")"; },
            [](const E::Submit&) { return std::string("submit"); }},
        event.value);
}

UserScreen UserScreen::from_workspace(const domain::workspace::WorkspaceReader& reader) {
    const auto& document = reader.document();
    using forms::forms::text::field::FieldKind;
    return UserScreen{stored_field(FieldKind::TrimmedLine, document.user_first_name),
                      stored_field(FieldKind::TrimmedLine, document.user_last_name),
                      stored_field(FieldKind::TrimmedText, document.user_context), std::nullopt,
                      false};
}

bool UserScreen::can_submit() const {
    return first_name.is_valid() && last_name.is_valid() && context.is_valid();
}

std::string to_string(const UserScreen& screen) {
    using forms::forms::text::field::to_string;
    return "user (" + to_string(screen.first_name) + " " + to_string(screen.last_name) + ", " +
           to_string(screen.context) + ")";
}

// Returns the trimmed name, or nothing after logging a warning. The label, "first" or "last", goes
// only into that message.
std::optional<std::string> name_part(const Field& field, std::string_view label) {
    auto resolved = field.resolved_trimmed_text();
    if (!resolved) {
        ORVELLA_LOG_WARN(kUserScreenTarget,
                         "user " + std::string(label) +
                             " name submit fired with invalid content; the view should gate this "
                             "on can_submit");
        return std::nullopt;
    }
    return std::move(*resolved).into_string();
}

UserScreenOutcome update(UserScreen screen, UserScreenEvent event) {
    using E = UserScreenEvent;
    // Any new event clears an earlier refusal, so an old message does not linger beside newer
    // input.
    screen.refusal.reset();
    if (auto* edit = orvella::get_if<E::EditFirstName>(&event.value)) {
        screen.first_name.set_content(std::move(edit->content));
        return UserContinuing::rendering(std::move(screen));
    }
    if (auto* edit = orvella::get_if<E::EditLastName>(&event.value)) {
        screen.last_name.set_content(std::move(edit->content));
        return UserContinuing::rendering(std::move(screen));
    }
    if (auto* edit = orvella::get_if<E::EditContext>(&event.value)) {
        screen.context.set_content(std::move(edit->content));
        return UserContinuing::rendering(std::move(screen));
    }
    // The three edits have returned by now, so what remains is the submit.
    auto first = name_part(screen.first_name, "first");
    if (!first) {
        return UserContinuing::rendering(std::move(screen));
    }
    auto last = name_part(screen.last_name, "last");
    if (!last) {
        return UserContinuing::rendering(std::move(screen));
    }
    auto context = screen.context.resolved_trimmed_text();
    if (!context) {
        ORVELLA_LOG_WARN(
            kUserScreenTarget,
            "user submit fired with invalid context; the view should gate this on can_submit");
        return UserContinuing::rendering(std::move(screen));
    }
    // The whole screen travels with the trimmed texts, so the input as typed is still at hand
    // while the attempt is being committed. The texts were resolved before the screen is moved
    // away.
    auto attempt = std::make_unique<UserSubmitAttempt>(UserSubmitAttempt{
        std::move(screen), std::move(*first), std::move(*last), std::move(*context).into_string()});
    return UserCompleting::rendering(UserScreenTransition{std::move(attempt)});
}

}  // namespace orvella::workspace_activity::onboard::user
