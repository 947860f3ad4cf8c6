/*
 * Derives the badge from the finished stage rather than from the model. The path runs from the
 * stage through the session's nested variants down to an opened workspace, and a layer that holds
 * another alternative ends it; the badge is then preserved, not cleared.
 */
#include "app/core/view/stage_badge.hpp"

#include "app/core/view/authenticated/active/ready/ready_active.hpp"
#include "app/core/view/authenticated/authenticated.hpp"
#include "app/core/view/stage.hpp"

namespace orvella::view {

namespace {

using badge::ApplicationBadgeViewModel;

// Gives null once the active, ready or workspace layer turns out to be another alternative. The
// result points into `session`, so it is valid only while that record lives.
const authenticated::active::ready::ReadyWorkspaceViewModel* opened_workspace(
    const authenticated::AuthenticatedViewModel& session) {
    const auto* active =
        orvella::get_if<authenticated::AuthenticatedViewModelKind::Active>(&session.kind.value);
    const auto* ready =
        active == nullptr
            ? nullptr
            : orvella::get_if<authenticated::active::ActiveViewModel::Ready>(&active->active.value);
    const auto* workspace =
        ready == nullptr
            ? nullptr
            : orvella::get_if<authenticated::active::ready::ReadyActiveViewModel::Workspace>(
                  &ready->ready->value);
    return workspace == nullptr ? nullptr : &*workspace->workspace;
}

// The figure of the sidebar's tasks tile.
std::uint64_t due_tasks(const authenticated::active::ready::ReadyWorkspaceViewModel& workspace) {
    using authenticated::active::ready::sidebar_count_view_model::SidebarCountViewModel;
    const auto* count =
        orvella::get_if<SidebarCountViewModel::Count>(&workspace.sidebar.tasks.count.value);
    // A tile without a count gives 0, which the caller still reports as `Due{0}`, not as
    // `Preserve`.
    return count == nullptr ? 0 : count->value;
}

}  // namespace

ApplicationBadgeViewModel stage_badge(const Stage& stage) {
    if (orvella::holds_alternative<Stage::Authenticating>(stage.value) ||
        orvella::holds_alternative<Stage::FulfillingClientInvalidation>(stage.value)) {
        return {ApplicationBadgeViewModel::Clear{}};
    }
    const auto* session = orvella::get_if<Stage::Authenticated>(&stage.value);
    if (const auto* workspace =
            session == nullptr ? nullptr : opened_workspace(*session->session)) {
        return {ApplicationBadgeViewModel::Due{due_tasks(*workspace)}};
    }
    // Loading and failed stages end here too, so a projection that fails leaves the last figure
    // standing.
    return {ApplicationBadgeViewModel::Preserve{}};
}

}  // namespace orvella::view
