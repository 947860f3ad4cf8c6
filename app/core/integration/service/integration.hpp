// integration::integration::Integration: the request-and-answer desk of the open workspace. It
// never answers a request directly: it files the answer under the request's identifier, asks for
// a render, and drops the answer once acknowledged or 5 seconds after filing it. An answer that
// reports a command carried out is held until a local save has stored the change, so a crash
// never loses a change its caller was told about, and is refused with the reason when the save
// failed and the change was taken back; one that names a new picture waits first for
// the picture to be stored, and reports its refusal instead. A destructive command waits up to 600
// seconds for the confirmation or decline that names it. A request whose identifier the service
// still holds anywhere is dropped with a warning.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "app/core/effects/document/trace.hpp"
#include "app/core/effects/time/time_request.hpp"
#include "app/core/integration/command/progress.hpp"
#include "app/core/integration/integration_event.hpp"
#include "app/core/integration/query/read.hpp"
#include "app/core/integration/service/response.hpp"
#include "app/core/localization/locale.hpp"
#include "app/core/runtime/command.hpp"
#include "app/core/workspace_activity/store/workspace_store.hpp"

namespace orvella::integration::integration {

struct RetainedResponse {
    Response response;
    effects::time::TimerId timer;
};

// An answer waiting for the local save that stores its change: it is filed once the stored edit
// generation reaches `generation`.
struct HeldResponse {
    Response response;
    std::uint64_t generation = 0;
};

// An answer whose command named a new picture, waiting for the picture's outcome: the trace of
// its preparation once started.
struct AvatarWait {
    Response response;
    std::optional<effects::document::DocumentTrace> trace;
};

// A picture a finished command changed, and the request its answer is filed under.
struct AvatarChange {
    request::RequestId request;
    workspace_activity::avatar::AvatarEvent edit;
};

struct PendingConfirmation {
    command::Confirming confirming;
    snapshots::confirmation::ConfirmationIdValue confirmation;
    snapshots::confirmation::Consequences preview;
    effects::time::TimerId timer;
};

// What one update is lent: the store commands change the workspace through (and queries read),
// how the open workspace resolves a picture, whether the windows' onboarding holds edits the
// group commands would overwrite, the person's language, and the edit generation the open
// document has reached (read after a command ran; an answer waits until it is stored). Without
// the last, a store that outlives nothing, answers are filed at once.
struct ServiceContext {
    workspace_activity::WorkspaceStore& store;
    const snapshots::AvatarResolver& avatars;
    bool unsaved_onboarding_edits = false;
    localization::Locale locale = localization::Locale::English;
    std::function<std::uint64_t()> edit_generation = {};
};

class Integration {
  public:
    using Command = runtime::Command<IntegrationEvent>;

    Command update(IntegrationEvent event, const ServiceContext& context);

    // The answers filed, by request, in no meaningful order.
    const std::unordered_map<request::RequestId, RetainedResponse>& responses() const {
        return responses_;
    }
    // The destructive changes waiting for confirmation, by the request answered with them.
    const std::unordered_map<request::RequestId, PendingConfirmation>& pending_confirmations()
        const {
        return pending_;
    }
    // The answers waiting for a local save to store their change, by request.
    const std::unordered_map<request::RequestId, HeldResponse>& held() const { return held_; }
    // The commands waiting for the current instant, by request.
    const std::unordered_map<request::RequestId, command::Processing>& processing() const {
        return processing_;
    }
    // The answers waiting for their picture to be stored, by request.
    const std::unordered_map<request::RequestId, AvatarWait>& awaiting_avatar() const {
        return awaiting_avatar_;
    }
    // The pictures the finished commands changed, to be stored by the open workspace; taken once.
    std::vector<AvatarChange> take_avatar_changes() { return std::exchange(avatar_changes_, {}); }
    // The open workspace started storing the request's picture under `trace`; none when it could
    // not start, which the answer reports as a failure.
    Command avatar_started(const request::RequestId& id,
                           std::optional<effects::document::DocumentTrace> trace);
    // The picture under `trace` was stored and named at `edit_generation`, or replaced by a newer
    // one (no refusal): its answer then waits for that generation's save. A refusal is filed at
    // once as the command's failure, with the reason.
    Command avatar_settled(const effects::document::DocumentTrace& trace,
                           const std::optional<std::string>& refusal,
                           std::uint64_t edit_generation);
    // Local saves have stored every edit up to `generation`: the answers held for them are filed.
    Command stored(std::uint64_t generation);
    // A local save failed and the edits up to `generation` that it did not store were taken
    // back: the answers held for them are filed as refused, with the reason.
    Command not_stored(std::uint64_t generation, effects::storage::StorageFailureKind kind);
    // The service ends with the open workspace: every retained answer's timer is cleared, then
    // every pending confirmation's; commands waiting for the time or a picture, and held answers,
    // are dropped.
    Command end();

  private:
    bool contains(const request::RequestId& id) const;
    Command retain(const request::RequestId& id, Response response);
    // Files the answers held for edits up to `generation`: as they are, or each as `instead`.
    Command file_held(std::uint64_t generation, const std::optional<Response>& instead);
    // Files the answer of a command carried out once its change is stored.
    Command retain_when_stored(const request::RequestId& id, Response response,
                               const ServiceContext& context);
    Command acknowledge(const request::RequestId& id);
    Command timer_elapsed(const request::RequestId& id, const effects::time::TimeResponse& outcome);
    Command command(const request::RequestId& id, const commands::request::CommandRequest& request,
                    const ServiceContext& context);
    Command confirm(const request::RequestId& id, const IntegrationEvent::Confirm& confirm,
                    const ServiceContext& context);
    Command decline(const request::RequestId& id, const IntegrationEvent::Decline& decline);
    // The pending confirmation with that identifier and target, taken out of the table; none
    // when it failed, with the failure filed under `id` in `command`.
    std::optional<std::pair<request::RequestId, PendingConfirmation>> take_confirmation(
        const request::RequestId& id,
        const snapshots::confirmation::ConfirmationIdValue& confirmation,
        const snapshots::confirmation::ConfirmationTarget& target, Command& command);
    Command register_pending_confirmation(const request::RequestId& id,
                                          command::Confirming confirming,
                                          snapshots::confirmation::ConfirmationReason reason,
                                          snapshots::confirmation::Consequences consequences);
    Command complete(const request::RequestId& id, const command::CommandCompletion& completion,
                     const ServiceContext& context);

    Command time_fetched(const request::RequestId& id, temporal::time::Instant now,
                         const ServiceContext& context);

    std::unordered_map<request::RequestId, RetainedResponse> responses_;
    std::unordered_map<request::RequestId, HeldResponse> held_;
    std::unordered_map<request::RequestId, command::Processing> processing_;
    std::unordered_map<request::RequestId, PendingConfirmation> pending_;
    std::unordered_map<request::RequestId, AvatarWait> awaiting_avatar_;
    std::vector<AvatarChange> avatar_changes_;
};

}  // namespace orvella::integration::integration
