// The goals the second onboarding step offers. Each proposes a localized name and context for
// the four groups; a goal is offered only when its four names are valid and distinct and its
// contexts valid, and choosing it renames the groups.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/core/documents/workspace/workspace_document.hpp"
#include "app/core/domain/people/context.hpp"
#include "app/core/domain/people/group/update.hpp"
#include "app/core/localization/locale.hpp"
#include "app/core/workspace_activity/onboard/goal_value.hpp"

namespace orvella::workspace_activity::onboard::goal {

inline constexpr std::array<Goal, 6> kGoals{Goal::AttractCustomers, Goal::FindAJob,
                                            Goal::GrowMyCareer,     Goal::LeadMyTeam,
                                            Goal::BuildCommunity,   Goal::SomethingElse};

// "attract_customers" … "something_else": the stem of the goal's catalog keys.
std::string_view id_text(Goal goal);

// "AttractCustomers" …, as logs name it.
std::string_view log_name(Goal goal);

// The catalog text of "workspace.goal.<goal>.<suffix>", or the key itself when none holds it.
std::string text(Goal goal, std::string_view suffix, localization::Locale locale);

struct GoalGroup {
    domain::people::group_name::GroupName name;
    domain::people::context::Context context;

    // Both the name and the context changed to the proposal.
    domain::people::group::GroupUpdate edit(documents::people::group::ContactGroup group) const;
};

// The proposal for one group; none (and an error record) when a text is unusable.
std::optional<GoalGroup> group(Goal goal, localization::Locale locale,
                               documents::people::group::ContactGroup contact_group);

struct GoalSelection {
    std::string label;
    GoalGroup align;
    GoalGroup partner;
    GoalGroup guide;
    GoalGroup network;
    Goal goal;

    // None when a proposal is unusable or two names are the same.
    static std::optional<GoalSelection> selection(Goal goal, localization::Locale locale);
    // Every goal that yields a selection, in goal order.
    static std::vector<GoalSelection> all(localization::Locale locale);
    // The first goal whose eight texts the document holds exactly.
    static std::optional<GoalSelection> matching(
        const documents::workspace::WorkspaceDocument& document, localization::Locale locale);

    bool is_saved_in(const documents::workspace::WorkspaceDocument& document) const;
    // Align, partner, guide, network.
    std::array<domain::people::group::GroupUpdate, 4> group_edits() const;
};

}  // namespace orvella::workspace_activity::onboard::goal
