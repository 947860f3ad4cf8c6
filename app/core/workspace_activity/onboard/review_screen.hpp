// The last onboarding step: the groups that have contacts with their contexts to adjust, and the
// date of a first check-in. It never writes: going back, editing the user or finishing completes
// with the context commits (and, for finishing, the check-in) for the onboarding to apply.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/core/domain/onboarding/finish.hpp"
#include "app/core/domain/workspace/reader.hpp"
#include "app/core/effects/storage/failure_kind.hpp"
#include "app/core/forms/date/date_picker.hpp"
#include "app/core/forms/text/field.hpp"
#include "app/core/localization/locale.hpp"
#include "app/core/state_machine/outcome/dual.hpp"
#include "app/core/workspace_activity/onboard/review_refusal.hpp"
#include "app/core/workspace_activity/onboard/review_screen_event.hpp"

namespace orvella::workspace_activity::onboard::review {

using documents::people::group::ContactGroup;
// A trimmed, non-empty context for its group.
using GroupContextCommit = domain::onboarding::GroupContext;

// "edit align context (…)", "edit check-in (…)", "back", "edit user", "finish".
std::string to_string(const ReviewScreenEvent& event);

// The groups that have contacts, in the reader's group order.
std::vector<ContactGroup> review_groups(const domain::workspace::WorkspaceReader& reader);

struct ReviewScreen;

struct ReviewTransition {
    struct Back {
        std::vector<GroupContextCommit> contexts;
    };
    struct EditUser {
        std::vector<GroupContextCommit> contexts;
    };
    struct Finish {
        std::vector<GroupContextCommit> contexts;
        std::string check_in_name;
        temporal::date::Date check_in_date;
    };
    Variant<Back, EditUser, Finish> value;
    // The screen as the event found it (pending completion for a finish).
    std::shared_ptr<const ReviewScreen> screen;
};

struct ReviewScreen {
    std::string check_in_name;
    forms::forms::date::date_picker::DatePicker check_in_date;
    std::map<ContactGroup, forms::forms::text::field::Field> edited_contexts;
    // Set by a finish; every later event is ignored.
    bool completion_pending = false;
    // Shown until the next event.
    std::optional<ReviewRefusal> refusal = std::nullopt;
    // A finish refused because the disk refuses writes: a refused save would take the finish and
    // the steps before it back. Shown until the next event.
    std::optional<effects::storage::StorageFailureKind> unsaved_finish = std::nullopt;

    static ReviewScreen from_workspace(localization::Locale locale);

    bool can_finish(const domain::workspace::WorkspaceReader& reader,
                    temporal::date::Date today) const;
    std::vector<ContactGroup> active_groups(const domain::workspace::WorkspaceReader& reader) const;
    // The context shown for a review group: the edit, else the stored one; none for other groups.
    std::optional<forms::forms::text::content::TextContent> group_context(
        ContactGroup group, const domain::workspace::WorkspaceReader& reader) const;
    // Every review group's edit that is not blank, in group order.
    std::vector<GroupContextCommit> group_context_commits(
        const domain::workspace::WorkspaceReader& reader) const;
};

using ReviewOutcome =
    state_machine::outcome::dual::Outcome<ReviewScreen, ReviewTransition, ReviewScreenEvent>;

// Every outcome carries one render request.
ReviewOutcome update(ReviewScreen screen, ReviewScreenEvent event,
                     const domain::workspace::WorkspaceReader& reader, temporal::date::Date today);

}  // namespace orvella::workspace_activity::onboard::review
