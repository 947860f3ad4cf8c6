// The ready model's account workflow slot: which start, dismiss and retry events open, replace or
// keep a workflow, the records of the refused ones, and the admission a client snapshot opens
// (again, once left undecided).
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/core/model/testing/ready_harness.hpp"
#include "lib/log/record_capture.hpp"

namespace orvella::model::initialized::authenticated::active::ready::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using workflow::ReadyWorkflow;
using workflow::ReadyWorkflowEvent;

// The workflow slot of a ready model over Ada's workspace, still in onboarding.
class ReadyDriver {
  public:
    // The requests of the update; `ended` tells whether it ended the ready model.
    std::vector<std::string> send(ReadyWorkflowEvent event) {
        return harness_.ready({ReadyActiveModelEvent::Workflow{std::move(event)}});
    }

    // Stores the snapshot before reconciling, and it stays in the harness, so later send() calls
    // run against it too.
    std::vector<std::string> reconcile(api::client::ClientSnapshot snapshot) {
        harness_.snapshot() = std::move(snapshot);
        return harness_.reconcile();
    }

    // "none", "admit", "change passphrase", "delete account", "lock" or "rotate".
    std::string slot() const {
        // Indexed by the variant's position, so the names must follow the order of ReadyWorkflow's
        // alternatives. Reordering them there mislabels slots here, and a sixth alternative would
        // read past the end of the array.
        static constexpr const char* kinds[] = {"admit", "change passphrase", "delete account",
                                                "lock", "rotate"};
        // A null pointer means no workflow is open.
        const auto* open = harness_.model().workflow();
        return open == nullptr ? "none" : kinds[open->value.index()];
    }
    const ReadyActiveModel& model() const { return harness_.model(); }
    bool ended() const { return harness_.ended(); }

  private:
    ReadyHarness harness_{harness_workspace(false)};
};

// Any name not matched below falls through to the rotation start, "rotate" included. A misspelled
// kind, or "admit", therefore starts a rotation; the slot check after the opening send in the
// tests is what catches it.
ReadyWorkflowEvent start_of(const std::string& kind) {
    if (kind == "lock") {
        return {ReadyWorkflowEvent::StartLock{}};
    }
    if (kind == "change passphrase") {
        return {ReadyWorkflowEvent::StartChangePassphrase{}};
    }
    if (kind == "delete account") {
        return {ReadyWorkflowEvent::StartDeleteAccount{}};
    }
    return {ReadyWorkflowEvent::StartRotateRecoveryKey{}};
}

// Each row opens at most one workflow, sends one event, and checks four outcomes: the slot, the
// warnings, whether it rendered, and that the ready model is still running.
TEST(ReadyWorkflowDispatch, StartsDismissalsAndRetriesOpenReplaceOrKeepTheOneWorkflow) {
    const ReadyWorkflowEvent dismiss{ReadyWorkflowEvent::Dismiss{}};
    const ReadyWorkflowEvent retry{ReadyWorkflowEvent::Retry{}};
    // An event for the admission workflow, sent below while a lock is open, to show that a typed
    // event does not reach a workflow of another kind.
    const ReadyWorkflowEvent admit{
        ReadyWorkflowEvent::Admit{{workflow::admit::AdmitClientsWorkflowEvent::Acknowledge{}}}};
    // `open` is the workflow started beforehand, or "none"; `slot` is what must be open
    // afterwards.
    struct Case {
        const char* open;
        ReadyWorkflowEvent event;
        std::string slot;
        std::vector<std::string> warnings;
        bool renders;
    };
    // Starts replace what is open, with two exceptions: a second lock start is ignored, and a
    // running rotation refuses them, even its own. Restarting account deletion is accepted and
    // renders. Dismiss closes the deletion but not the lock, and with nothing open it still
    // renders without a warning. In this table a row either renders or warns, never both: a
    // refused event leaves the slot as it was.
    const Case cases[] = {
        {"none", start_of("delete account"), "delete account", {}, true},
        {"delete account", start_of("delete account"), "delete account", {}, true},
        {"change passphrase", start_of("lock"), "lock", {}, true},
        {"lock", start_of("change passphrase"), "change passphrase", {}, true},
        {"lock",
         start_of("lock"),
         "lock",
         {"start lock received while lock workflow is active; ignoring"},
         false},
        {"rotate",
         start_of("lock"),
         "rotate",
         {"cannot replace an in-progress recovery-key rotation"},
         false},
        {"rotate",
         start_of("rotate"),
         "rotate",
         {"cannot replace an in-progress recovery-key rotation"},
         false},
        {"none", dismiss, "none", {}, true},
        {"delete account", dismiss, "none", {}, true},
        {"lock",
         dismiss,
         "lock",
         {"generic dismiss cannot close a protected ready workflow"},
         false},
        {"none",
         retry,
         "none",
         {"retry event outside a retryable ready workflow; dropping"},
         false},
        {"change passphrase",
         retry,
         "change passphrase",
         {"generic retry cannot drive a passphrase workflow; dropping"},
         false},
        {"rotate",
         retry,
         "rotate",
         {"generic retry cannot drive recovery-key rotation; use its typed event"},
         false},
        {"lock",
         admit,
         "lock",
         {"admit workflow event with no active admit workflow; dropping"},
         false},
    };
    for (const auto& entry : cases) {
        // Rows have no name of their own, so the failure text joins the opening workflow and the
        // event.
        const auto name = std::string(entry.open) + " then " + wire::debug_string(entry.event);
        ReadyDriver driver;
        // Rows starting from "none" skip the opening send. For the others the ASSERT stops the
        // test if the setup did not take, as the outcome would then say nothing about the row.
        if (std::string(entry.open) != "none") {
            driver.send(start_of(entry.open));
            ASSERT_EQ(driver.slot(), entry.open) << name;
        }
        // Begins after the opening send, so only records of the event under test are compared.
        log::testing::RecordCapture capture("warn");
        const auto requests = driver.send(entry.event);
        EXPECT_EQ(driver.slot(), entry.slot) << name;
        EXPECT_EQ(capture.messages(log::Level::warn), entry.warnings) << name;
        // Only the presence of a render is checked, because opening a workflow may issue other
        // requests as well.
        EXPECT_EQ(std::find(requests.begin(), requests.end(), "render") != requests.end(),
                  entry.renders)
            << name;
        EXPECT_FALSE(driver.ended()) << name;
    }
}

// The refusal message is the same whichever start was sent; the event field is the only part of
// the record that tells them apart.
TEST(ReadyWorkflowDispatch, TheRotationGuardNamesTheRefusedStartInItsEventField) {
    const std::pair<const char*, const char*> cases[] = {
        {"lock", "start lock"},
        {"change passphrase", "start change passphrase"},
        {"delete account", "start delete account"},
        {"rotate", "start recovery-key rotation"},
    };
    for (const auto& [kind, text] : cases) {
        // A new driver per start keeps each refusal separate, so the count of one warning below
        // belongs to this start alone.
        ReadyDriver driver;
        driver.send(start_of("rotate"));
        ASSERT_EQ(driver.slot(), "rotate");
        log::testing::RecordCapture capture("warn");
        driver.send(start_of(kind));
        const auto warnings = capture.records(log::Level::warn);
        ASSERT_EQ(warnings.size(), 1U) << kind;
        // ElementsAre with a single entry also requires that the record has no other fields.
        EXPECT_THAT(warnings[0].fields, ElementsAre(log::Field{"event", text})) << kind;
    }
}

// The time may be left out for clients whose access is not pending, where the test does not depend
// on it.
struct ListedClient {
    const char* id;
    api::client::ClientAccessState status;
    // When it asked, in seconds.
    std::uint64_t requested_at = 0;
};

// The device id is newly generated on each call, so tests compare device names and client ids
// instead. Clients keep the order of the list given.
api::client::AccountDevice device_with(const char* name, std::vector<ListedClient> clients) {
    api::client::AccountDevice device{{api::id::DevicePublicId::generate(),
                                       api::client::update::DeviceName::try_from(name).value()},
                                      {}};
    for (const auto& client : clients) {
        device.clients.push_back({api::id::ClientPublicId::from_str(client.id).value(),
                                  api::client::details::ShellType::Linux,
                                  client.status,
                                  {},
                                  {client.requested_at, 0}});
    }
    return device;
}

// A device's newest request is its request: those it gave up are not asked about beside it.
TEST(ReadyWorkflowDispatch, ASnapshotWithPendingClientsOpensTheirAdmissionInDeviceOrder) {
    using api::client::ClientAccessState;
    auto snapshot = model::testing::sample_snapshot(ClientAccessState::Active);
    // A reference into `snapshot`, so replacing the account through it changes the snapshot that
    // is passed to reconcile() later.
    auto& active = orvella::get<api::client::ClientSnapshot::Active>(snapshot.value);
    // Copies the account out of its box; the edited copy is boxed again below, which leaves the
    // rest of the sample account as it was.
    auto account = *active.account;
    // One request per device is expected. Laptop has a single pending client. On Tablet 900 beats
    // 300, and the client at 950 does not count because it is Joined. Phone's two requests tie at
    // 500 and the one ending in 7 wins; it is both listed later and higher in id, so this data
    // does not show which of the two decides. Watch has nothing pending and gives no entry.
    account.devices = {
        device_with("Laptop",
                    {{"00000000-0000-4000-8000-000000000001", ClientAccessState::Active},
                     {"00000000-0000-4000-8000-000000000002", ClientAccessState::Pending, 100}}),
        device_with("Tablet",
                    {{"00000000-0000-4000-8000-000000000003", ClientAccessState::Pending, 900},
                     {"00000000-0000-4000-8000-000000000004", ClientAccessState::Joined, 950},
                     {"00000000-0000-4000-8000-000000000005", ClientAccessState::Pending, 300}}),
        device_with("Phone",
                    {{"00000000-0000-4000-8000-000000000006", ClientAccessState::Pending, 500},
                     {"00000000-0000-4000-8000-000000000007", ClientAccessState::Pending, 500}}),
        device_with("Watch",
                    {{"00000000-0000-4000-8000-000000000008", ClientAccessState::Active, 50}})};
    active.account = api::Box<api::client::AccountSnapshot>(std::move(account));

    std::vector<std::string> found;
    // pending_clients is checked on its own first, so a wrong choice of clients is told apart from
    // a fault in how the model opens the admission.
    for (const auto& client : pending_clients(active)) {
        found.push_back(client.device_name + " " + api::id::to_string(client.id) + " " +
                        std::to_string(client.requested_at.seconds));
    }
    EXPECT_THAT(found, ElementsAre("Laptop 00000000-0000-4000-8000-000000000002 100",
                                   "Tablet 00000000-0000-4000-8000-000000000003 900",
                                   "Phone 00000000-0000-4000-8000-000000000007 500"));

    // Active clients alone open nothing, and pending ones do not push out a workflow already open:
    // the lock stays.
    ReadyDriver driver;
    driver.reconcile(model::testing::sample_snapshot(ClientAccessState::Active));
    EXPECT_EQ(driver.slot(), "none");
    driver.send(start_of("lock"));
    driver.reconcile(snapshot);
    EXPECT_EQ(driver.slot(), "lock");
    // A second driver is needed because the first still has its lock open, which keeps the
    // admission from opening.
    ReadyDriver fresh;
    fresh.reconcile(snapshot);
    EXPECT_EQ(fresh.slot(), "admit");
    const auto& admit = orvella::get<ReadyWorkflow::Admit>(fresh.model().workflow()->value);
    // Three, one each for Laptop, Tablet and Phone, though the snapshot lists five pending
    // clients.
    EXPECT_EQ(admit.workflow.pending.size(), 3U);
    // Left undecided, the review closes; the requests still waiting are asked about again with
    // the account's next news.
    fresh.send({ReadyWorkflowEvent::Dismiss{}});
    EXPECT_EQ(fresh.slot(), "none");
    // The same snapshot is enough to open the admission again: dismissing it does not mark these
    // requests as decided.
    fresh.reconcile(snapshot);
    EXPECT_EQ(fresh.slot(), "admit");
}

// Reconciling has its own check and its own message, worded differently from the one for ordinary
// events. The capture starts before the driver is built, so a warning during setup would also fail
// the exact match.
TEST(ReadyWorkflowDispatch, ANonActiveSnapshotIsRefusedBeforeAnythingChanges) {
    log::testing::RecordCapture capture("warn");
    ReadyDriver driver;
    // An empty list means the refused snapshot causes no request at all, not even a render.
    EXPECT_THAT(
        driver.reconcile(model::testing::sample_snapshot(api::client::ClientAccessState::Joined)),
        IsEmpty());
    EXPECT_THAT(capture.messages(log::Level::warn),
                ElementsAre("ready reconciliation received a non-active client snapshot, "
                            "ignoring event"));
}

}  // namespace
}  // namespace orvella::model::initialized::authenticated::active::ready::testing
