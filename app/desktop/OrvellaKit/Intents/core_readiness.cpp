/*
 * Walks the nested stages of a view model from the outside in and reduces them to ready, not yet
 * or a failure. `readiness` settles the stages outside a session itself and hands an authenticated
 * one to `signed_in_readiness`, while `ready_workspace` follows the same path down and gives null
 * at the first level that does not match. No state is kept, so an answer holds just for the view
 * passed in.
 */
#include "app/desktop/OrvellaKit/Intents/core_readiness.hpp"

#include "app/core/view/authenticated/active.hpp"
#include "app/core/view/authenticated/active/ready/ready_active.hpp"
#include "app/core/view/authenticated/authenticated.hpp"
#include "app/core/view/authenticating/activity.hpp"
#include "app/core/view/view_model.hpp"

namespace orvella::kit::intents {
namespace {

using view::authenticated::AuthenticatedViewModelKind;
using view::authenticated::active::ActiveViewModel;
using view::authenticated::active::ready::ReadyActiveViewModel;

Result<Readiness, IntegrationFailure> signed_in_readiness(
    const view::authenticated::AuthenticatedViewModel& session) {
    const auto& kind = session.kind.value;
    if (holds_alternative<AuthenticatedViewModelKind::Locked>(kind)) {
        return Unexpected(IntegrationFailure{IntegrationFailure::Locked{}});
    }
    if (holds_alternative<AuthenticatedViewModelKind::Activating>(kind)) {
        return Readiness::NotYet;
    }
    const auto* active = get_if<AuthenticatedViewModelKind::Active>(&kind);
    if (active == nullptr) {
        return Unexpected(IntegrationFailure{IntegrationFailure::Unavailable{}});
    }
    const auto* ready = get_if<ActiveViewModel::Ready>(&active->active.value);
    if (ready == nullptr) {
        return Readiness::NotYet;
    }
    // The update case alone is singled out; whatever else a ready session holds counts as ready. A
    // caller that needs the workspace itself must still test ready_workspace for null.
    if (const auto* update = get_if<ReadyActiveViewModel::UpdateRequired>(&ready->ready->value)) {
        return Unexpected(IntegrationFailure{IntegrationFailure::UpdateRequired{update->message}});
    }
    return Readiness::Ready;
}

}  // namespace

Result<Readiness, IntegrationFailure> readiness(const view::ViewModel& view) {
    if (holds_alternative<view::Stage::Loading>(view.stage.value)) {
        return Readiness::NotYet;
    }
    if (const auto* signed_in = get_if<view::Stage::Authenticated>(&view.stage.value)) {
        return signed_in_readiness(*signed_in->session);
    }
    // A start with stored credentials reads them under the sign-in stage, waiting on no one: the
    // signed-in workspace follows without the person doing anything.
    if (const auto* signing_in = get_if<view::Stage::Authenticating>(&view.stage.value);
        signing_in != nullptr &&
        holds_alternative<view::authenticating::AuthenticatingStageViewModel::StoringCredentials>(
            signing_in->activity->stage.value)) {
        return Readiness::NotYet;
    }
    // Has to come after the stored-credentials test, since both look at the Authenticating stage.
    // In the other order, a start with stored credentials would fail as signed out instead of
    // being waited for.
    if (holds_alternative<view::Stage::Authenticating>(view.stage.value)) {
        return Unexpected(IntegrationFailure{IntegrationFailure::SignedOut{}});
    }
    return Unexpected(IntegrationFailure{IntegrationFailure::Unavailable{}});
}

const view::authenticated::active::ready::ReadyWorkspaceViewModel* ready_workspace(
    const view::ViewModel& view) {
    const auto* signed_in = get_if<view::Stage::Authenticated>(&view.stage.value);
    if (signed_in == nullptr) {
        return nullptr;
    }
    const auto* active =
        get_if<AuthenticatedViewModelKind::Active>(&signed_in->session->kind.value);
    if (active == nullptr) {
        return nullptr;
    }
    const auto* ready = get_if<ActiveViewModel::Ready>(&active->active.value);
    if (ready == nullptr) {
        return nullptr;
    }
    const auto* workspace = get_if<ReadyActiveViewModel::Workspace>(&ready->ready->value);
    // The result is borrowed from the view model, so the caller must keep `view` alive and
    // unchanged while using it.
    return workspace == nullptr ? nullptr : &*workspace->workspace;
}

}  // namespace orvella::kit::intents
