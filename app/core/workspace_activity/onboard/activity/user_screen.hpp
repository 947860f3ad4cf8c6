// The first onboarding step: the user's first name, last name and the context of their work.
// Going back from the goal step carries the goal chosen there, so it survives the detour.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "app/core/domain/error/error.hpp"
#include "app/core/domain/workspace/reader.hpp"
#include "app/core/forms/text/field.hpp"
#include "app/core/state_machine/outcome/dual.hpp"
#include "app/core/workspace_activity/onboard/activity/user_screen_event.hpp"
#include "app/core/workspace_activity/onboard/goal.hpp"

namespace orvella::workspace_activity::onboard::user {

using forms::forms::text::field::Field;

// "edit first name (…)", "edit last name (…)", "edit context (…)", "submit".
std::string to_string(const UserScreenEvent& event);

struct UserScreen {
    Field first_name{forms::forms::text::field::FieldKind::TrimmedLine};
    Field last_name{forms::forms::text::field::FieldKind::TrimmedLine};
    Field context{forms::forms::text::field::FieldKind::TrimmedText};
    // The goal selected on the goal step when the user came back here.
    std::optional<goal::Goal> carried_goal;
    // That selection differs from the goal the workspace holds.
    bool carried_goal_unsaved = false;
    // Why the rules refused storing the last submitted texts; shown until the next event.
    std::optional<domain::error::Error> refusal = std::nullopt;

    // The stored texts, as the system's.
    static UserScreen from_workspace(const domain::workspace::WorkspaceReader& reader);

    bool can_submit() const;
};

// "user (first last, context)", each field in its display form.
std::string to_string(const UserScreen& screen);

struct UserSubmitAttempt {
    UserScreen screen;
    std::string first_name;
    std::string last_name;
    std::string context;
};

struct UserScreenTransition {
    std::unique_ptr<UserSubmitAttempt> attempt;
};

// The field's trimmed text when valid; otherwise a warning naming the part ("first", "last").
std::optional<std::string> name_part(const Field& field, std::string_view label);

using UserScreenOutcome =
    state_machine::outcome::dual::Outcome<UserScreen, UserScreenTransition, UserScreenEvent>;

// Every outcome carries one render request.
UserScreenOutcome update(UserScreen screen, UserScreenEvent event);

}  // namespace orvella::workspace_activity::onboard::user
