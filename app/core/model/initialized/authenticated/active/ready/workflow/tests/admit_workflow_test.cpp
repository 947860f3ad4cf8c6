// Admitting pending clients: approval waits for both the server's reply and a fresh client
// snapshot, then for the re-key; rejections, refusals and the end of the list.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/core/model/initialized/authenticated/active/ready/workflow/ready_workflow.hpp"
#include "app/core/model/initialized/authenticated/active/ready/workflow/tests/drive.hpp"
#include "app/core/model/initialized/authenticated/active/ready/workflow/tests/fixtures.hpp"
#include "lib/log/record_capture.hpp"

namespace orvella::model::initialized::authenticated::active::ready::workflow::admit {
namespace {

using log::Level;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using workflow::testing::reply;
using Event = AdmitClientsWorkflowEvent;
using Drive = workflow::testing::Drive<AdmitClientsWorkflow, AdmitCompletion, Event>;

// Runs AdmitClientsWorkflow through a Drive, which keeps the current workflow, the requests of its
// steps and the completion, so a test sends an event, reads the requests as texts and feeds a
// reply back in. An approval passes from Review through Fulfilling and Rekeying to Complete, while
// a rejection leads back to Review or ends the workflow. The re-key and slot tests work on a
// ReadyWorkflowSlot instead: apply_admit_workflow_outcome stores a continuing workflow there or
// clears it at the end, and finish_admit_rekey_if_synced moves a waiting admission on. Stages,
// shown client and logged lines are checked along the way.
const std::string tablet_id = "00000000-0000-4000-8000-000000000001";
const std::string phone_id = "00000000-0000-4000-8000-000000000002";

// Clients made here share one device id and shell type, so a test tells them apart by client id
// and name. The id text has to parse, because the result is unwrapped with value().
PendingClient client(const std::string& id, std::string name) {
    return {std::move(name),
            api::id::ClientPublicId::from_str(id).value(),
            api::id::DevicePublicId::from_str("00000000-0000-4000-9000-000000000001").value(),
            api::client::details::ShellType::Web,
            {}};
}

// The order matters: the workflow acts on the first pending client, so the tests approve the
// tablet and expect the phone to come next. The list also has to stand below the two ids, since
// statics of one source file are set up in the order they are written.
const std::vector<PendingClient> both{client(tablet_id, "Tablet"), client(phone_id, "Phone")};

// Opening the workflow issues no request, so the drive starts from a finished command. The lambda
// adds the test server's context that update needs at each step; an empty list may be passed to
// test the end of the workflow.
Drive reviewing(std::vector<PendingClient> clients = both) {
    return Drive(AdmitClientsWorkflow::open(std::move(clients)), AdmitCommand::done(),
                 [](AdmitClientsWorkflow workflow, Event event) {
                     return AdmitClientsWorkflow::update(std::move(workflow), std::move(event),
                                                         workflow::testing::server());
                 });
}

bool in_stage_review(const Drive& drive) {
    return orvella::holds_alternative<AdmitStage::Review>(drive.workflow->stage.value);
}

// The quote before each raw string's closing parenthesis belongs to the JSON, so the text reads
// {"clientId":"00000000-0000-4000-8000-000000000001"}.
const std::string admitted_body = R"({"clientId":")" + tablet_id + R"("})";

TEST(AdmitApproval, WaitsForTheReplyAndARefreshInEitherOrder) {
    for (const bool reply_first : {true, false}) {
        SCOPED_TRACE(reply_first ? "reply first" : "refresh first");
        auto drive = reviewing();
        drive.send({Event::Approve{tablet_id}});
        // The POST stands alone because the render is added later, by
        // apply_admit_workflow_outcome, which this drive does not go through.
        EXPECT_THAT(drive.requests(), ElementsAre("POST v2/client/admit"));
        EXPECT_EQ(drive.body(), R"({"clientId":")" + tablet_id + R"("})");
        // Keeps hold of the step that sent the approval. When the refresh comes first it becomes
        // the newest step, and the reply must still go to request 0 of this earlier one.
        const auto approval = drive.last_step();
        EXPECT_TRUE(drive.workflow->is_waiting_for_refresh());
        const log::testing::RecordCapture capture;
        if (reply_first) {
            drive.answer(0, reply(200, admitted_body), approval);
            EXPECT_TRUE(
                orvella::holds_alternative<AdmitStage::Fulfilling>(drive.workflow->stage.value));
            // The reply alone does not move the stage on: the workflow still asks for a snapshot.
            EXPECT_TRUE(drive.workflow->is_waiting_for_refresh());
            // This list leaves the tablet out, which is what makes it count as the refresh for the
            // approval.
            drive.send({Event::Refreshed{{client(phone_id, "Phone")}}});
        } else {
            drive.send({Event::Refreshed{{client(phone_id, "Phone")}}});
            // The snapshot has been accepted, so no further one is asked for, but the stage holds
            // at Fulfilling until the server's reply confirms the admission.
            EXPECT_FALSE(drive.workflow->is_waiting_for_refresh());
            EXPECT_TRUE(
                orvella::holds_alternative<AdmitStage::Fulfilling>(drive.workflow->stage.value));
            drive.answer(0, reply(200, admitted_body), approval);
        }
        EXPECT_TRUE(orvella::holds_alternative<AdmitStage::Rekeying>(drive.workflow->stage.value));
        // Both orders must log the same two lines in the same sequence.
        EXPECT_THAT(capture.messages(Level::info),
                    ElementsAre("client " + tablet_id + " admitted",
                                "client admitted; waiting for workspace rekey"));
        // The refreshed list holds just the phone, yet the tablet is still the current client: the
        // client being acted on takes precedence over the first pending one.
        EXPECT_EQ(drive.workflow->current_client()->device_name, "Tablet");
        EXPECT_THAT(drive.requests(), IsEmpty());
    }
}

// A snapshot fetched before the server took the approval still lists the client as pending (and
// the old ring): it does not end the wait, before the reply or after it; the next one does.
TEST(AdmitApproval, ASnapshotThatStillListsTheClientIsNotTheRefresh) {
    for (const bool reply_first : {true, false}) {
        SCOPED_TRACE(reply_first ? "reply first" : "stale snapshot first");
        auto drive = reviewing();
        drive.send({Event::Approve{tablet_id}});
        const auto approval = drive.last_step();
        if (reply_first) {
            drive.answer(0, reply(200, admitted_body), approval);
        }
        // The list still contains the tablet, so whether it arrives before or after the reply it
        // must be treated as out of date.
        drive.send({Event::Refreshed{both}});
        if (!reply_first) {
            drive.answer(0, reply(200, admitted_body), approval);
        }
        // By now a successful reply and a snapshot have both arrived in either order, and the
        // stage still may not leave Fulfilling.
        EXPECT_TRUE(
            orvella::holds_alternative<AdmitStage::Fulfilling>(drive.workflow->stage.value));
        EXPECT_TRUE(drive.workflow->is_waiting_for_refresh()) << "the session polls again";
        drive.send({Event::Refreshed{{client(phone_id, "Phone")}}});
        EXPECT_TRUE(orvella::holds_alternative<AdmitStage::Rekeying>(drive.workflow->stage.value));
    }
}

TEST(AdmitApproval, AFailedReplyReturnsToReviewAfterTheRefresh) {
    auto drive = reviewing();
    drive.send({Event::Approve{tablet_id}});
    const log::testing::RecordCapture capture;
    drive.answer(reply(404));
    // The same full list that is too old after a successful reply does end the wait here: the
    // admission failed, so the tablet is expected to be pending still.
    drive.send({Event::Refreshed{both}});
    ASSERT_TRUE(in_stage_review(drive));
    ASSERT_TRUE(drive.workflow->failure.has_value());
    EXPECT_EQ(to_string(*drive.workflow->failure),
              "admit request failed: the resource requested does not exist");
    EXPECT_EQ(drive.workflow->current_client()->device_name, "Tablet");
    // With no acting client left, the tablet shown above is again simply the first in the pending
    // list.
    EXPECT_FALSE(drive.workflow->acting_client.has_value());
    // Two warnings are written for one failure: the first gives the server's error, the second
    // adds the client id and the text that the review shows.
    EXPECT_THAT(capture.messages(Level::warn),
                ElementsAre("admit failed: the resource requested does not exist",
                            "admit failed for client " + tablet_id +
                                ": admit request failed: the resource requested does not exist"));
    // Approving again clears the shown failure.
    drive.send({Event::Approve{tablet_id}});
    EXPECT_FALSE(drive.workflow->failure.has_value());
}

TEST(AdmitApproval, OnlyTheFirstPendingClientIsActedOn) {
    struct Row {
        std::string text;
        bool reject;
        std::string warning;
    };
    // Two bad ids are tried with both actions: a text that does not parse, and the phone's id,
    // which is valid and pending but second in the list. Each has its own warning.
    for (const auto& row : std::vector<Row>{
             {"not-a-uuid", false, "invalid client id: not-a-uuid"},
             {phone_id, false, "client " + phone_id + " is not the current pending request"},
             {"not-a-uuid", true, "invalid client id: not-a-uuid"},
             {phone_id, true, "client " + phone_id + " is not the current pending request"},
         }) {
        SCOPED_TRACE(row.text);
        auto drive = reviewing();
        const log::testing::RecordCapture capture;
        // Both arms are wrapped in Event because a conditional expression needs one common type,
        // and Reject and Approve are different structs.
        drive.send(row.reject ? Event{Event::Reject{row.text}} : Event{Event::Approve{row.text}});
        EXPECT_TRUE(in_stage_review(drive));
        EXPECT_THAT(drive.requests(), IsEmpty());
        EXPECT_THAT(capture.messages(Level::warn), ElementsAre(row.warning));
    }
    // With nobody pending there is no current client to compare the id with, so a valid id ends
    // the workflow instead of being refused.
    auto empty = reviewing({});
    empty.send({Event::Approve{tablet_id}});
    EXPECT_TRUE(empty.completion.has_value());
}

TEST(AdmitRejection, RemovesTheClientOrKeepsItAfterAFailure) {
    auto drive = reviewing();
    drive.send({Event::Reject{tablet_id}});
    EXPECT_THAT(drive.requests(), ElementsAre("POST v2/client/revoke"));
    EXPECT_EQ(drive.body(), R"({"clientId":")" + tablet_id + R"("})");
    // A failed rejection returns to Review on the reply itself; unlike an approval, it does not
    // wait for a snapshot first.
    drive.answer(reply(500));
    ASSERT_TRUE(in_stage_review(drive));
    EXPECT_EQ(to_string(*drive.workflow->failure),
              "reject request failed: an unexpected error occurred on the server");
    EXPECT_EQ(drive.workflow->pending.size(), 2U);

    drive.send({Event::Reject{tablet_id}});
    // No body is needed for success. The workflow drops the tablet from its own list, so the phone
    // becomes current without any Refreshed event.
    drive.answer(reply(200));
    ASSERT_TRUE(in_stage_review(drive));
    EXPECT_EQ(drive.workflow->current_client()->device_name, "Phone");

    // The last rejection ends the workflow without a completed stage to acknowledge.
    drive.send({Event::Reject{phone_id}});
    drive.answer(reply(200));
    EXPECT_TRUE(drive.completion.has_value());
    EXPECT_THAT(drive.requests(), IsEmpty());
}

TEST(AdmitStages, EventsOutsideTheirStageAreRefused) {
    struct Row {
        Event event;
        std::string warning;
    };
    // Each event belongs to a later stage and arrives during Review. The Fulfilled row even
    // carries the tablet's valid id, which shows that the stage decides and not the content.
    for (const auto& row : std::vector<Row>{
             {{Event::Fulfilled{{api::client::admit::PostClientAdmitResponse{
                  api::id::ClientPublicId::from_str(tablet_id).value()}}}},
              "fulfilled event received outside fulfill stage, ignoring event"},
             {{Event::Rejected{{}}},
              "rejected event received outside reject stage, ignoring event"},
             {{Event::Rekeyed{}}, "rekeyed event received outside rekey stage, ignoring event"},
             {{Event::Acknowledge{}},
              "acknowledge event received outside complete stage, ignoring event"},
         }) {
        auto drive = reviewing();
        const log::testing::RecordCapture capture;
        drive.send(row.event);
        EXPECT_TRUE(in_stage_review(drive));
        EXPECT_THAT(drive.requests(), IsEmpty());
        EXPECT_THAT(capture.messages(Level::warn), ElementsAre(row.warning));
    }
}

// The slot's fold: an admission waiting for the re-key finishes at the first synced status.
TEST(AdmitRekey, FinishesAtTheFirstSyncedStatusAndIsAcknowledged) {
    auto drive = reviewing();
    drive.send({Event::Approve{tablet_id}});
    drive.answer(reply(200, admitted_body));
    drive.send({Event::Refreshed{{client(phone_id, "Phone")}}});

    // The workflow is moved out of the drive, so from here on the test works with the slot alone.
    ReadyWorkflowSlot slot = ReadyWorkflow{ReadyWorkflow::Admit{std::move(*drive.workflow)}};
    // A status that is not synced gives a finished command and leaves the stage at Rekeying.
    EXPECT_TRUE(finish_admit_rekey_if_synced(slot, false, workflow::testing::server()).is_done());
    const auto& waiting = orvella::get<ReadyWorkflow::Admit>(slot->value).workflow;
    EXPECT_TRUE(orvella::holds_alternative<AdmitStage::Rekeying>(waiting.stage.value));
    finish_admit_rekey_if_synced(slot, true, workflow::testing::server());
    // This is a copy, so the slot keeps its workflow when the copy is moved into update below.
    auto done = orvella::get<ReadyWorkflow::Admit>(slot->value).workflow;
    EXPECT_TRUE(orvella::holds_alternative<AdmitStage::Complete>(done.stage.value));
    EXPECT_EQ(done.current_client()->device_name, "Tablet");

    // Acknowledging shows the next client; acknowledging with none left ends the workflow.
    auto outcome = AdmitClientsWorkflow::update(std::move(done), {Event::Acknowledge{}},
                                                workflow::testing::server());
    // Starts empty, so a value after the fold proves that the continuing outcome was stored.
    ReadyWorkflowSlot next;
    auto command = apply_admit_workflow_outcome(std::move(outcome), next);
    ASSERT_TRUE(next.has_value());
    const auto& shown = orvella::get<ReadyWorkflow::Admit>(next->value).workflow;
    EXPECT_TRUE(orvella::holds_alternative<AdmitStage::Review>(shown.stage.value));
    EXPECT_EQ(shown.current_client()->device_name, "Phone");
    EXPECT_THAT(model::testing::request_texts(runtime::testing::Probe(std::move(command))),
                ElementsAre("render"));

    // Built by hand as the state after the last admission: no failure, nobody pending, the tablet
    // as acting client, stage Complete.
    AdmitClientsWorkflow last{
        std::nullopt, {}, client(tablet_id, "Tablet"), {AdmitStage::Complete{}}};
    const log::testing::RecordCapture capture;
    // The slot takes a copy of `last`, which is moved into update afterwards. It starts filled so
    // that the clearing can be seen.
    ReadyWorkflowSlot emptied = ReadyWorkflow{ReadyWorkflow::Admit{last}};
    auto ended = apply_admit_workflow_outcome(
        AdmitClientsWorkflow::update(std::move(last), {Event::Acknowledge{}},
                                     workflow::testing::server()),
        emptied);
    EXPECT_FALSE(emptied.has_value());
    EXPECT_THAT(capture.messages(Level::info),
                ElementsAre("admit workflow completed, clearing workflow slot"));
    EXPECT_THAT(model::testing::request_texts(runtime::testing::Probe(std::move(ended))),
                ElementsAre("render"));
}

TEST(AdmitRekey, OtherWorkflowsAndStagesAreLeftAlone) {
    // Both calls in this test pass a synced status, so it is the stage here, and the kind of
    // workflow below, that keeps the slot unchanged.
    ReadyWorkflowSlot reviewing_slot =
        ReadyWorkflow{ReadyWorkflow::Admit{AdmitClientsWorkflow::open(both)}};
    EXPECT_TRUE(
        finish_admit_rekey_if_synced(reviewing_slot, true, workflow::testing::server()).is_done());
    EXPECT_TRUE(orvella::holds_alternative<AdmitStage::Review>(
        orvella::get<ReadyWorkflow::Admit>(reviewing_slot->value).workflow.stage.value));
    ReadyWorkflowSlot deleting =
        ReadyWorkflow{ReadyWorkflow::DeleteAccount{delete_account::DeleteAccountWorkflow::start()}};
    EXPECT_TRUE(
        finish_admit_rekey_if_synced(deleting, true, workflow::testing::server()).is_done());
    EXPECT_TRUE(orvella::holds_alternative<ReadyWorkflow::DeleteAccount>(deleting->value));
}

// The sheet draws the admission from the slot: a step that keeps the workflow and one that ends
// it both ask for a render, or the window keeps showing buttons for a request that is gone.
TEST(AdmitSlot, EveryStepAndTheEndAreDrawn) {
    ReadyWorkflowSlot slot;
    auto approving = apply_admit_workflow_outcome(
        AdmitClientsWorkflow::update(AdmitClientsWorkflow::open(both), {Event::Approve{tablet_id}},
                                     workflow::testing::server()),
        slot);
    ASSERT_TRUE(slot.has_value());
    EXPECT_THAT(model::testing::request_texts(runtime::testing::Probe(std::move(approving))),
                ElementsAre("POST v2/client/admit", "render"));
    // The outcome comes from a separate workflow with an empty list, where a rejection ends at
    // once. The fold then clears the slot although it still holds the approval from above.
    auto ended = apply_admit_workflow_outcome(
        AdmitClientsWorkflow::update(AdmitClientsWorkflow::open({}), {Event::Reject{tablet_id}},
                                     workflow::testing::server()),
        slot);
    EXPECT_FALSE(slot.has_value());
    EXPECT_THAT(model::testing::request_texts(runtime::testing::Probe(std::move(ended))),
                ElementsAre("render"));
}

TEST(AdmitRefresh, AReviewWhoseListEmptiesCompletes) {
    auto drive = reviewing();
    const log::testing::RecordCapture capture;
    // An empty snapshot during Review leaves nobody to decide on, so the workflow ends without a
    // Complete stage to acknowledge.
    drive.send({Event::Refreshed{{}}});
    EXPECT_TRUE(drive.completion.has_value());
    EXPECT_THAT(capture.messages(Level::info),
                ElementsAre("no more pending clients, completing admit workflow"));
    EXPECT_EQ(to_string(Event{Event::Refreshed{both}}), "refreshed: 2 pending clients");
}

}  // namespace
}  // namespace orvella::model::initialized::authenticated::active::ready::workflow::admit
