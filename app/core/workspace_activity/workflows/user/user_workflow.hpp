// Editing the user's own profile: names, context and picture. A save with three valid fields
// hands the trimmed changes to the commit pipeline; the picture change is carried out after the
// update succeeds.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "app/core/documents/workspace/operation_value.hpp"
#include "app/core/forms/text/field.hpp"
#include "app/core/state_machine/outcome/dual.hpp"
#include "app/core/workspace_activity/avatar.hpp"
#include "app/core/workspace_activity/workflows/user/user_workflow_event.hpp"

namespace orvella::commands::request {
struct CommandRequest;
}  // namespace orvella::commands::request

namespace orvella::workspace_activity::workflows::user {

// The requested picture change.
struct AvatarChange {
    struct Unchanged {
        friend bool operator==(const Unchanged&, const Unchanged&) = default;
    };
    struct Set {
        orvella::commands::avatar::AvatarContent content;
        friend bool operator==(const Set&, const Set&) = default;
    };
    struct Remove {
        friend bool operator==(const Remove&, const Remove&) = default;
    };
    Variant<Unchanged, Set, Remove> value;
    friend bool operator==(const AvatarChange&, const AvatarChange&) = default;
};

// The same change as a command request carries it.
orvella::commands::avatar::AvatarEdit to_avatar_edit(const AvatarChange& change);

struct ChangedField {
    struct Unchanged {};
    struct Changed {
        std::string text;
    };
    struct Invalid {};
    Variant<Unchanged, Changed, Invalid> value;
};

// Untouched text is unchanged even when the stored text would not pass; otherwise the trimmed
// text, unchanged when it equals the trimmed stored one, invalid when blank.
ChangedField changed_field(const forms::forms::text::field::Field& field,
                           const std::string& baseline);

// "edit first name (…)", "set avatar", "save" … ; typed text stays out.
std::string to_string(const UserWorkflowEvent& event);

struct UserWorkflow {
    forms::forms::text::field::Field first_name{forms::forms::text::field::FieldKind::TrimmedLine};
    forms::forms::text::field::Field last_name{forms::forms::text::field::FieldKind::TrimmedLine};
    forms::forms::text::field::Field context{forms::forms::text::field::FieldKind::TrimmedText};
    std::string first_name_baseline;
    std::string last_name_baseline;
    std::string context_baseline;
    AvatarChange avatar{AvatarChange::Unchanged{}};

    static UserWorkflow open(std::string first_name, std::string last_name, std::string context);

    bool can_save() const;
    // The picture change for the user, to start after a successful update.
    std::optional<avatar::AvatarEvent> into_avatar_event() &&;
};

struct UserCommitAttempt {
    UserWorkflow workflow;
    documents::OperationValue<std::string> first_name;
    documents::OperationValue<std::string> last_name;
    documents::OperationValue<std::string> context;

    // The updateUser request the feed publishes once the update is in the document.
    orvella::commands::request::CommandRequest as_command_request() const;
};

struct UserWorkflowTransition {
    struct Cancelled {};
    struct Saved {
        std::unique_ptr<UserCommitAttempt> attempt;
    };
    Variant<Cancelled, Saved> value;
};

using UserWorkflowOutcome =
    state_machine::outcome::dual::Outcome<UserWorkflow, UserWorkflowTransition, UserWorkflowEvent>;

// Every outcome carries one render request.
UserWorkflowOutcome update(UserWorkflow workflow, UserWorkflowEvent event);

}  // namespace orvella::workspace_activity::workflows::user
