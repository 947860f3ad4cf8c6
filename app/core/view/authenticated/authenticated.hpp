// A signed-in device: the session's sign-out, account and connection, and what its window shows
// (locked, activating, the workspace, or a failure).
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "app/core/view/authenticated/activating.hpp"
#include "app/core/view/authenticated/active.hpp"
#include "app/core/view/authenticated/active/ready/account/account_status.hpp"
#include "app/core/view/authenticated/cloud_session.hpp"
#include "app/core/view/authenticated/failed.hpp"
#include "app/core/view/authenticated/locked.hpp"
#include "app/core/view/authenticated/workspace_sync.hpp"
#include "app/core/view/components/command.hpp"
#include "lib/result/result.hpp"
#include "lib/temporal/error.hpp"
#include "lib/temporal/time.hpp"
#include "lib/variant/variant.hpp"
#include "lib/wire/describe.hpp"
#include "lib/wire/wire.hpp"

namespace orvella::model::initialized {
namespace authenticated {
class AuthenticatedModel;
namespace failed {
struct FailureReason;
}  // namespace failed
}  // namespace authenticated
namespace system {
struct SystemContext;
}  // namespace system
}  // namespace orvella::model::initialized

namespace orvella::view::authenticated {

struct AuthenticatedViewModelKind {
    struct Locked {
        locked::LockedActivityViewModel activity;
        friend bool operator==(const Locked&, const Locked&) = default;
    };
    struct Activating {
        ActivatingActivityViewModel activity;
        friend bool operator==(const Activating&, const Activating&) = default;
    };
    struct Active {
        active::ActiveViewModel active;
        friend bool operator==(const Active&, const Active&) = default;
    };
    struct Failed {
        failed::FailedActivityViewModel activity;
        friend bool operator==(const Failed&, const Failed&) = default;
    };
    Variant<Locked, Activating, Active, Failed> value;
    friend bool operator==(const AuthenticatedViewModelKind&,
                           const AuthenticatedViewModelKind&) = default;
};

struct AuthenticatedViewModel {
    components::command::Command logout;
    account_status::AccountStatusViewModel account_status;
    cloud_session::ConnectionStatusViewModel session =
        cloud_session::ConnectionStatusViewModel::Connecting;
    // Absent exactly while online.
    std::optional<std::string> session_label;
    temporal::time::Instant last_received_at;
    // Only while the workspace is open.
    std::optional<active::ready::workspace_conductor_sync_status::WorkspaceSyncViewModel> sync;
    AuthenticatedViewModelKind kind;
    friend bool operator==(const AuthenticatedViewModel&, const AuthenticatedViewModel&) = default;
};

// The signed-in record of a session that is not logging out.
// The error of the open workspace's calendar projection instead, when a task date cannot be
// placed in the zone.
Result<AuthenticatedViewModel, temporal::error::Error> authenticated_view_model(
    const model::initialized::authenticated::AuthenticatedModel& model,
    const model::initialized::system::SystemContext& system);

// The sidebar's status line uses the same label.
std::optional<std::string> session_label(std::string_view locale,
                                         cloud_session::ConnectionStatusViewModel status);

components::command::Command logout_command(std::string_view locale);

// A workspace written by a newer application shows the update notice; any other failure the
// failed screen with its message verbatim.
AuthenticatedViewModelKind failed_view_model(
    const model::initialized::authenticated::failed::FailureReason& reason,
    localization::Locale locale);

}  // namespace orvella::view::authenticated

ORVELLA_WIRE_VARIANT(orvella::view::authenticated::AuthenticatedViewModelKind,
                     "AuthenticatedViewModelKind", 4, locked, activating, active, failed);
ORVELLA_WIRE_DECLARE(orvella::view::authenticated::AuthenticatedViewModelKind);
ORVELLA_WIRE_DECLARE(orvella::view::authenticated::AuthenticatedViewModel);
