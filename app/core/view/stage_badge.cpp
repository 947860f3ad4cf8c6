#include "app/core/view/stage_badge.hpp"

#include "app/core/view/authenticated/active/ready/ready_active.hpp"
#include "app/core/view/authenticated/authenticated.hpp"
#include "app/core/view/stage.hpp"

namespace orvella::view {

namespace {

using badge::ApplicationBadgeViewModel;

bool shows_opened_workspace(const authenticated::AuthenticatedViewModel& session) {
    const auto* active =
        orvella::get_if<authenticated::AuthenticatedViewModelKind::Active>(&session.kind.value);
    const auto* ready =
        active == nullptr
            ? nullptr
            : orvella::get_if<authenticated::active::ActiveViewModel::Ready>(&active->active.value);
    return ready != nullptr &&
           orvella::holds_alternative<
               authenticated::active::ready::ReadyActiveViewModel::Workspace>(ready->ready->value);
}

}  // namespace

ApplicationBadgeViewModel stage_badge(const Stage& stage) {
    if (orvella::holds_alternative<Stage::Authenticating>(stage.value) ||
        orvella::holds_alternative<Stage::FulfillingClientInvalidation>(stage.value)) {
        return {ApplicationBadgeViewModel::Clear{}};
    }
    const auto* session = orvella::get_if<Stage::Authenticated>(&stage.value);
    if (session != nullptr && shows_opened_workspace(*session->session)) {
        // The sidebar's tasks tile shows no count of due tasks, so none is due.
        return {ApplicationBadgeViewModel::Due{0}};
    }
    return {ApplicationBadgeViewModel::Preserve{}};
}

}  // namespace orvella::view
