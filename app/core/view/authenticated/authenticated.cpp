/*
 * Turns the authenticated model and the system context into the view of a logged-in session. The
 * connection and sync status are worked out first, then kind_of picks the screen by testing the
 * model's kinds in a fixed order, and opening_view fills in while an active workspace is not
 * ready. The result is assembled last; an error from building the ready workspace replaces the
 * whole view.
 */
#include "app/core/view/authenticated/authenticated.hpp"

#include <utility>

#include "app/core/effects/storage/failure_kind.hpp"
#include "app/core/model/event.hpp"
#include "app/core/model/initialized/authenticated/authenticated_model.hpp"
#include "app/core/model/initialized/system/system_context.hpp"
#include "app/core/strings/common_strings/catalog.hpp"
#include "app/core/view/authenticated/active/ready/ready_active.hpp"
#include "app/core/view/events.hpp"

namespace orvella::view::authenticated {

namespace {

using Kind = model::initialized::authenticated::AuthenticatedModelKind;
using cloud_session::ConnectionStatusViewModel;

// The event stream's state; over a stream that stayed open, "Reconnecting" while the workspace
// (opening or open) waits out a transient server answer, as the server is then as good as
// unreachable.
ConnectionStatusViewModel connection_of(
    const model::initialized::authenticated::AuthenticatedModel& model) {
    // The cast goes by number, so the receiver's status and ConnectionStatusViewModel must keep
    // the same values in the same order. Reordering one of them still compiles but shows the wrong
    // status.
    const auto stream =
        static_cast<ConnectionStatusViewModel>(model.session().poke_receiver.status);
    const auto* active_kind = orvella::get_if<Kind::Active>(&model.kind().value);
    // Only Online is ever replaced: a stream that is Offline stays Offline even while the
    // workspace awaits the server. The null test comes first because a session of another kind has
    // no active model to ask.
    if (stream == ConnectionStatusViewModel::Online && active_kind != nullptr &&
        active_kind->model.awaits_server()) {
        return ConnectionStatusViewModel::Reconnecting;
    }
    return stream;
}

// A device still waiting for admission shows the activating screen, whatever its kind says.
std::optional<api::client::ClientAccessState> waiting_access(
    const api::client::ClientSnapshot& snapshot) {
    const auto access = snapshot.access_state();
    // Active gives an empty result, so callers can use the optional itself as the test for
    // waiting; every other state counts as waiting.
    if (access == api::client::ClientAccessState::Active) {
        return std::nullopt;
    }
    return access;
}

std::string session_text(std::string_view key, std::string_view locale) {
    return std::string(common_strings::catalog::translate(key, locale));
}

// The opening screen: the disk's own words while it refuses what the first download wrote, as
// the open workspace's sidebar says them; once the download waits out a server that does not
// answer, or waits on one the event stream no longer reaches, that the server cannot be reached
// and the way out.
active::ActiveViewModel opening_view(const Kind::Active* active_kind,
                                     ConnectionStatusViewModel connection,
                                     std::string_view locale) {
    using Opening = active::ActiveViewModel;
    // Null both for a session that is not active and for an active one without a bootstrap. The
    // tests below then find neither a refusal nor a download, and the plain opening text is
    // returned.
    const auto* bootstrap = active_kind == nullptr ? nullptr : active_kind->model.bootstrap();
    const auto refused = bootstrap == nullptr ? std::nullopt : bootstrap->refused_by_disk();
    // Tested before the connection, so a disk refusal is shown even when the server cannot be
    // reached either. Any refusal other than DiskFull reads as cannot save.
    if (refused) {
        return {Opening::Bootstrapping{
            session_text(*refused == effects::storage::StorageFailureKind::DiskFull
                             ? "active.sidebar.sync.disk_full"
                             : "active.sidebar.sync.cannot_save",
                         locale)}};
    }
    using Download = model::initialized::authenticated::active::bootstrapping::
        ActiveModelBootstrap::SyncingVersions;
    const bool downloading =
        bootstrap != nullptr && orvella::holds_alternative<Download>(bootstrap->phase());
    // The connection passed in has already been through connection_of, so Reconnecting can also
    // mean an open stream over a workspace that awaits the server.
    const bool stream_lost = connection == ConnectionStatusViewModel::Reconnecting ||
                             connection == ConnectionStatusViewModel::Offline;
    // Being unreachable matters only in the SyncingVersions phase. An Offline stream in another
    // phase still gives the plain opening text, without the logout command.
    if (downloading && (bootstrap->awaits_server() || stream_lost)) {
        return {Opening::Unreachable{session_text("active.bootstrapping.unreachable", locale),
                                     logout_command(locale)}};
    }
    return {Opening::Bootstrapping{session_text("active.bootstrapping", locale)}};
}

// The workspace calendar projection's error while the open workspace cannot be shown.
Result<AuthenticatedViewModelKind, temporal::error::Error> kind_of(
    const model::initialized::authenticated::AuthenticatedModel& model,
    const active::ready::ReadyWorkspaceStatus& status, localization::Locale language) {
    const std::string_view locale = localization::as_ref(language);
    const auto& snapshot = model.session().snapshot;
    const auto& kind = model.kind().value;
    // Locked and failed are tested before the device's access, so a locked session keeps its own
    // screen even while the device waits for admission.
    if (const auto* locked_kind = orvella::get_if<Kind::Locked>(&kind)) {
        return AuthenticatedViewModelKind{AuthenticatedViewModelKind::Locked{
            locked::locked_activity_view_model(locked_kind->activity, locale)}};
    }
    if (const auto* failed_kind = orvella::get_if<Kind::Failed>(&kind)) {
        return failed_view_model(failed_kind->activity.reason(), language);
    }
    if (orvella::holds_alternative<Kind::Activating>(kind)) {
        return AuthenticatedViewModelKind{AuthenticatedViewModelKind::Activating{
            ActivatingActivityViewModel::make(locale, snapshot.access_state())}};
    }
    if (const auto waiting = waiting_access(snapshot)) {
        return AuthenticatedViewModelKind{AuthenticatedViewModelKind::Activating{
            ActivatingActivityViewModel::make(locale, *waiting)}};
    }
    const auto* active_kind = orvella::get_if<Kind::Active>(&kind);
    // Past the waiting check the device is active and its snapshot holds the account.
    const auto* device = orvella::get_if<api::client::ClientSnapshot::Active>(&snapshot.value);
    // Anything short of a ready workspace gets the opening screen. Below this test ready() is
    // dereferenced without a check, which relies on a model that is not bootstrapping having a
    // ready workspace.
    if (active_kind == nullptr || active_kind->model.is_bootstrapping() || device == nullptr) {
        return AuthenticatedViewModelKind{AuthenticatedViewModelKind::Active{
            opening_view(active_kind, status.connection, locale)}};
    }
    // The view learns only whether a passphrase is held, not its text; an empty one counts as
    // none.
    const auto& passphrase = model.session().encrypted_context.passphrase();
    auto workspace = active::ready::ready_workspace_view_model(
        *active_kind->model.ready(), status, snapshot, *device->account,
        passphrase.has_value() && !passphrase->is_empty(), language);
    if (!workspace.has_value()) {
        return Unexpected{workspace.error()};
    }
    return AuthenticatedViewModelKind{AuthenticatedViewModelKind::Active{
        active::ActiveViewModel{active::ActiveViewModel::Ready{active::ready::ReadyActiveViewModel{
            active::ready::ReadyActiveViewModel::Workspace{std::move(workspace.value())}}}}}};
}

// The open workspace's accepted cursor and sync status; none until the workspace is open.
std::optional<active::ready::workspace_conductor_sync_status::WorkspaceSyncViewModel> sync_of(
    const model::initialized::authenticated::AuthenticatedModel& model) {
    using active::ready::workspace_conductor_sync_status::WorkspaceConductorSyncStatusViewModel;
    const auto* active_kind = orvella::get_if<Kind::Active>(&model.kind().value);
    const auto* ready = active_kind == nullptr ? nullptr : active_kind->model.ready();
    // Agrees with kind_of, which shows the activating screen for a waiting device: no sync status
    // is reported beside it, even if a workspace is open.
    if (ready == nullptr || waiting_access(model.session().snapshot)) {
        return std::nullopt;
    }
    using Status = workspace_sync::conductor::WorkspaceConductorSyncStatus;
    auto status = WorkspaceConductorSyncStatusViewModel::Synced;
    // Maps by name, so the two enums may differ in order, unlike the cast in connection_of. There
    // is no default: a conductor status without a case here would be shown as Synced, the starting
    // value.
    switch (ready->conductor().sync_status()) {
        case Status::Synced:
            break;
        case Status::Saving:
            status = WorkspaceConductorSyncStatusViewModel::Saving;
            break;
        case Status::Syncing:
            status = WorkspaceConductorSyncStatusViewModel::Syncing;
            break;
        case Status::Rekeying:
            status = WorkspaceConductorSyncStatusViewModel::Rekeying;
            break;
        case Status::WaitingForRingRefresh:
            status = WorkspaceConductorSyncStatusViewModel::WaitingForRingRefresh;
            break;
        case Status::Failed:
            status = WorkspaceConductorSyncStatusViewModel::Failed;
            break;
        case Status::DiskFull:
            status = WorkspaceConductorSyncStatusViewModel::DiskFull;
            break;
        case Status::CannotSave:
            status = WorkspaceConductorSyncStatusViewModel::CannotSave;
            break;
        case Status::Unreadable:
            status = WorkspaceConductorSyncStatusViewModel::Unreadable;
            break;
        case Status::ServerDisagrees:
            status = WorkspaceConductorSyncStatusViewModel::ServerDisagrees;
            break;
    }
    return active::ready::workspace_conductor_sync_status::WorkspaceSyncViewModel{
        ready->conductor().workspace_sync().local_cursor(), status};
}

}  // namespace

// Also called by kind_of for a failed session. The reasons are tested one by one, and only Message
// carries its cause through to the screen.
AuthenticatedViewModelKind failed_view_model(
    const model::initialized::authenticated::failed::FailureReason& reason,
    localization::Locale locale) {
    using model::initialized::authenticated::failed::FailureReason;
    if (const auto* message = orvella::get_if<FailureReason::Message>(&reason.value)) {
        return {AuthenticatedViewModelKind::Failed{failed::FailedActivityViewModel::stopped(
            localization::as_ref(locale), message->cause)}};
    }
    if (orvella::holds_alternative<FailureReason::DamagedWorkspace>(reason.value)) {
        return {AuthenticatedViewModelKind::Failed{
            failed::FailedActivityViewModel::damaged_workspace(localization::as_ref(locale))}};
    }
    if (orvella::holds_alternative<FailureReason::KeyMismatch>(reason.value)) {
        return {AuthenticatedViewModelKind::Failed{
            failed::FailedActivityViewModel::unreadable_workspace(localization::as_ref(locale))}};
    }
    // Every reason not tested above ends here, including one added later. The result is an Active
    // kind holding the update notice and not a Failed one, so the kind of the view can differ from
    // that of the model.
    return {
        AuthenticatedViewModelKind::Active{active::ActiveViewModel{active::ActiveViewModel::Ready{
            active::ready::ReadyActiveViewModel::update_required(locale)}}}};
}

Result<AuthenticatedViewModel, temporal::error::Error> authenticated_view_model(
    const model::initialized::authenticated::AuthenticatedModel& model,
    const model::initialized::system::SystemContext& system) {
    const auto language = system.launch.locale;
    const std::string_view locale = localization::as_ref(language);
    const auto& session = model.session();
    // Worked out once and used for the screen, the session label and the result, so all of them
    // show the same connection.
    const auto connection = connection_of(model);
    const auto sync = sync_of(model);
    // The status groups connection, sync, today and time zone in that order. The same sync value
    // is returned beside the kind, so the workspace and the outer view cannot disagree.
    auto kind = kind_of(model, {connection, sync, system.today, system.timezone.zone()}, language);
    if (!kind.has_value()) {
        return Unexpected{kind.error()};
    }
    // Filled in member order; sync is still empty when no workspace is open, and kind is moved out
    // last.
    return AuthenticatedViewModel{
        logout_command(locale),
        account_status::account_status_view_model(session.snapshot, language),
        connection,
        session_label(locale, connection),
        session.snapshot_received_at,
        sync,
        std::move(kind.value())};
}

}  // namespace orvella::view::authenticated
