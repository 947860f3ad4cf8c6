// model::initialized::authenticated::active::ready::ReadyActiveModel: the open workspace of an
// unlocked device. It owns the workspace conductor, routes every event of the open workspace,
// and after each one repairs the domain invariants, flushes the conductor (so a local save and
// the upload follow) and asks for a render when the sync status changed.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/core/api/client/snapshot.hpp"
#include "app/core/domain/cache/cached_document.hpp"
#include "app/core/effects/storage/failure_kind.hpp"
#include "app/core/effects/storage/files/layout.hpp"
#include "app/core/forms/text/content.hpp"
#include "app/core/integration/service/integration.hpp"
#include "app/core/model/initialized/authenticated/active/ready/avatar/ready_avatars.hpp"
#include "app/core/model/initialized/authenticated/active/ready/ready_context.hpp"
#include "app/core/model/initialized/authenticated/active/ready/ready_event.hpp"
#include "app/core/model/initialized/authenticated/active/ready/workflow/ready_workflow.hpp"
#include "app/core/model/initialized/authenticated/active/ready/workflow/server_context.hpp"
#include "app/core/model/initialized/authenticated/failed/failed_activity.hpp"
#include "app/core/model/initialized/encrypted/encrypted_context.hpp"
#include "app/core/primitives/email.hpp"
#include "app/core/runtime/command.hpp"
#include "app/core/workspace_activity/activity/sidebar_contacts.hpp"
#include "app/core/workspace_activity/activity/workspace_activity.hpp"
#include "app/core/workspace_sync/conductor/workspace_conductor/workspace_conductor.hpp"
#include "lib/variant/variant.hpp"

namespace orvella::model::initialized::authenticated::active::ready {

class ConductorWorkspaceStore;

// How the ready model ends; the active model turns it into its own transition.
struct ReadyTransition {
    struct Failed {
        failed::FailureReason reason;
    };
    // A finished lock: the context is the locked one.
    struct Locked {
        encrypted::EncryptedContext encrypted;
    };
    struct AccountDeleted {};
    Variant<Failed, Locked, AccountDeleted> value;
};

// What an account workflow may need of the account: taken from an active client snapshot.
struct ActiveAccountFacts {
    primitives::email::EmailAddress email;
    api::ring::RingGeneration ring_generation;
};

// None unless the snapshot is active.
std::optional<ActiveAccountFacts> active_account_facts(const api::client::ClientSnapshot& snapshot);

class ReadyActiveModel {
  public:
    using Command = runtime::Command<ReadyActiveModelEvent>;
    // The model stays when no transition comes back.
    struct Updated {
        Command command;
        std::optional<ReadyTransition> transition;
    };

    // The workspace activity starts from the conductor's document: onboarding, or the active
    // workspace (with the default tasks screen when the behaviour is automatic).
    ReadyActiveModel(workspace_sync::conductor::WorkspaceConductor conductor,
                     effects::storage::files::layout::LocalClientScope scope,
                     const system::SystemContext& system);

    // Routes the event, then repairs the invariants, flushes, finishes synced re-keys and renders
    // when the repair or the sync status changed what the views show.
    Updated update_ready(ReadyActiveModelEvent event, const ReadyContext& context);
    // A fresh client snapshot: the ring file and the server's workspace head reach the conductor,
    // then the flush.
    Command reconcile_with(const ReadyContext& context);
    // The conductor's flush with the unlocked identity; nothing while the context is locked.
    Command flush(const ReadyContext& context);
    // The disk refused a write outside the conductor (the session's record): the footer names
    // it, and the conductor tries the disk until it takes writes.
    Command note_refused_write(effects::storage::StorageFailureKind kind,
                               const ReadyContext& context);
    // The server answered a request outside the sync tasks (the client record, an admission): the
    // sync waits its refusals asked for end, and the flush sends what waited.
    Command note_server_answer(const ReadyContext& context);
    // The open workspace closes: the integration service's timers are cleared.
    Command end();

    // True when the conductor waits for fresher ring recipients from the server, or the open
    // account workflow waits for a fresh client snapshot.
    bool is_waiting_for_client_refresh() const;
    // A replacement encrypted context an account workflow left, taken once.
    std::optional<encrypted::EncryptedContext> take_encrypted_context_update() {
        return std::exchange(encrypted_context_update_, std::nullopt);
    }

    // Where a referenced asset's content can be drawn from, for the avatars the views show.
    workspace_sync::conductor::assets::RenderSource resolve_renderable_asset_source(
        const documents::assets::WorkspaceAssetReference& reference) const;
    std::shared_ptr<const domain::profile::GroupProfile> group_profile(
        documents::people::group::ContactGroup group, temporal::date::Date today) const;
    std::shared_ptr<const domain::profile::TasksProfile> tasks_profile(
        temporal::date::Date today) const;
    std::shared_ptr<const domain::profile::WorkspaceProfile> workspace_profile(
        temporal::date::Date today) const;
    // None for a contact the document does not hold.
    std::shared_ptr<const domain::profile::IndividualProfile> individual_profile(
        const documents::people::individual::IndividualId& individual,
        temporal::date::Date today) const;

    const workspace_sync::conductor::WorkspaceConductor& conductor() const { return conductor_; }
    const workspace_activity::activity::WorkspaceActivity& activity() const { return activity_; }
    workspace_sync::conductor::WorkspaceConductor& conductor() { return conductor_; }
    const effects::storage::files::layout::LocalClientScope& local_client_scope() const {
        return local_client_scope_;
    }
    // The open account workflow, if any.
    const workflow::ReadyWorkflow* workflow() const { return workflow_ ? &*workflow_ : nullptr; }
    const workspace_activity::activity::SidebarContactsFilter& contacts_filter() const {
        return contacts_filter_;
    }
    // The sidebar's search field as shown, spaces and all.
    const forms::forms::text::content::TextContent& contacts_search() const {
        return contacts_search_;
    }
    // The avatar change waiting for its prepared material, and the one being stored.
    const avatar::ReadyAvatars& avatars() const { return avatars_; }
    // The integration service's desk, whose answers the view publishes.
    const integration::integration::Integration& integration() const { return integration_; }

  private:
    // A fresh activity over the conductor's document.
    static workspace_activity::activity::WorkspaceActivity activity_from(
        const workspace_sync::conductor::WorkspaceConductor& conductor,
        const system::SystemContext& system, bool automatic);
    // Routes the event to its owner; `update_ready` wraps it with the checks and the follow-up.
    Updated handle(ReadyActiveModelEvent event, const ReadyContext& context);
    Command handle_activity(workspace_activity::activity::WorkspaceActivityEvent event,
                            const ReadyContext& context);
    Command handle_sidebar(workspace_activity::activity::SidebarContactsEvent event);
    // After a conductor event: forgets what a save stored; when a refused save took edits back,
    // reopens the forms they came from, keeps the journal texts on screen and tells over the screen
    // in front that a formless change was not saved; once the disk takes writes again, makes the
    // kept journal and formless changes again. While it refuses, the retries probe it with the
    // document as it stands, so a kept change is never shown made and taken back again.
    Command follow_save_outcome(std::uint64_t take_backs_before, const ReadyContext& context);
    // A query, command, acknowledgement or confirmation of the integration API, or the service's
    // own timer or time.
    Command handle_integration(integration::integration::IntegrationEvent event,
                               const ReadyContext& context);
    // Files the integration answers whose changes a local save has stored.
    Command file_stored_answers();
    // Hands a set edit's outcome to the integration answer waiting on it, if any.
    Command settle_avatar_answer(const avatar::AvatarSettled& settled);
    // The prepared material or a storage answer of the avatar being changed.
    Command handle_avatar(avatar::AvatarEvent event, const ReadyContext& context);
    // A picture set or removed on a screen: kept with the changes no save has stored yet, so a
    // refused save or file takes it back to be made again rather than losing it.
    Command edit_picture(workspace_activity::avatar::AvatarEvent edit,
                         ConductorWorkspaceStore& store);
    // A picture set on a screen or an onboarding step came to its end: named in the document,
    // or its files refused.
    void settle_screen_picture(const avatar::AvatarSettled& settled, bool named);
    // Once the disk takes writes, the pictures it refused during onboarding are set again.
    Command retry_onboarding_pictures(const ReadyContext& context);
    void reset_contacts_filter();
    // The document left onboarding or returned to it: the activity follows. Otherwise the
    // activity reconciles its screens with the changed document. True when it changed.
    bool reconcile_activity_stage_with_document(const system::SystemContext& system);
    static workflow::WorkflowServerContext server_context(const ReadyContext& context);
    // Starts, dismisses or drives the one account workflow.
    Updated update_workflow_with_lock_context(workflow::ReadyWorkflowEvent event,
                                              const ReadyContext& context,
                                              std::optional<ActiveAccountFacts> facts);
    Updated route_workflow_event(workflow::ReadyWorkflowEvent event, const ReadyContext& context);
    // Keeps the open workflow in step with a fresh snapshot, or opens the admission of its
    // pending clients.
    Command reconcile_workflow(const api::client::ClientSnapshot::Active& snapshot,
                               const ReadyContext& context);
    // Closes an admission or rotation whose re-key the conductor reports as synced.
    Command finish_rekey_workflows(const ReadyContext& context);
    // After every event that leaves the model in place: the repair (a render when it changed
    // anything), the flush, the re-keys that finished, the integration answers whose changes are
    // now stored, and a render when the sync status moved.
    Command follow_up(const ReadyContext& context,
                      workspace_sync::conductor::WorkspaceConductorSyncStatus before);

    std::optional<workflow::ReadyWorkflow> workflow_;
    workspace_sync::conductor::WorkspaceConductor conductor_;
    workspace_activity::activity::WorkspaceActivity activity_;
    // The review step as the person finished onboarding from it, until a save stores the finish
    // (at the edit generation beside it): a refused save that takes the finish back shows it again.
    std::optional<std::pair<workspace_activity::onboard::review::ReviewScreen, std::uint64_t>>
        finished_review_;
    effects::storage::files::layout::LocalClientScope local_client_scope_;
    std::optional<encrypted::EncryptedContext> encrypted_context_update_;
    workspace_activity::activity::SidebarContactsFilter contacts_filter_;
    forms::forms::text::content::TextContent contacts_search_;
    avatar::ReadyAvatars avatars_;
    // The picture set on a screen or a step whose files are being stored, under its edit's trace.
    std::optional<
        std::pair<effects::document::DocumentTrace, workspace_activity::avatar::AvatarEvent>>
        screen_picture_;
    integration::integration::Integration integration_;
};

// The request of each of the account's devices that waits for admission, device by device in the
// snapshot's order: a device's newest pending client (the last listed of those asked at one
// instant).
std::vector<workflow::admit::PendingClient> pending_clients(
    const api::client::ClientSnapshot::Active& snapshot);

// "conductor=…, activity=…".
std::string to_string(const ReadyActiveModel& model);
// "integration (…)", "reset", "conductor (…)", "activity (…)", "workflow (…)" or "avatar (…)".
std::string to_string(const ReadyActiveModelEvent& event);

}  // namespace orvella::model::initialized::authenticated::active::ready
