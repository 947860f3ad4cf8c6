// The application's process killed (SIGKILL) at random moments of bursts of changes sent through
// the integration service, two hundred times, with the server up, down, or coming back during a
// run, and asking for a snapshot every few changes. Each run is a child process over the same
// storage folder and keychain; every fourth run that starts with the server up settles first, and
// then the device must hold every change it ever acknowledged and exactly what the server holds.
// A run costs one launch from stored files (the identity protected cheaply), so kills are cheap.
#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "app/core/encryption/testing/scrypt_work_factor.hpp"
#include "tests/e2e/burst_changes.hpp"
#include "tests/e2e/integration_answers.hpp"
#include "tests/e2e/onboarded_devices.hpp"
#include "tests/e2e/stored_workspace.hpp"
#include "tests/support/temporary_folder.hpp"

namespace orvella::e2e {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
using ::testing::UnorderedElementsAreArray;
using testing::support::MemoryKeychain;
using testing::support::TemporaryFolder;

constexpr int kills_wanted = 200;
// Request numbers of one run start at a multiple of this: no two runs share one.
constexpr std::uint64_t run_span = 1000;

// What a run reports to the test, one record each: settled ('S', then it waits for the test's
// word), acknowledged ('A' and the request number), or failed ('F' and a line of text).
void report(int pipe, char kind, std::uint64_t number = 0) {
    char record[9];
    record[0] = kind;
    std::memcpy(record + 1, &number, sizeof number);
    const auto size = kind == 'A' ? sizeof record : std::size_t{1};
    if (::write(pipe, record, size) != static_cast<ssize_t>(size)) {
        ::_exit(3);
    }
}

[[noreturn]] void fail_run(int pipe, const std::string& why) {
    report(pipe, 'F');
    const auto line = why + "\n";
    static_cast<void>(::write(pipe, line.data(), line.size()));
    ::_exit(2);
}

struct RunPlan {
    std::uint64_t first_request = 0;
    bool settle_first = false;
    unsigned seed = 0;
};

// One life of the application, in the child process: launched from what is stored, settled and
// held for the test's check when asked, then bursts of renames sent a few at a time, each change
// reported once its answer shows. It ends by `_exit` (or the kill): nothing of the test's process
// may run its destructors here.
[[noreturn]] void live(const RunPlan& run, const LocalServer& server, const TemporaryFolder& folder,
                       const MemoryKeychain& keychain,
                       const std::vector<domain_identifiers::ContactIdValue>& contacts, int out,
                       int in) {
    ::alarm(60);
    try {
        ScriptedShell shell(server, device(1), folder.path());
        shell.keychain = keychain;
        shell.set_quiet_period(5ms);
        shell.send(send::launch(server));
        if (!opens_workspace(shell)) {
            fail_run(out, "the workspace did not open");
        }
        if (run.settle_first) {
            if (!settles_synced(shell)) {
                fail_run(out, "the device did not settle synced");
            }
            report(out, 'S');
            char word = 0;
            if (::read(in, &word, 1) != 1 || word != 'g') {
                ::_exit(0);
            }
        }
        std::mt19937 random(run.seed);
        auto next = run.first_request;
        for (int burst = 0; burst < 3; ++burst) {
            for (std::size_t sent = 0; sent < burst_size;) {
                const auto group = std::min<std::size_t>(
                    burst_size - sent, std::uniform_int_distribution<std::size_t>(1, 6)(random));
                std::vector<std::uint64_t> waiting;
                for (std::size_t i = 0; i < group; ++i, ++sent, ++next) {
                    shell.send(rename_contact(next, contacts[next % burst_size]));
                    waiting.push_back(next);
                }
                while (!waiting.empty()) {
                    shell.answer_some(1, 20ms);
                    const auto view = shell.view();
                    std::erase_if(waiting, [&](std::uint64_t n) {
                        if (!answered(view, burst_request_id(n))) {
                            return false;
                        }
                        report(out, 'A', n);
                        return true;
                    });
                }
            }
        }
    } catch (const std::exception& error) {
        fail_run(out, error.what());
    }
    ::_exit(0);
}

// In a forked child the C library keeps the stacks of the parent's other threads (the local
// server's) for its next threads, which then get the same thread handles. This toolchain's thread
// sanitizer still counts the parent's threads as running in the child and ends it on the first
// such handle ("dup thread with used id"). Stacks larger than any the parent made are never taken
// from that cache.
void give_the_child_fresh_thread_stacks() {
#if defined(__SANITIZE_THREAD__)
    pthread_attr_t larger;
    ::pthread_attr_init(&larger);
    ::pthread_attr_setstacksize(&larger, std::size_t{32} << 20);
    ::pthread_setattr_default_np(&larger);
    ::pthread_attr_destroy(&larger);
#endif
}

// A forked run and the two ends of its pipes the test keeps.
struct Child {
    pid_t pid = -1;
    int out = -1;
    int in = -1;
};

Child start_run(const RunPlan& run, const LocalServer& server, const TemporaryFolder& folder,
                const MemoryKeychain& keychain,
                const std::vector<domain_identifiers::ContactIdValue>& contacts) {
    int out[2];
    int in[2];
    if (::pipe2(out, O_CLOEXEC) != 0 || ::pipe2(in, O_CLOEXEC) != 0) {
        throw std::runtime_error("no pipe");
    }
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(out[0]);
        ::close(in[1]);
        give_the_child_fresh_thread_stacks();
        live(run, server, folder, keychain, contacts, out[1], in[0]);
    }
    ::close(out[1]);
    ::close(in[0]);
    return {pid, out[0], in[1]};
}

// Waits up to `timeout` for the child's first byte; none when it ended or went quiet.
std::optional<char> first_record(const Child& child, std::chrono::milliseconds timeout) {
    pollfd ready{child.out, POLLIN, 0};
    if (::poll(&ready, 1, static_cast<int>(timeout.count())) != 1) {
        return std::nullopt;
    }
    char kind = 0;
    return ::read(child.out, &kind, 1) == 1 ? std::optional(kind) : std::nullopt;
}

struct Ending {
    bool killed = false;
    std::vector<std::uint64_t> acknowledged;
    std::string failure;
};

// Kills the child (when `kill` and it still runs), reaps it and reads what it reported.
Ending end_run(Child& child, bool kill) {
    Ending ending;
    if (kill) {
        ending.killed = ::kill(child.pid, SIGKILL) == 0;
    }
    int status = 0;
    ::waitpid(child.pid, &status, 0);
    ending.killed = ending.killed && WIFSIGNALED(status);
    std::string bytes;
    char buffer[4096];
    for (ssize_t got; (got = ::read(child.out, buffer, sizeof buffer)) > 0;) {
        bytes.append(buffer, static_cast<std::size_t>(got));
    }
    for (std::size_t at = 0; at < bytes.size();) {
        if (bytes[at] == 'A' && at + 9 <= bytes.size()) {
            std::uint64_t number = 0;
            std::memcpy(&number, bytes.data() + at + 1, sizeof number);
            ending.acknowledged.push_back(number);
            at += 9;
        } else {
            ending.failure = bytes.substr(at + 1);
            break;
        }
    }
    ::close(child.out);
    ::close(child.in);
    return ending;
}

// The number n of the "Renamed n" a contact's first name shows; 0 for any other name.
std::uint64_t rename_number(const std::string& first_name) {
    constexpr std::string_view prefix = "Renamed ";
    return first_name.starts_with(prefix) ? std::stoull(first_name.substr(prefix.size())) : 0;
}

TEST(KilledProcess, TwoHundredKillsOfTheApplicationLoseNoAcknowledgedChange) {
    const encryption::testing::ScopedScryptWorkFactor cheap_identity(10);
    const auto began = Clock::now();
    // In memory where the machine has it: a kill loses no written page either way, and the
    // saves of a burst come faster.
    TemporaryFolder folder("orvella-killed-device", std::filesystem::is_directory("/dev/shm")
                                                        ? std::filesystem::path("/dev/shm")
                                                        : std::filesystem::temp_directory_path());
    // The server asks for a snapshot every 4 changes, so kills fall in the device's compaction
    // (the snapshot that replaces the accepted workspace) too.
    devserver::Policy compacting;
    compacting.snapshot_after_changes = 4;
    LocalServer server(compacting);
    MemoryKeychain keychain;
    std::vector<domain_identifiers::ContactIdValue> contacts;
    {
        ScriptedShell shell(server, device(1), folder.path());
        ASSERT_NO_FATAL_FAILURE(onboard_cheaply(shell, server, 5ms));
        ASSERT_NO_FATAL_FAILURE(seed_burst_contacts(shell, contacts));
        keychain = shell.keychain;
    }
    ASSERT_EQ(contacts.size(), burst_size);

    // The highest acknowledged rename of each contact, by its place in `contacts`.
    std::map<std::size_t, std::uint64_t> acknowledged;
    std::size_t acknowledged_count = 0;
    std::size_t lost = 0;
    int kills = 0;
    int checks = 0;
    std::mt19937 random(63);
    const auto check = [&](const std::string& when) {
        ScriptedShell reader(server, device(1), folder.path());
        reader.keychain = keychain;
        const auto stored = stored_workspace(reader);
        for (std::size_t place = 0; place < contacts.size(); ++place) {
            const auto found =
                stored.contacts.find(documents::id::ContactId::from(contacts[place]));
            ASSERT_NE(found, stored.contacts.end()) << when;
            const auto holds = rename_number(found->second.first_name);
            if (acknowledged.contains(place) && holds < acknowledged[place]) {
                ++lost;
                ADD_FAILURE() << when << ": contact " << place << " shows rename " << holds
                              << " after rename " << acknowledged[place] << " was acknowledged";
            }
        }
        EXPECT_THAT(contact_names(stored),
                    UnorderedElementsAreArray(contact_names(server_workspace(reader, server))))
            << when;
        ++checks;
    };

    for (int run = 1; kills < kills_wanted; ++run) {
        ASSERT_LT(run, kills_wanted * 3 / 2) << "too few runs were killed";
        const auto name = "run " + std::to_string(run);
        const bool down = std::bernoulli_distribution(0.3)(random);
        // Every fourth run that finds the server up settles first, for the check.
        const RunPlan plan{static_cast<std::uint64_t>(run) * run_span, !down && run % 4 == 0,
                           static_cast<unsigned>(random())};
        if (down) {
            server.stop();
        }
        auto child = start_run(plan, server, folder, keychain, contacts);
        if (plan.settle_first) {
            const auto record = first_record(child, 30s);
            if (record != 'S') {
                const auto ending = end_run(child, true);
                FAIL() << name << " did not settle: " << ending.failure;
            }
            check(name);
            if (::write(child.in, "g", 1) != 1) {
                FAIL() << name << " went away";
            }
        }
        // A kill anywhere from the launch to the third burst; a server that was down comes back
        // at a moment of its own, before or after the kill.
        const auto kill_after = std::chrono::milliseconds(
            std::uniform_int_distribution<int>(0, down ? 300 : 500)(random));
        const auto back_after =
            std::chrono::milliseconds(std::uniform_int_distribution<int>(0, 400)(random));
        if (down && back_after < kill_after) {
            std::this_thread::sleep_for(back_after);
            server.resume();
            std::this_thread::sleep_for(kill_after - back_after);
        } else {
            std::this_thread::sleep_for(kill_after);
        }
        const auto ending = end_run(child, true);
        if (down && back_after >= kill_after) {
            server.resume();
        }
        ASSERT_TRUE(ending.failure.empty()) << name << ": " << ending.failure;
        kills += ending.killed ? 1 : 0;
        for (const auto number : ending.acknowledged) {
            auto& highest = acknowledged[number % burst_size];
            highest = std::max(highest, number);
        }
        acknowledged_count += ending.acknowledged.size();
    }
    // A last run that only starts and settles, for the check after the last kill.
    auto last = start_run({0, true, 0}, server, folder, keychain, contacts);
    ASSERT_EQ(first_record(last, 30s), 'S');
    check("after the last kill");
    static_cast<void>(::write(last.in, "q", 1));
    end_run(last, false);

    const std::chrono::duration<double> seconds = Clock::now() - began;
    std::cout << "killed " << kills << " runs in " << seconds.count() << " s; "
              << acknowledged_count << " changes acknowledged, " << lost << " lost; " << checks
              << " checks\n";
}

}  // namespace
}  // namespace orvella::e2e
