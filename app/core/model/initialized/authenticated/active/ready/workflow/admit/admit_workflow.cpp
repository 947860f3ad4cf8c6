/*
 * Drives the review of pending clients as a state machine: update takes the workflow and one event
 * by value, routes the event to a handler, and gives back either the changed workflow or its
 * completion, along with a command. Approving or rejecting starts a server request whose reply
 * returns as another event. An approval leaves its stage only after both the reply and a client
 * snapshot that counts are in, whichever comes first, while a rejection needs its reply alone. A
 * successful approval then passes through the re-key wait and an acknowledgement before the next
 * client is reviewed or the workflow completes.
 */
#include "app/core/model/initialized/authenticated/active/ready/workflow/admit/admit_workflow.hpp"

#include <fmt/core.h>

#include <algorithm>
#include <type_traits>
#include <utility>

#include "app/core/effects/http/client_requests.hpp"
#include "app/core/state_machine/route.hpp"
#include "lib/log/log.hpp"
#include "lib/variant/overloaded.hpp"

namespace orvella::model::initialized::authenticated::active::ready::workflow::admit {

namespace {

constexpr auto admit_log_target =
    "model::initialized::authenticated::active::ready::workflow::admit";

using Event = AdmitClientsWorkflowEvent;
using Outcome = AdmitClientsWorkflow::Outcome;
using effects::http::types::CloudError;

// Keeps the workflow open; handlers that only change state rely on the default command, which has
// nothing left to do.
Outcome stay(AdmitClientsWorkflow workflow, AdmitCommand command = AdmitCommand::done()) {
    return Outcome::Continuing{std::move(workflow), std::move(command)};
}

// The workflow is not passed on, so a stored failure or acting client ends with it.
Outcome complete(AdmitCommand command = AdmitCommand::done()) {
    return Outcome::Completing{AdmitCompletion{}, std::move(command)};
}

// Answers an event that does not fit the current stage. Callers test the stage before they change
// anything, so the workflow goes back as it came and the text travels only in the command.
Outcome refuse(AdmitClientsWorkflow workflow, const char* text) {
    return stay(std::move(workflow), state_machine::route::invalid<Event>(text));
}

// Approve and reject share their checks: the text must name the first pending client.
// Returns that client's identifier, or the outcome that ends the step.
Variant<api::id::ClientPublicId, Outcome> check_target(AdmitClientsWorkflow& workflow,
                                                       const std::string& text) {
    // Cleared before any check, so even an unreadable or mismatched id removes the message of the
    // previous failure.
    workflow.failure.reset();
    auto parsed = api::id::ClientPublicId::from_str(text);
    if (!parsed) {
        ORVELLA_LOG_WARN(admit_log_target, fmt::format("invalid client id: {}", text));
        return stay(std::move(workflow));
    }
    // This test must precede front(), which is undefined on an empty vector. With nothing left to
    // review, any well-formed id completes the workflow instead of counting as a mismatch.
    if (workflow.pending.empty()) {
        return complete();
    }
    // A snapshot can change the front of the list between display and click. With A and B pending,
    // an approval naming B is logged and dropped, so the action never falls on a client other than
    // the one named.
    if (*parsed != workflow.pending.front().id) {
        ORVELLA_LOG_WARN(admit_log_target,
                         fmt::format("client {} is not the current pending request",
                                     api::id::to_string(*parsed)));
        return stay(std::move(workflow));
    }
    return *parsed;
}

// Approve and reject differ only in the request they start and the stage that waits for it.
template <class StartStage>
Outcome act_on_first(AdmitClientsWorkflow workflow, const std::string& text,
                     StartStage start_stage) {
    // When this holds an Outcome, the workflow has already been moved into it, so it must be
    // returned at once and the local workflow not used again.
    auto target = check_target(workflow, text);
    if (auto* ended = orvella::get_if<Outcome>(&target)) {
        return std::move(*ended);
    }
    // Copied rather than moved: the client stays in the pending list until a snapshot or a
    // successful rejection removes it, and the copy outlives a snapshot that replaces the list
    // while the request runs.
    workflow.acting_client = workflow.pending.front();
    auto [stage, command] = start_stage(orvella::get<api::id::ClientPublicId>(target));
    workflow.stage = {std::move(stage)};
    return stay(std::move(workflow), std::move(command));
}

Outcome approve(AdmitClientsWorkflow workflow, const std::string& text,
                const WorkflowServerContext& context) {
    // The lambda may hold the context by reference because act_on_first calls it before returning
    // and does not keep it.
    return act_on_first(std::move(workflow), text, [&](api::id::ClientPublicId id) {
        auto [stage, command] = FulfillAdmitStage::start(id, context);
        return std::pair(AdmitStage::Fulfilling{std::move(stage)}, std::move(command));
    });
}

Outcome reject(AdmitClientsWorkflow workflow, const std::string& text,
               const WorkflowServerContext& context) {
    // Same path as approve, but the request revokes the client and the stage needs no snapshot to
    // finish.
    return act_on_first(std::move(workflow), text, [&](api::id::ClientPublicId id) {
        auto [stage, command] = RejectAdmitStage::start(id, context);
        return std::pair(AdmitStage::Rejecting{stage}, std::move(command));
    });
}

// Moves on after a finished admission. If A was admitted and the snapshot left only B, the stage
// returns to review and B becomes the current client; with an empty list the workflow completes.
Outcome acknowledge(AdmitClientsWorkflow workflow) {
    if (!orvella::holds_alternative<AdmitStage::Complete>(workflow.stage.value)) {
        return refuse(std::move(workflow), "acknowledge event received outside complete stage");
    }
    // The admitted client was kept through the re-key and complete stages; clearing it lets
    // current_client fall back to the front of the list.
    workflow.acting_client.reset();
    if (workflow.pending.empty()) {
        return complete();
    }
    workflow.stage = {AdmitStage::Review{}};
    return stay(std::move(workflow));
}

Outcome refreshed(AdmitClientsWorkflow workflow, std::vector<PendingClient> clients) {
    // The list is replaced in whatever stage the workflow is, so the other handlers must not
    // assume that the acting client is still in it or still first.
    workflow.pending = std::move(clients);
    if (auto* fulfilling = orvella::get_if<AdmitStage::Fulfilling>(&workflow.stage.value)) {
        // This leaves a moved-from stage in the workflow until apply_fulfill_outcome assigns a new
        // one, which it does for each kind of outcome.
        auto stage = std::move(fulfilling->stage);
        // A snapshot fetched before the server took the approval still lists the client as
        // pending and carries the old ring: counting it would finish the re-key wait on a ring
        // the new device cannot read. A failed approval leaves the client pending anyway.
        const bool still_pending = std::any_of(
            workflow.pending.begin(), workflow.pending.end(),
            [&stage](const PendingClient& client) { return client.id == stage.client_id; });
        // The flag is only ever set, not cleared. With A waiting for its reply, a snapshot of A
        // and B leaves it false, and a later one holding just B sets it.
        if (!still_pending ||
            orvella::holds_alternative<FulfillResponse::Failed>(stage.response.value)) {
            stage.refreshed = true;
        }
        return AdmitClientsWorkflow::apply_fulfill_outcome(
            std::move(workflow), FulfillAdmitStage::try_advance(std::move(stage)));
    }
    // An empty list ends the workflow only during review. While a rejection, a re-key or an
    // acknowledgement is outstanding, the stage is kept so that the event it waits for still finds
    // it.
    if (orvella::holds_alternative<AdmitStage::Review>(workflow.stage.value) &&
        workflow.pending.empty()) {
        ORVELLA_LOG_INFO(admit_log_target, "no more pending clients, completing admit workflow");
        return complete();
    }
    return stay(std::move(workflow));
}

// The reply can come after the snapshot, so the stage is tried again here: if the snapshot already
// counted, this reply settles the approval at once, otherwise the stage goes back to waiting.
Outcome fulfilled(AdmitClientsWorkflow workflow,
                  effects::http::types::AdmitClientCloudResponse result) {
    auto* fulfilling = orvella::get_if<AdmitStage::Fulfilling>(&workflow.stage.value);
    if (fulfilling == nullptr) {
        return refuse(std::move(workflow), "fulfilled event received outside fulfill stage");
    }
    auto stage =
        FulfillAdmitStage::handle_fulfilled(std::move(fulfilling->stage), std::move(result));
    return AdmitClientsWorkflow::apply_fulfill_outcome(
        std::move(workflow), FulfillAdmitStage::try_advance(std::move(stage)));
}

Outcome rejected(AdmitClientsWorkflow workflow,
                 const effects::http::types::EmptyCloudResponse& result) {
    const auto* rejecting = orvella::get_if<AdmitStage::Rejecting>(&workflow.stage.value);
    if (rejecting == nullptr) {
        return refuse(std::move(workflow), "rejected event received outside reject stage");
    }
    // The result is held by value because the stage that rejecting points into is overwritten
    // below.
    auto handled = RejectAdmitStage::handle_rejected(rejecting->stage, result);
    workflow.acting_client.reset();
    // On failure the pending list is left alone, so the client can be reviewed again with the
    // failure shown beside it.
    if (!handled) {
        workflow.failure = std::move(handled).error();
        workflow.stage = {AdmitStage::Review{}};
        return stay(std::move(workflow));
    }
    // Erased by id, not by position: a snapshot taken meanwhile may have reordered the list or
    // already dropped the client, in which case nothing is erased.
    std::erase_if(workflow.pending,
                  [&](const PendingClient& client) { return client.id == *handled; });
    if (workflow.pending.empty()) {
        return complete();
    }
    workflow.stage = {AdmitStage::Review{}};
    return stay(std::move(workflow));
}

// Accepted only in the re-key stage. The acting client is kept, so the complete stage can still
// name who was admitted.
Outcome rekeyed(AdmitClientsWorkflow workflow) {
    if (!orvella::holds_alternative<AdmitStage::Rekeying>(workflow.stage.value)) {
        return refuse(std::move(workflow), "rekeyed event received outside rekey stage");
    }
    workflow.stage = {AdmitStage::Complete{}};
    return stay(std::move(workflow));
}

}  // namespace

std::string to_string(const AdmitFailureReason& reason) {
    if (const auto* admit =
            orvella::get_if<AdmitFailureReason::AdmitRequestFailed>(&reason.value)) {
        return "admit request failed: " + admit->message;
    }
    // With two alternatives, whatever is not a failed admission must be a failed rejection; a
    // third alternative would need its own branch before this one.
    return "reject request failed: " +
           orvella::get<AdmitFailureReason::RejectRequestFailed>(reason.value).message;
}

std::pair<FulfillAdmitStage, AdmitCommand> FulfillAdmitStage::start(
    api::id::ClientPublicId client_id, const WorkflowServerContext& context) {
    // The callback wraps the reply in a Fulfilled event, which update routes back to
    // handle_fulfilled.
    auto command = effects::http::command::client::admit_client<Event>(
        context.environment, context.api_base_url, context.authentication, {client_id},
        [](effects::http::types::AdmitClientCloudResponse result) {
            return Event{Event::Fulfilled{std::move(result)}};
        });
    // Waiting and a false flag are the two conditions that keep try_advance pending.
    return {FulfillAdmitStage{client_id, {FulfillResponse::Waiting{}}, false}, std::move(command)};
}

FulfillAdmitStage FulfillAdmitStage::handle_fulfilled(
    FulfillAdmitStage stage, effects::http::types::AdmitClientCloudResponse result) {
    // The failure is only stored in the stage here. It reaches the workflow's failure field once a
    // snapshot has come in as well, so the next review starts from a fresh list.
    if (!result) {
        const auto error = effects::http::types::to_string(result.error());
        ORVELLA_LOG_WARN(admit_log_target, fmt::format("admit failed: {}", error));
        stage.response = {FulfillResponse::Failed{{AdmitFailureReason::AdmitRequestFailed{error}}}};
        return stage;
    }
    ORVELLA_LOG_INFO(admit_log_target,
                     fmt::format("client {} admitted", api::id::to_string(result->client_id)));
    stage.response = {FulfillResponse::Admitted{}};
    return stage;
}

// Gives Pending while either half is missing. With both in, a stored failure becomes Failed and
// anything else Admitted. The stage is consumed, so on Pending the caller has to put the returned
// one back.
FulfillOutcome FulfillAdmitStage::try_advance(FulfillAdmitStage stage) {
    if (!stage.refreshed ||
        orvella::holds_alternative<FulfillResponse::Waiting>(stage.response.value)) {
        return {FulfillOutcome::Pending{std::move(stage)}};
    }
    if (auto* failed = orvella::get_if<FulfillResponse::Failed>(&stage.response.value)) {
        return {FulfillOutcome::Failed{stage.client_id, std::move(failed->reason)}};
    }
    return {FulfillOutcome::Admitted{}};
}

// Only the id is kept, because the reply to a revocation names no client and handle_rejected has
// to supply it from the stage.
std::pair<RejectAdmitStage, AdmitCommand> RejectAdmitStage::start(
    api::id::ClientPublicId client_id, const WorkflowServerContext& context) {
    auto command = effects::http::command::client::revoke_client<Event>(
        context.environment, context.api_base_url, context.authentication, {client_id},
        [](effects::http::types::EmptyCloudResponse result) {
            return Event{Event::Rejected{std::move(result)}};
        });
    return {RejectAdmitStage{client_id}, std::move(command)};
}

Result<api::id::ClientPublicId, AdmitFailureReason> RejectAdmitStage::handle_rejected(
    const RejectAdmitStage& stage, const effects::http::types::EmptyCloudResponse& result) {
    if (!result) {
        return Unexpected{AdmitFailureReason{AdmitFailureReason::RejectRequestFailed{
            effects::http::types::to_string(result.error())}}};
    }
    return stage.client_id;
}

// An empty list is accepted: the review then has no current client, and the next empty snapshot or
// well-formed approval completes the workflow.
AdmitClientsWorkflow AdmitClientsWorkflow::open(std::vector<PendingClient> clients) {
    return {std::nullopt, std::move(clients), std::nullopt, {AdmitStage::Review{}}};
}

Outcome AdmitClientsWorkflow::apply_fulfill_outcome(AdmitClientsWorkflow workflow,
                                                    FulfillOutcome outcome) {
    orvella::visit(
        Overloaded{
            [&](const FulfillOutcome::Admitted&) {
                ORVELLA_LOG_INFO(admit_log_target, "client admitted; waiting for workspace rekey");
                // The acting client is left set, since the snapshot has already removed it from
                // the pending list.
                workflow.stage = {AdmitStage::Rekeying{}};
            },
            [&](FulfillOutcome::Failed& failed) {
                // Logged first, because the next statement moves the reason out.
                ORVELLA_LOG_WARN(admit_log_target, fmt::format("admit failed for client {}: {}",
                                                               api::id::to_string(failed.client_id),
                                                               to_string(failed.reason)));
                workflow.failure = std::move(failed.reason);
                workflow.acting_client.reset();
                workflow.stage = {AdmitStage::Review{}};
            },
            [&](FulfillOutcome::Pending& pending) {
                workflow.stage = {AdmitStage::Fulfilling{std::move(pending.stage)}};
            },
        },
        outcome.value);
    return stay(std::move(workflow));
}

// The event is taken by value and visited through mutable references so that handlers can move
// payloads out. Each branch moves the workflow, which is fine because exactly one of them runs.
Outcome AdmitClientsWorkflow::update(AdmitClientsWorkflow workflow, AdmitClientsWorkflowEvent event,
                                     const WorkflowServerContext& context) {
    return orvella::visit(
        Overloaded{
            [&](Event::Approve& payload) -> Outcome {
                return approve(std::move(workflow), payload.client_id, context);
            },
            [&](Event::Reject& payload) -> Outcome {
                return reject(std::move(workflow), payload.client_id, context);
            },
            [&](Event::Acknowledge&) -> Outcome { return acknowledge(std::move(workflow)); },
            [&](Event::Refreshed& payload) -> Outcome {
                return refreshed(std::move(workflow), std::move(payload.clients));
            },
            [&](Event::Fulfilled& payload) -> Outcome {
                return fulfilled(std::move(workflow), std::move(payload.response));
            },
            [&](Event::Rejected& payload) -> Outcome {
                return rejected(std::move(workflow), payload.response);
            },
            [&](Event::Rekeyed&) -> Outcome { return rekeyed(std::move(workflow)); },
        },
        event.value);
}

// The pointer leads into this workflow and is good only until the workflow is moved or its list or
// acting client changes.
const AdmitClient* AdmitClientsWorkflow::current_client() const {
    if (acting_client) {
        return &*acting_client;
    }
    return pending.empty() ? nullptr : &pending.front();
}

// Stays true after a snapshot that still lists the client, because such a snapshot does not set
// the flag.
bool AdmitClientsWorkflow::is_waiting_for_refresh() const {
    const auto* fulfilling = orvella::get_if<AdmitStage::Fulfilling>(&stage.value);
    return fulfilling != nullptr && !fulfilling->stage.refreshed;
}

// Approve and reject print the id exactly as received, before it is parsed, so a malformed one
// shows up here too.
std::string to_string(const AdmitClientsWorkflowEvent& event) {
    return orvella::visit(Overloaded{
                              [](const Event::Approve& payload) -> std::string {
                                  return "approve client " + payload.client_id;
                              },
                              [](const Event::Reject& payload) -> std::string {
                                  return "reject client " + payload.client_id;
                              },
                              [](const Event::Acknowledge&) -> std::string {
                                  return "acknowledge completed admission";
                              },
                              [](const Event::Refreshed& payload) -> std::string {
                                  return fmt::format("refreshed: {} pending clients",
                                                     payload.clients.size());
                              },
                              [](const Event::Fulfilled&) -> std::string { return "fulfilled"; },
                              [](const Event::Rejected&) -> std::string { return "rejected"; },
                              [](const Event::Rekeyed&) -> std::string { return "rekeyed"; },
                          },
                          event.value);
}

}  // namespace orvella::model::initialized::authenticated::active::ready::workflow::admit
