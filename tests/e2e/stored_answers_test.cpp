// A change is answered once the device has stored it, whatever the server does: while every push
// or every pull of the device, or the snapshot it pushes, hangs, each contact added through the
// integration service is answered at once, and the contacts are there after the application starts
// again and reach the server once it answers. A change the disk refuses (full, or a folder that
// cannot be written) is refused with that reason and not shown; the window says why, the workspace
// stays open, and once the disk takes writes again the device carries on by itself, keeping
// everything it acknowledged.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/core/effects/storage/request.hpp"
#include "app/core/encryption/testing/scrypt_work_factor.hpp"
#include "app/core/view/wire.hpp"
#include "tests/e2e/burst_changes.hpp"
#include "tests/e2e/devices.hpp"
#include "tests/e2e/integration_answers.hpp"
#include "tests/e2e/onboarded_devices.hpp"
#include "tests/e2e/refusing_disk.hpp"
#include "tests/e2e/stored_workspace.hpp"

namespace orvella::e2e {
namespace {

using namespace std::chrono_literals;
using effects::storage::StorageFailureKind;
using effects::storage::response::StorageResponse;
using ::testing::Contains;
using ::testing::IsSupersetOf;
using ::testing::Not;
using ::testing::UnorderedElementsAreArray;
using Failure = integration::command::CommandFailure;

constexpr std::uint64_t added = 3;

bool is_push(const effects::http::HttpRequest& request) {
    return request.method == "POST" &&
           request.url.find("/v2/workspace/versions") != std::string::npos;
}

TEST(StoredAnswers, EachAddIsAnsweredAtOnceWhileEveryPushHangs) {
    const encryption::testing::ScopedScryptWorkFactor cheap_identity(10);
    LocalServer server;
    ScriptedShell shell(server, device(1));
    ASSERT_NO_FATAL_FAILURE(onboard_cheaply(shell, server, 20ms));
    shell.script_http([](const effects::http::HttpRequest& request) {
        return is_push(request) ? std::optional(ScriptedShell::HttpFault{}) : std::nullopt;
    });

    for (std::uint64_t n = 1; n <= added; ++n) {
        shell.send(add_burst_contact(n));
        const auto answer = answer_within(shell, burst_request_id(n), 5s);
        ASSERT_TRUE(answer.has_value()) << "add " << n << " was not answered while pushes hang";
        EXPECT_TRUE(orvella::holds_alternative<IntegrationAnswer::Contact>(answer->value)) << n;
    }
    EXPECT_FALSE(shell.unanswered().empty()) << "no push hung";

    // Started again with the server answering: every answered contact is there and is sent.
    shell.script_http({});
    shell.restart();
    shell.send(send::launch(server));
    ASSERT_TRUE(opens_workspace(shell));
    ASSERT_TRUE(settles_synced(shell));
    const auto names = contact_names(stored_workspace(shell));
    EXPECT_THAT(names, IsSupersetOf({"Burst 1", "Burst 2", "Burst 3"}));
    EXPECT_THAT(contact_names(server_workspace(shell, server)), UnorderedElementsAreArray(names));
}

bool is_pull(const effects::http::HttpRequest& request) {
    return request.method == "GET" &&
           request.url.find("/v2/workspace/versions") != std::string::npos;
}

bool is_snapshot_push(const effects::http::HttpRequest& request) {
    const std::string body(request.body.begin(), request.body.end());
    return is_push(request) && body.find(R"("kind":"snapshot")") != std::string::npos;
}

using RequestKind = bool (*)(const effects::http::HttpRequest&);

// The script that leaves every request of the kind unanswered.
ScriptedShell::HttpScript hanging(RequestKind kind) {
    return [kind](const effects::http::HttpRequest& request) {
        return kind(request) ? std::optional(ScriptedShell::HttpFault{}) : std::nullopt;
    };
}

bool holds_hung(const ScriptedShell& shell, RequestKind kind) {
    return std::ranges::any_of(shell.unanswered(), [kind](const shared::ffi::Request& request) {
        const auto* http = orvella::get_if<effects::http::HttpEffect>(&request.effect.value);
        return http != nullptr && kind(http->request);
    });
}

// Lets the device's time run until a request of `kind` hangs on it, five seconds at most.
bool comes_to_hang(ScriptedShell& shell, RequestKind kind) {
    for (int turn = 0; turn < 50 && !holds_hung(shell, kind); ++turn) {
        shell.advance(100ms);
    }
    return holds_hung(shell, kind);
}

// How the first device's hung request ends: the server answers it late, or the application
// starts again.
struct HangEnd {
    std::string name;
    std::function<void(OnboardedDevices&)> end;
};

const std::vector<HangEnd>& hang_ends() {
    static const std::vector<HangEnd> cases{
        {"answered late", [](OnboardedDevices& account) { account.first.serve_hung(); }},
        {"started again",
         [](OnboardedDevices& account) {
             account.first.restart();
             account.first.send(send::launch(account.server));
             ASSERT_TRUE(opens_workspace(account.first));
         }},
    };
    return cases;
}

// Both devices keep to a short fault-riding quiet period.
void ride_faults_quickly(OnboardedDevices& account) {
    for (auto* shell : {&account.first, &account.second}) {
        protect_identity_cheaply(*shell);
        shell->set_quiet_period(50ms);
    }
}

// The first device also with its pulls or pushes of the kind left unanswered.
void hang_first(OnboardedDevices& account, RequestKind kind) {
    ride_faults_quickly(account);
    account.first.script_http(hanging(kind));
}

// Adds contacts n, n + 1, ... on the device while the hung request stays unanswered, each
// answered at once as made.
void expect_answered_at_once(ScriptedShell& shell, std::uint64_t from, RequestKind hung) {
    for (std::uint64_t n = from; n < from + added; ++n) {
        shell.send(add_burst_contact(n));
        const auto answer = answer_within(shell, burst_request_id(n), 2s);
        ASSERT_TRUE(answer.has_value()) << "add " << n << " was not answered while it hangs";
        const auto* made = orvella::get_if<IntegrationAnswer::Contact>(&answer->value);
        ASSERT_NE(made, nullptr) << "add " << n << " was not made";
        EXPECT_EQ(made->contact.last_name, std::to_string(n));
    }
    EXPECT_TRUE(holds_hung(shell, hung)) << "the request no longer hangs";
}

// Once the hang ended, both devices and the server hold the same contacts, `made` among them.
void expect_converged_with(OnboardedDevices& account, const std::vector<std::string>& made) {
    auto& first = account.first;
    ASSERT_TRUE(converge(first, account.second, 60));
    const auto names = contact_names(stored_workspace(first));
    EXPECT_THAT(names, IsSupersetOf(made));
    EXPECT_THAT(contact_names(server_workspace(first, account.server)),
                UnorderedElementsAreArray(names));
    EXPECT_EQ(failed_screen(first.view()), nullptr);
}

// A pull whose versions download the server never answers: each contact added meanwhile is
// answered at once, and once the pull ends, both the device's and the other device's contacts
// are on both devices and on the server.
TEST(StoredAnswers, EachAddIsAnsweredAtOnceWhileEveryPullHangs) {
    const encryption::testing::ScopedScryptWorkFactor cheap_identity(10);
    for (const auto& hang : hang_ends()) {
        SCOPED_TRACE(hang.name);
        OnboardedDevices account;
        auto& first = account.first;
        auto& second = account.second;
        hang_first(account, is_pull);
        // The other device's change pokes the first, whose pull of it hangs.
        second.send(add_burst_contact(100));
        answer_to(second, burst_request_id(100));
        ASSERT_TRUE(settles_synced(second));
        ASSERT_TRUE(comes_to_hang(first, is_pull)) << "the first device never pulled";

        ASSERT_NO_FATAL_FAILURE(expect_answered_at_once(first, 1, is_pull));
        first.script_http({});
        ASSERT_NO_FATAL_FAILURE(hang.end(account));
        expect_converged_with(account, {"Burst 1", "Burst 2", "Burst 3", "Burst 100"});
    }
}

// A write of the journal a snapshot push keeps of its progress.
bool writes_journal(const shared::ffi::Request& request) {
    const auto* storage = orvella::get_if<effects::storage::StorageRequest>(&request.effect.value);
    const auto* write =
        storage != nullptr
            ? orvella::get_if<effects::storage::StorageRequest::Write>(&storage->value)
            : nullptr;
    return write != nullptr && write->path.value.ends_with("/rekey.toml");
}

// A hung snapshot push also ends with a kill as its late answer is stored, or refused because the
// other device's snapshot went first.
const std::vector<HangEnd>& snapshot_hang_ends() {
    static const std::vector<HangEnd> cases = [] {
        auto ends = hang_ends();
        ends.push_back({"killed as the late answer is stored", [](OnboardedDevices& account) {
                            auto& first = account.first;
                            first.crash_at({writes_journal, false});
                            first.serve_hung();
                            first.settle();
                            ASSERT_TRUE(first.crashed()) << "the answer was never stored";
                            first.restart();
                            first.send(send::launch(account.server));
                            ASSERT_TRUE(opens_workspace(first));
                        }});
        ends.push_back(
            {"refused: the other device's snapshot went first", [](OnboardedDevices& account) {
                 account.second.send(add_burst_contact(200));
                 answer_to(account.second, burst_request_id(200));
                 ASSERT_TRUE(settles_synced(account.second));
                 account.first.serve_hung();
             }});
        return ends;
    }();
    return cases;
}

// The server asks for a snapshot after a few changes; the one the first device pushes then is
// never answered: each contact added meanwhile is answered at once, and however the push ends,
// every contact is on both devices and on the server.
TEST(StoredAnswers, EachAddIsAnsweredAtOnceWhileTheSnapshotPushHangs) {
    const encryption::testing::ScopedScryptWorkFactor cheap_identity(10);
    devserver::Policy compacting;
    compacting.snapshot_after_changes = 5;
    for (const auto& hang : snapshot_hang_ends()) {
        SCOPED_TRACE(hang.name);
        OnboardedDevices account(compacting);
        auto& first = account.first;
        hang_first(account, is_snapshot_push);
        std::vector<std::string> made;
        std::uint64_t n = 1;
        for (; n <= 12 && !holds_hung(first, is_snapshot_push); ++n) {
            first.send(add_burst_contact(n));
            answer_to(first, burst_request_id(n));
            made.push_back("Burst " + std::to_string(n));
            first.advance(100ms);
        }
        ASSERT_TRUE(holds_hung(first, is_snapshot_push)) << "the server never asked for one";

        ASSERT_NO_FATAL_FAILURE(expect_answered_at_once(first, n, is_snapshot_push));
        for (std::uint64_t m = n; m < n + added; ++m) {
            made.push_back("Burst " + std::to_string(m));
        }
        first.script_http({});
        ASSERT_NO_FATAL_FAILURE(hang.end(account));
        expect_converged_with(account, made);
    }
}

bool writes(const effects::storage::StorageRequest& request) {
    return orvella::holds_alternative<effects::storage::StorageRequest::Write>(request.value) ||
           orvella::holds_alternative<effects::storage::StorageRequest::Rename>(request.value);
}

// Refused writes are tried again on the storage retry timer, not at every event that follows (a
// full disk written to in a loop never lets the device settle): at most `per_round` in each of
// the timer's `rounds`, after each of which `check` runs.
void expect_retried_on_the_timer_only(ScriptedShell& shell, const int& refused_writes, int rounds,
                                      int per_round, const std::function<void()>& check = {}) {
    shell.answer_some(400, 50ms);
    const auto before_timer = refused_writes;
    shell.answer_some(400, 50ms);
    ASSERT_EQ(refused_writes, before_timer) << "refused writes tried again with no timer";
    for (int round = 0; round < rounds; ++round) {
        shell.advance(5s);
        if (check) {
            check();
        }
    }
    EXPECT_LE(refused_writes - before_timer, rounds * per_round) << "more than one a round each";
}

// The steps a disk refuses: its writes, or every step but a write (a delete on a full disk
// fails on some file systems, a read of a folder gone read-only by a fault).
using RefusedSteps = bool (*)(const effects::storage::StorageRequest&);

bool every_step_but_a_write(const effects::storage::StorageRequest& request) {
    return !orvella::holds_alternative<effects::storage::StorageRequest::Write>(request.value);
}

// Each case fills the disk while the person works: once while a contact is saved, then just
// after a contact was stored and while it is pushed, in the drain's writes and in its other steps.
TEST(StoredAnswers, ADiskThatRefusesWritesRefusesTheChangeAndRecoversByItself) {
    const encryption::testing::ScopedScryptWorkFactor cheap_identity(10);
    for (const auto& disk : refusing_disks()) {
        SCOPED_TRACE(disk.name);
        LocalServer server;
        ScriptedShell shell(server, device(1));
        ASSERT_NO_FATAL_FAILURE(onboard_cheaply(shell, server, 20ms));
        auto refusing = std::make_shared<RefusedSteps>(nullptr);
        shell.script_storage(
            [refusing, words = disk.words, kind = disk.kind](
                const effects::storage::StorageRequest& request) -> std::optional<StorageResponse> {
                if (*refusing != nullptr && (*refusing)(request)) {
                    return StorageResponse{StorageResponse::Error{words, kind}};
                }
                return std::nullopt;
            });

        // Refused while it is saved: the answer names the reason, the window does not list it.
        *refusing = writes;
        shell.send(add_burst_contact(1));
        const auto refused = answer_within(shell, burst_request_id(1), 5s);
        ASSERT_TRUE(refused.has_value()) << "a refused save was not answered";
        const auto* failed = orvella::get_if<IntegrationAnswer::CommandFailed>(&refused->value);
        ASSERT_NE(failed, nullptr);
        EXPECT_EQ(failed->failure, (Failure{Failure::NotStored{disk.kind}}));
        EXPECT_THAT(listed_names(shell), Not(Contains("Burst 1")));
        EXPECT_EQ(sync_status(shell), disk.status);
        EXPECT_EQ(failed_screen(shell.view()), nullptr);
        shell.advance(5s);
        EXPECT_EQ(sync_status(shell), disk.status) << "still refusing";

        // The disk takes writes again: the device carries on by itself and takes changes.
        *refusing = nullptr;
        shell.advance(5s);
        shell.send(add_burst_contact(2));
        const auto stored = answer_within(shell, burst_request_id(2), 5s);
        ASSERT_TRUE(stored.has_value());
        EXPECT_TRUE(orvella::holds_alternative<IntegrationAnswer::Contact>(stored->value));
        ASSERT_TRUE(settles_synced(shell));

        // Refused after the change was stored, while the drain records what the server took:
        // in its writes, then in every other step, which says why as a write does.
        const struct {
            const char* name;
            RefusedSteps steps;
            std::uint64_t contact;
        } drains[] = {{"writes", writes, 3}, {"every step but a write", every_step_but_a_write, 4}};
        for (const auto& drain : drains) {
            SCOPED_TRACE(drain.name);
            const auto name = "Burst " + std::to_string(drain.contact);
            shell.script_http(
                [refusing, steps = drain.steps](const effects::http::HttpRequest& request) {
                    if (is_push(request)) {
                        *refusing = steps;
                    }
                    return std::optional<ScriptedShell::HttpFault>{};
                });
            shell.send(add_burst_contact(drain.contact));
            const auto kept = answer_within(shell, burst_request_id(drain.contact), 5s);
            ASSERT_TRUE(kept.has_value());
            EXPECT_TRUE(orvella::holds_alternative<IntegrationAnswer::Contact>(kept->value));
            shell.settle();
            EXPECT_EQ(failed_screen(shell.view()), nullptr) << "the workspace stopped";
            EXPECT_EQ(sync_status(shell), disk.status);
            shell.advance(5s);
            EXPECT_EQ(sync_status(shell), disk.status) << "still refusing";
            EXPECT_THAT(listed_names(shell), Contains(name));
            shell.script_http({});
            *refusing = nullptr;
            ASSERT_TRUE(settles_synced(shell));
            EXPECT_THAT(listed_names(shell), Contains(name));
        }

        // Started again: every acknowledged contact is kept, the refused one is not.
        shell.restart();
        shell.send(send::launch(server));
        ASSERT_TRUE(opens_workspace(shell));
        ASSERT_TRUE(settles_synced(shell));
        const auto names = contact_names(stored_workspace(shell));
        EXPECT_THAT(names, IsSupersetOf({"Burst 2", "Burst 3", "Burst 4"}));
        EXPECT_THAT(names, Not(Contains("Burst 1")));
        EXPECT_THAT(contact_names(server_workspace(shell, server)),
                    UnorderedElementsAreArray(names));
    }
}

// The first device's disk: it refuses writes, takes them again, or fills once more right after
// the accepted workspace it next stores, the last record of a pull with no upload to rewrite;
// and how many writes it refused.
struct FillingDisk {
    enum class State { Full, TakesOneAcceptedWorkspace, FullAgain };
    std::shared_ptr<State> state = std::make_shared<State>(State::TakesOneAcceptedWorkspace);
    std::shared_ptr<bool> full_again_after = std::make_shared<bool>(false);
    std::shared_ptr<int> refused_writes = std::make_shared<int>(0);

    void serve(ScriptedShell& shell) const {
        shell.script_storage(
            [state = state, full_again_after = full_again_after, refused_writes = refused_writes](
                const effects::storage::StorageRequest& request) -> std::optional<StorageResponse> {
                if (!writes(request)) {
                    return std::nullopt;
                }
                const auto* write =
                    orvella::get_if<effects::storage::StorageRequest::Write>(&request.value);
                const bool accepted =
                    write != nullptr && write->path.value.ends_with("accepted.workspace");
                if (*state == State::TakesOneAcceptedWorkspace) {
                    if (*full_again_after && accepted) {
                        *state = State::FullAgain;
                    }
                    return std::nullopt;
                }
                ++*refused_writes;
                return StorageResponse{StorageResponse::Error{"No space left on device",
                                                              StorageFailureKind::DiskFull}};
            });
    }
    // The disk takes writes until the next accepted workspace is stored; the first device answers
    // until it is, for at most 100 s; whether it was.
    bool fills_after_a_pull(ScriptedShell& shell) const {
        *state = State::TakesOneAcceptedWorkspace;
        *full_again_after = true;
        for (int step = 0; step < 500 && *state != State::FullAgain; ++step) {
            shell.answer_some(1, 200ms);
        }
        return *state == State::FullAgain;
    }
    void takes_writes() const {
        *full_again_after = false;
        *state = State::TakesOneAcceptedWorkspace;
    }
};

// The other device's contact "Burst 100" reaches the first, whose pull of it waits on the server
// while the disk refuses "Burst 1"; then the disk takes writes, the pull merges before the save is
// tried again, and the disk fills right after the pull stored the accepted workspace: the refused
// save was cut out of the worker's document, so the pull has no upload to rewrite. Run under
// ASSERT_NO_FATAL_FAILURE.
void refuse_a_save_beside_a_pull(OnboardedDevices& account, const FillingDisk& disk) {
    auto& first = account.first;
    auto& second = account.second;
    ride_faults_quickly(account);
    disk.serve(first);
    first.script_http([](const effects::http::HttpRequest& request) {
        return is_pull(request) ? std::optional(ScriptedShell::HttpFault{}) : std::nullopt;
    });
    second.send(add_burst_contact(100));
    answer_to(second, burst_request_id(100));
    ASSERT_TRUE(settles_synced(second));
    ASSERT_TRUE(comes_to_hang(first, is_pull)) << "the first device never pulled";

    *disk.state = FillingDisk::State::Full;
    first.send(add_burst_contact(1));
    const auto refused = answer_within(first, burst_request_id(1), 5s);
    ASSERT_TRUE(refused.has_value()) << "a refused save was not answered";
    EXPECT_TRUE(orvella::holds_alternative<IntegrationAnswer::CommandFailed>(refused->value));
    EXPECT_THAT(listed_names(first), Not(Contains("Burst 1")));

    first.script_http({});
    first.serve_hung();
    ASSERT_TRUE(disk.fills_after_a_pull(first)) << "the pull stored no accepted workspace";
}

// After a restart the device lists the contacts and none of the refused ones, and once it
// converged with the other device, the device and the server hold the same.
void expect_kept_through_a_restart(OnboardedDevices& account, const std::vector<std::string>& kept,
                                   const std::vector<std::string>& refused) {
    auto& first = account.first;
    first.restart();
    first.send(send::launch(account.server));
    ASSERT_TRUE(opens_workspace(first));
    for (const auto& name : refused) {
        EXPECT_THAT(listed_names(first), Not(Contains(name))) << "the pull stored it";
    }
    EXPECT_THAT(listed_names(first), IsSupersetOf(kept));
    ASSERT_TRUE(converge(first, account.second, 60));
    const auto names = contact_names(stored_workspace(first));
    EXPECT_THAT(names, IsSupersetOf(kept));
    for (const auto& name : refused) {
        EXPECT_THAT(names, Not(Contains(name)));
    }
    EXPECT_THAT(contact_names(server_workspace(first, account.server)),
                UnorderedElementsAreArray(names));
    EXPECT_EQ(failed_screen(first.view()), nullptr);
}

// A pull whose writes the disk refuses, from the write of one of its records on: the workspace
// stays open and says why, a change made meanwhile is refused with the reason, and once the disk
// takes writes again the pull completes by itself and both devices' changes reach both devices
// and the server.
TEST(StoredAnswers, APullTheDiskRefusesCompletesByItselfOnceSpaceReturns) {
    const encryption::testing::ScopedScryptWorkFactor cheap_identity(10);
    const struct {
        const char* name;
        // The record whose write fills the disk.
        const char* record;
        RefusingDisk disk;
    } pulls[] = {{"accepted workspace, full disk", "/accepted.workspace", full_and_read_only()[0]},
                 {"ring file, read-only folder", "/ring.toml", full_and_read_only()[1]}};
    for (const auto& pull : pulls) {
        SCOPED_TRACE(pull.name);
        OnboardedDevices account;
        auto& first = account.first;
        auto& second = account.second;
        ride_faults_quickly(account);
        first.send(add_burst_contact(1));
        answer_to(first, burst_request_id(1));
        ASSERT_TRUE(settles_synced(first));

        enum class Disk { TakesWrites, FillsAtTheRecord, Refuses };
        auto disk = std::make_shared<Disk>(Disk::FillsAtTheRecord);
        auto refused_writes = std::make_shared<int>(0);
        first.script_storage(
            [disk, refused_writes, record = std::string(pull.record), words = pull.disk.words,
             kind = pull.disk.kind](
                const effects::storage::StorageRequest& request) -> std::optional<StorageResponse> {
                const auto* write =
                    orvella::get_if<effects::storage::StorageRequest::Write>(&request.value);
                if (*disk == Disk::FillsAtTheRecord && write != nullptr &&
                    write->path.value.ends_with(record)) {
                    *disk = Disk::Refuses;
                }
                if (*disk != Disk::Refuses || !writes(request)) {
                    return std::nullopt;
                }
                ++*refused_writes;
                return StorageResponse{StorageResponse::Error{words, kind}};
            });
        // The other device's change reaches the first, whose pull of it meets the refusing disk.
        second.send(add_burst_contact(100));
        answer_to(second, burst_request_id(100));
        ASSERT_TRUE(settles_synced(second));
        for (int turn = 0; turn < 50 && *disk != Disk::Refuses; ++turn) {
            first.advance(100ms);
        }
        ASSERT_EQ(*disk, Disk::Refuses) << "the first device never stored a pull";
        first.settle();
        ASSERT_EQ(failed_screen(first.view()), nullptr) << "the workspace stopped";
        EXPECT_EQ(sync_status(first), pull.disk.status);

        // Refused meanwhile: the answer names the reason and the window does not list it.
        first.send(add_burst_contact(2));
        const auto refused = answer_within(first, burst_request_id(2), 5s);
        ASSERT_TRUE(refused.has_value()) << "a refused save was not answered";
        const auto* failed = orvella::get_if<IntegrationAnswer::CommandFailed>(&refused->value);
        ASSERT_NE(failed, nullptr);
        EXPECT_EQ(failed->failure, (Failure{Failure::NotStored{pull.disk.kind}}));
        EXPECT_THAT(listed_names(first), Not(Contains("Burst 2")));

        // A save, the pull and the drain are tried again on the timer, the workspace open.
        ASSERT_NO_FATAL_FAILURE(expect_retried_on_the_timer_only(first, *refused_writes, 3, 3, [&] {
            EXPECT_EQ(failed_screen(first.view()), nullptr) << "the workspace stopped";
            EXPECT_EQ(sync_status(first), pull.disk.status) << "still refusing";
        }));

        // Space returns: the pull completes by itself and the device takes changes again.
        *disk = Disk::TakesWrites;
        first.advance(5s);
        EXPECT_THAT(listed_names(first), Contains("Burst 100"));
        first.send(add_burst_contact(3));
        const auto stored = answer_within(first, burst_request_id(3), 5s);
        ASSERT_TRUE(stored.has_value());
        EXPECT_TRUE(orvella::holds_alternative<IntegrationAnswer::Contact>(stored->value));
        ASSERT_TRUE(converge(first, second, 60));
        const auto names = contact_names(stored_workspace(first));
        EXPECT_THAT(names, IsSupersetOf({"Burst 1", "Burst 3", "Burst 100"}));
        EXPECT_THAT(names, Not(Contains("Burst 2")));
        EXPECT_THAT(contact_names(stored_workspace(second)), UnorderedElementsAreArray(names));
        EXPECT_THAT(contact_names(server_workspace(first, account.server)),
                    UnorderedElementsAreArray(names));

        // Started again: the device holds exactly what it acknowledged and what it pulled.
        first.restart();
        first.send(send::launch(account.server));
        ASSERT_TRUE(opens_workspace(first));
        ASSERT_TRUE(settles_synced(first));
        EXPECT_THAT(contact_names(stored_workspace(first)), UnorderedElementsAreArray(names));
        EXPECT_EQ(failed_screen(first.view()), nullptr);
    }
}

// A save the document worker took but whose pending upload the disk refused is refused in the
// window, and the worker gives its edits back too: a pull that merges meanwhile neither shows the
// refused contact again nor stores it. After a restart the device holds exactly what was
// answered.
TEST(StoredAnswers, ARefusedSaveStaysRefusedThroughAPullThatFollowsIt) {
    const encryption::testing::ScopedScryptWorkFactor cheap_identity(10);
    OnboardedDevices account;
    auto& first = account.first;
    auto& second = account.second;
    const FillingDisk disk;
    ASSERT_NO_FATAL_FAILURE(refuse_a_save_beside_a_pull(account, disk));

    // Full again: whatever the disk refuses is tried again on the storage retry timer, not at every
    // event that follows (a bounded count, as a full disk that is written to in a loop never lets
    // the device settle).
    ASSERT_NO_FATAL_FAILURE(expect_retried_on_the_timer_only(first, *disk.refused_writes, 4, 2));
    EXPECT_EQ(failed_screen(first.view()), nullptr);

    disk.takes_writes();
    // Space returns: the device carries on by itself, keeps the other device's contact the pull
    // merged while its saves failed, and the server gets what it acknowledged.
    first.advance(5s);
    ASSERT_TRUE(converge(first, second, 60));
    EXPECT_THAT(contact_names(server_workspace(first, account.server)),
                UnorderedElementsAreArray(contact_names(stored_workspace(first))));
    EXPECT_THAT(listed_names(first), Contains("Burst 100"));
    EXPECT_THAT(listed_names(first), Not(Contains("Burst 1")));
    expect_kept_through_a_restart(account, {"Burst 100"}, {"Burst 1"});
}

// The worker holds the other device's contact beyond what the window took when the disk, full
// again, refuses "Burst 2": that save was written on a fork of the worker's document and is
// taken back there too. A further pull of "Burst 101" is stored; then the application is killed
// before the window saves again, or space returns and the window's next save and a contact added
// then are stored. Neither refused contact comes back, and both of the other device's contacts
// stay.
TEST(StoredAnswers, ARefusedSaveBesideAMergedPullStaysRefusedThroughTheNextPull) {
    const encryption::testing::ScopedScryptWorkFactor cheap_identity(10);
    for (const bool killed : {true, false}) {
        SCOPED_TRACE(killed ? "killed after the pull" : "space returns before the restart");
        OnboardedDevices account;
        auto& first = account.first;
        auto& second = account.second;
        const FillingDisk disk;
        ASSERT_NO_FATAL_FAILURE(refuse_a_save_beside_a_pull(account, disk));

        first.send(add_burst_contact(2));
        first.advance(5s);
        const auto refused = answer_within(first, burst_request_id(2), 5s);
        ASSERT_TRUE(refused.has_value()) << "a refused save was not answered";
        EXPECT_TRUE(orvella::holds_alternative<IntegrationAnswer::CommandFailed>(refused->value));
        EXPECT_THAT(listed_names(first), Not(Contains("Burst 2")));

        second.send(add_burst_contact(101));
        answer_to(second, burst_request_id(101));
        ASSERT_TRUE(settles_synced(second));
        ASSERT_TRUE(disk.fills_after_a_pull(first)) << "the next pull was not stored";

        disk.takes_writes();
        std::vector<std::string> kept{"Burst 100", "Burst 101"};
        if (!killed) {
            first.advance(5s);
            first.send(add_burst_contact(3));
            const auto stored = answer_within(first, burst_request_id(3), 5s);
            ASSERT_TRUE(stored.has_value());
            EXPECT_TRUE(orvella::holds_alternative<IntegrationAnswer::Contact>(stored->value));
            ASSERT_TRUE(converge(first, second, 60));
            kept.emplace_back("Burst 3");
            EXPECT_THAT(listed_names(first), IsSupersetOf(kept));
            EXPECT_THAT(listed_names(first), Not(Contains("Burst 2")));
            EXPECT_THAT(contact_names(server_workspace(first, account.server)),
                        UnorderedElementsAreArray(contact_names(stored_workspace(first))));
        }
        expect_kept_through_a_restart(account, kept, {"Burst 1", "Burst 2"});
    }
}

}  // namespace
}  // namespace orvella::e2e
