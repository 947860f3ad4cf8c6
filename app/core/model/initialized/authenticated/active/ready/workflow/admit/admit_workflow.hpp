// Admitting the clients that other devices registered on the account: one pending client at a
// time is approved or rejected on the server; an approval then waits for a fresh client snapshot
// and for the workspace re-key that follows before it is reported complete.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/core/api/id.hpp"
#include "app/core/model/initialized/authenticated/active/ready/workflow/server_context.hpp"
#include "app/core/model/initialized/authenticated/active/ready/workflow/workflow_events.hpp"
#include "app/core/runtime/command.hpp"
#include "app/core/state_machine/outcome/dual.hpp"
#include "lib/result/result.hpp"
#include "lib/variant/variant.hpp"

namespace orvella::model::initialized::authenticated::active::ready::workflow::admit {

using AdmitClient = PendingClient;
using AdmitCommand = runtime::Command<AdmitClientsWorkflowEvent>;

struct AdmitFailureReason {
    struct AdmitRequestFailed {
        std::string message;
        friend bool operator==(const AdmitRequestFailed&, const AdmitRequestFailed&) = default;
    };
    struct RejectRequestFailed {
        std::string message;
        friend bool operator==(const RejectRequestFailed&, const RejectRequestFailed&) = default;
    };
    Variant<AdmitRequestFailed, RejectRequestFailed> value;
    friend bool operator==(const AdmitFailureReason&, const AdmitFailureReason&) = default;
};

// "admit request failed: <error>" or "reject request failed: <error>".
std::string to_string(const AdmitFailureReason& reason);

struct FulfillResponse {
    struct Waiting {};
    struct Admitted {};
    struct Failed {
        AdmitFailureReason reason;
    };
    Variant<Waiting, Admitted, Failed> value;
};

struct FulfillOutcome;

struct FulfillAdmitStage {
    api::id::ClientPublicId client_id;
    FulfillResponse response;
    // A client snapshot that shows the approval arrived: the client is no longer pending in it,
    // or the approval failed.
    bool refreshed = false;

    // Sends the approval; the stage waits with no reply and no refresh.
    static std::pair<FulfillAdmitStage, AdmitCommand> start(api::id::ClientPublicId client_id,
                                                            const WorkflowServerContext& context);
    static FulfillAdmitStage handle_fulfilled(
        FulfillAdmitStage stage, effects::http::types::AdmitClientCloudResponse result);
    // Finished only once both the reply and a refresh are in.
    static FulfillOutcome try_advance(FulfillAdmitStage stage);
};

// Where an approval stands once its reply and the next client snapshot have both been seen.
struct FulfillOutcome {
    struct Admitted {};
    struct Failed {
        api::id::ClientPublicId client_id;
        AdmitFailureReason reason;
    };
    struct Pending {
        FulfillAdmitStage stage;
    };
    Variant<Admitted, Failed, Pending> value;
};

struct RejectAdmitStage {
    api::id::ClientPublicId client_id;

    static std::pair<RejectAdmitStage, AdmitCommand> start(api::id::ClientPublicId client_id,
                                                           const WorkflowServerContext& context);
    // The rejected client, or why the rejection failed.
    static Result<api::id::ClientPublicId, AdmitFailureReason> handle_rejected(
        const RejectAdmitStage& stage, const effects::http::types::EmptyCloudResponse& result);
};

struct AdmitStage {
    struct Review {};
    struct Fulfilling {
        FulfillAdmitStage stage;
    };
    struct Rejecting {
        RejectAdmitStage stage;
    };
    struct Rekeying {};
    struct Complete {};
    Variant<Review, Fulfilling, Rejecting, Rekeying, Complete> value;
};

// Carries nothing: completing always empties the ready model's slot.
struct AdmitCompletion {};

struct AdmitClientsWorkflow {
    using Outcome = state_machine::outcome::dual::Outcome<AdmitClientsWorkflow, AdmitCompletion,
                                                          AdmitClientsWorkflowEvent>;

    // The last failed admission or rejection, shown with the next review.
    std::optional<AdmitFailureReason> failure;
    // In the order of the latest client snapshot; the first is under review.
    std::vector<AdmitClient> pending;
    // The client whose approval or rejection is running or waiting.
    std::optional<AdmitClient> acting_client;
    AdmitStage stage;

    // Reviewing the first of the given clients.
    static AdmitClientsWorkflow open(std::vector<PendingClient> clients);
    static Outcome update(AdmitClientsWorkflow workflow, AdmitClientsWorkflowEvent event,
                          const WorkflowServerContext& context);
    static Outcome apply_fulfill_outcome(AdmitClientsWorkflow workflow, FulfillOutcome outcome);

    // The acting client, else the first pending one; none when both are missing (an admission
    // that failed after a refresh emptied the list).
    const AdmitClient* current_client() const;
    // Approval sent, no client snapshot seen since.
    bool is_waiting_for_refresh() const;
};

// "approve client <id>", "refreshed: 2 pending clients", ...: what the logs show.
std::string to_string(const AdmitClientsWorkflowEvent& event);

}  // namespace orvella::model::initialized::authenticated::active::ready::workflow::admit
