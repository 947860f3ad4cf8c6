/*
 * Drives the start-up model against an in-memory device and checks which phase it leads to, what
 * it asks for on the way and what it leaves stored. A test prepares a Device, starts a Machine
 * around the model, and lets the Device answer the machine's requests until the model completes or
 * stops with nothing left to ask. The outcome is then read from the machine's result or state,
 * from its request log, and from the disk, keychain and captured warnings. Preparation comes
 * before the run, because answers are taken from the device as it stands at that moment. The time
 * zone test is the exception: it calls the model's functions directly, since the Machine used
 * elsewhere starts with the zone already chosen.
 */
#include "app/core/model/initializing/initializing_model.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/core/effects/asset/response.hpp"
#include "app/core/effects/document/response.hpp"
#include "app/core/effects/identity/response.hpp"
#include "app/core/effects/storage/files/state_files.hpp"
#include "app/core/model/initializing/tests/machine.hpp"
#include "app/core/model/testing/contexts.hpp"
#include "app/core/model/testing/scopes.hpp"
#include "app/core/model/testing/snapshots.hpp"
#include "lib/log/record_capture.hpp"
#include "tests/support/memory_disk.hpp"
#include "tests/support/memory_keychain.hpp"

namespace orvella::model::initializing {
namespace {

using effects::storage::files::CurrentSessionFile;
using effects::storage::files::CurrentSessionStatus;
using effects::storage::files::DeviceFile;
using effects::storage::files::layout::LocalClientScope;
using initialized::system::SelectedTimezone;
using log::Level;
using log::testing::RecordCapture;
using model::testing::sample_key_prefix;
using model::testing::sample_scope;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::Not;
using Machine = testing::Machine<InitializingModel, InitializingTransition, InitializingEvent>;

// Serves both as the answer to "time now" and as the base from which the snapshot times in the
// rebuild cases are counted.
const temporal::time::Instant noon{1'773'144'000, 0};  // 2026-03-10T12:00:00Z
// Doubles as the key under which the identity lies on the memory disk and as the end of the "read
// ..." request text, so a lookup and a check on the requests speak of the same file.
const std::string identity_path = sample_scope().identity_file_path().path().value;

// Builds equal settings on each call, so a test can compare a restart's settings with a second
// call instead of keeping the first value.
LaunchSettings launch() {
    LaunchSettings settings;
    settings.environment = {effects::environment::RuntimeKind::Production,
                            effects::environment::ApiBaseUrl{"https://api.orvella.test"}};
    return settings;
}

// A zone that is already settled, which lets a started machine go straight to gathering: Device
// has no answer for a time zone request.
SelectedTimezone utc() {
    return {SelectedTimezone::Overridden{temporal::timezone::Timezone::utc()}};
}

// Only starts the model; the first requests wait unanswered until run or answer is called, which
// leaves room for a test to send events before them.
Machine started() {
    return Machine(InitializingModel::start(launch(), utc()), &InitializingModel::update);
}

// The device as the gathering finds it, and the answers it gives.
struct Device {
    orvella::testing::support::MemoryDisk disk;
    orvella::testing::support::MemoryKeychain keychain;
    // A folder where nothing can be moved, as a read-only one.
    bool renames_refused = false;
    // A keyring service that does not answer: every secret fetch fails.
    bool keyring_down = false;

    // Each device begins with a valid device file, which is why "device.toml" turns up in the file
    // lists that the tests expect, even after a cleanup.
    Device() {
        disk.put(
            "device.toml",
            DeviceFile{
                api::id::DevicePublicId::from_str("0f0e0d0c-0b0a-4908-8706-050403020100").value()}
                .to_payload()
                .value()
                .bytes);
    }
    // The user and client are those of sample_scope() whatever the status, so the file points at
    // the same client folder that identity() fills and the scope checks compare with.
    void session(CurrentSessionStatus status) {
        const auto scope = sample_scope();
        disk.put("current-session.toml",
                 CurrentSessionFile{scope.user, scope.client, status}.to_payload().value().bytes);
    }
    // Stores the token and the access state together, since the cases treat credentials as present
    // or absent as a whole. The prefix ties them to the sample client.
    void credentials() {
        keychain.put(sample_key_prefix + ".clientToken", "ct_0123456789abcdef");
        keychain.put(sample_key_prefix + ".clientAccessState", "active");
    }
    // Independent of session(): a case can leave an identity without a session, or a session
    // without its identity, and both are used below.
    void identity() {
        disk.put(identity_path, model::testing::sample_encrypted_context().identity().bytes());
    }

    // Answers request i of the machine from the device.
    void answer(Machine& machine, std::size_t i) {
        // The request is chosen by its described text, then fetched by its type for the answer.
        // The branches run from the particular to the general, so a new kind of request needs its
        // own branch above the last one, and a changed description has to be changed here too.
        const auto& requests = machine.requests;
        // A copy of the text, so it stays valid after the list returned by described() is gone and
        // while an answer makes the machine add requests.
        const auto text = requests.described().at(i);
        // Has to stand before the general secret branch, which would otherwise answer the fetch
        // from the keychain. Only fetches fail here; storing and deleting still reach the keychain
        // while the keyring is down.
        if (keyring_down && text.starts_with("fetch secret")) {
            using effects::secret::SecretResponse;
            // The failure has to name the key that was asked for, so the fetch is unpacked from
            // its request first.
            const auto& fetch = orvella::get<effects::secret::SecretRequest::Fetch>(
                requests.at<effects::secret::SecretRequest>(i).value);
            machine.answer(i, SecretResponse{SecretResponse::FetchError{
                                  fetch.key, "The name is not activatable"}});
        } else if (text.starts_with("fetch secret") || text.starts_with("store secret") ||
                   text.starts_with("delete secret")) {
            // One branch serves fetch, store and delete, as the memory keychain takes the whole
            // request and keeps its own contents up to date.
            machine.answer(i, keychain.answer(requests.at<effects::secret::SecretRequest>(i)));
        } else if (text == "time now") {
            machine.answer(i, effects::time::TimeResponse{effects::time::TimeResponse::Now{noon}});
        } else if (text == "device context") {
            machine.answer(i, effects::device::DeviceResponse{
                                  effects::device::DeviceResponse::Context{{"Test Machine", {}}}});
        } else if (text == "device identity") {
            machine.answer(
                i, effects::device::DeviceResponse{effects::device::DeviceResponse::Identity{
                       {"0f0e0d0c-0b0a-4908-8706-050403020100"}}});
        } else if (text == "validate identity") {
            // The sample identity does not open with the empty passphrase: it stays locked.
            machine.answer(
                i, effects::identity::IdentityResponse{effects::identity::ValidateIdentityResponse{
                       effects::identity::ValidateIdentityResponse::WrongPassphrase{}}});
        } else if (text == "reset document runtime") {
            machine.answer(
                i, effects::document::DocumentResponse{effects::document::ResetRuntimeResponse{
                       effects::document::ResetRuntimeResponse::Done{}}});
        } else if (text == "forget asset identity") {
            machine.answer(i,
                           effects::asset::AssetResponse{effects::asset::ForgetIdentityResponse{}});
        } else if (renames_refused && text.starts_with("rename ")) {
            using effects::storage::response::StorageResponse;
            // Refuses just the move and leaves the disk unchanged; reads and writes still go to
            // the disk through the branch below.
            machine.answer(i, StorageResponse{StorageResponse::Error{"read-only folder"}});
        } else {
            // What no earlier branch claimed is taken to be a storage request, and the disk both
            // changes and answers. A request of another type arriving here would be asked for
            // under the wrong type.
            machine.answer(i, disk.answer(requests.at<effects::storage::StorageRequest>(i)));
        }
    }

    // Answers every request as it comes, the oldest first or the newest first, until none is
    // left or the model completed.
    void run(Machine& machine, bool newest_first = false) {
        // Flags are kept by request index and start out empty on each call, so a second run on the
        // same machine would answer from request 0 again. Tests that go on after a run answer the
        // added requests by index themselves.
        std::vector<bool> answered;
        while (!machine.completed()) {
            // An answer can make the model ask for more, so the flags grow to the present number
            // of requests on each pass: the old ones keep their value and the new ones start as
            // open.
            answered.resize(machine.requests.size(), false);
            std::vector<std::size_t> open;
            for (std::size_t i = 0; i < answered.size(); ++i) {
                if (!answered[i]) {
                    open.push_back(i);
                }
            }
            // Nothing left to answer and still not completed: the model has stopped, as it does on
            // a failure. Returning keeps this from looping forever, and the caller tells the two
            // endings apart with completed().
            if (open.empty()) {
                return;
            }
            // With requests 1 and 3 open, the oldest-first order answers 1 and the newest-first
            // order answers 3. Requests that an answer brings in join the choice on the next pass,
            // so the newest-first order takes them before older ones.
            const auto next = newest_first ? open.back() : open.front();
            answered[next] = true;
            answer(machine, next);
        }
    }
};

// Looks through the machine's whole request log, answered or not. A short prefix covers a whole
// kind of request: "fetch secret" matches a fetch of whichever key, while adding the key narrows
// it to one.
bool asked_for(const Machine& machine, const std::string& prefix) {
    const auto lines = machine.requests.described();
    return std::any_of(lines.begin(), lines.end(),
                       [&prefix](const auto& line) { return line.starts_with(prefix); });
}

// Where the gathering leads from what the device holds, whichever answer comes last.
TEST(InitializingModel, TheGatheredDeviceDecidesTheNextPhase) {
    enum class Expect { AuthenticatingFresh, AuthenticatingWithIdentity, Authenticated };
    struct Case {
        std::string name;
        std::function<void(Device&)> prepare;
        Expect expect;
        // Checked in both directions: a case with false fails if the token is asked for, so a
        // device without an active session must not touch the keychain.
        bool reads_keychain;
        // The full list in order, apart from the damaged-file warnings that are filtered out
        // before the comparison. An empty list means that no other warning is accepted.
        std::vector<std::string> warnings;
    };
    const Case cases[] = {
        {"no current session", [](Device&) {}, Expect::AuthenticatingFresh, false, {}},
        {"unparsable current session",
         [](Device& device) { device.disk.put_text("current-session.toml", "status = 7"); },
         Expect::AuthenticatingFresh,
         false,
         {}},
        {"logged out with an identity",
         [](Device& device) {
             device.session(CurrentSessionStatus::LoggedOut);
             device.identity();
         },
         Expect::AuthenticatingWithIdentity,
         false,
         {}},
        {"active with credentials and identity",
         [](Device& device) {
             device.session(CurrentSessionStatus::Active);
             device.credentials();
             device.identity();
         },
         Expect::Authenticated,
         true,
         {}},
        {"active without credentials",
         [](Device& device) {
             device.session(CurrentSessionStatus::Active);
             device.identity();
         },
         Expect::AuthenticatingWithIdentity,
         true,
         {}},
        {"active with credentials and no identity",
         [](Device& device) {
             device.session(CurrentSessionStatus::Active);
             device.credentials();
         },
         Expect::AuthenticatingFresh,
         true,
         {"security context present but encryption context missing — treating as "
          "unauthenticated"}},
    };
    for (const auto& item : cases) {
        // The answers to requests that are open together may come in different orders, and the
        // outcome must not hang on which is last. The six cases therefore make twelve runs, each
        // with its own device, machine and log capture.
        for (const bool newest_first : {false, true}) {
            SCOPED_TRACE(item.name + (newest_first ? ", newest answer first" : ", oldest first"));
            RecordCapture capture;
            Device device;
            item.prepare(device);
            auto machine = started();
            device.run(machine, newest_first);
            ASSERT_TRUE(machine.completed());
            const auto& value = machine.result().value;
            switch (item.expect) {
                case Expect::AuthenticatingFresh:
                    ASSERT_TRUE(
                        orvella::holds_alternative<InitializingTransition::Authenticating>(value));
                    // No identity is carried over to the sign-in. This holds for the active
                    // session without an identity too, even though its credentials were found.
                    EXPECT_FALSE(
                        orvella::get<InitializingTransition::Authenticating>(value).earlier);
                    break;
                case Expect::AuthenticatingWithIdentity:
                    ASSERT_TRUE(
                        orvella::holds_alternative<InitializingTransition::Authenticating>(value));
                    // The identity with the scope it was stored under, for a client that a
                    // signed-out session left waiting for approval.
                    ASSERT_TRUE(
                        orvella::get<InitializingTransition::Authenticating>(value).earlier);
                    EXPECT_EQ(
                        orvella::get<InitializingTransition::Authenticating>(value).earlier->scope,
                        sample_scope());
                    break;
                case Expect::Authenticated:
                    ASSERT_TRUE(
                        orvella::holds_alternative<InitializingTransition::Authenticated>(value));
                    // The scope has to be the one written in the session file, which shows that
                    // the model resumes that client and not just some client.
                    EXPECT_EQ(orvella::get<InitializingTransition::Authenticated>(value).scope,
                              sample_scope());
                    break;
            }
            EXPECT_EQ(asked_for(machine, "fetch secret " + sample_key_prefix + ".clientToken"),
                      item.reads_keychain);
            auto warnings = capture.messages(Level::warn);
            // The damaged session's own warnings are the next test's.
            std::erase_if(warnings, [](const std::string& text) {
                return text.starts_with("current-session.toml read error") ||
                       text == "damaged file set aside";
            });
            EXPECT_EQ(warnings, item.warnings);
        }
    }
}

// A session file that does not parse is kept aside, not overwritten by the next sign-in nor
// over a copy kept earlier, and the sign-in is told why it is shown.
TEST(InitializingModel, ADamagedSessionFileIsSetAsideAndTheSignInSaysWhy) {
    RecordCapture capture;
    Device device;
    // The two contents differ by one digit, so the checks after the run can tell the newly damaged
    // file from the copy kept earlier.
    device.disk.put_text("current-session.toml", "status = 7");
    device.disk.put_text("current-session.toml.damaged", "status = 6");
    auto machine = started();
    device.run(machine);
    ASSERT_TRUE(machine.completed());
    const auto* authenticating =
        orvella::get_if<InitializingTransition::Authenticating>(&machine.result().value);
    ASSERT_NE(authenticating, nullptr);
    // This flag is what carries the reason to the sign-in; the transition type alone is the same
    // as for a device without a session.
    EXPECT_TRUE(authenticating->session_damaged);
    // Set aside before the start moves on: no move is left open.
    EXPECT_THAT(device.disk.paths(), ElementsAre("current-session.toml.damaged",
                                                 "current-session.toml.damaged.2", "device.toml"));
    // The earlier copy keeps its name and content, and the new one takes the next free name:
    // "status = 6" stays at ".damaged" and "status = 7" goes to ".damaged.2".
    EXPECT_EQ(device.disk.text("current-session.toml.damaged"), "status = 6");
    EXPECT_EQ(device.disk.text("current-session.toml.damaged.2"), "status = 7");
    EXPECT_THAT(capture.messages(Level::warn),
                Contains(::testing::StartsWith("current-session.toml read error: ")));
}

// A session file that no longer reads names no client, but the client folder it named still
// holds the identity the stored workspace and its unsent changes are encrypted to: when it is the
// only one with an identity, or the one whose snapshot came last, the session is written again
// for it and resumed. Several accounts, clients nothing tells apart, or a folder without its
// identity, are not guessed between: the device signs in afresh.
TEST(InitializingModel, ADamagedSessionFileIsRebuiltFromTheOnlyClientFolder) {
    const auto scope = sample_scope();
    // Serves as the expected result, since a rebuilt session must match it byte for byte, and as
    // the source that the truncated case is cut from.
    const auto intact = CurrentSessionFile{scope.user, scope.client, CurrentSessionStatus::Active}
                            .to_payload()
                            .value()
                            .bytes;
    // The client id is the same as the one given to other_scope below, so a snapshot made for that
    // scope fits this folder.
    const std::string other_client =
        "accounts/11111111-1111-4111-8111-111111111111/clients/33333333-3333-4333-8333-"
        "333333333333";
    const std::string other_account = "accounts/44444444-4444-4444-8444-444444444444";
    // Resumed: signed in as the rebuilt client; with its identity: the sign-in offers the
    // client's identity again, its credentials being gone; afresh: neither.
    enum class Expect { Resumed, SignsInWithItsIdentity, SignsInAfresh };
    struct Case {
        std::string name;
        // Raw bytes and not text, because some cases hold content that is no valid text. The same
        // bytes are expected in the copy set aside.
        std::vector<std::uint8_t> session;
        std::function<void(Device&)> prepare;
        Expect expect;
    };
    const std::vector<std::uint8_t> garbled{0x9f, 0x00, 0x1b, 0xff, 0x22, 0x3d};
    // Takes the first 30 bytes, so the full file has to be at least that long for the range to be
    // valid.
    const std::vector<std::uint8_t> truncated(intact.begin(), intact.begin() + 30);
    // A megabyte of terminal escapes and bells, as hostile bytes a file can hold.
    std::vector<std::uint8_t> hostile;
    // Grows by six bytes a pass and stops at the first size that reaches 1,048,576, so after
    // 174,763 passes the file holds 1,048,578 bytes.
    while (hostile.size() < (1U << 20)) {
        hostile.insert(hostile.end(), {0x1b, ']', '0', ';', 0x07, 0x00});
    }
    // What a client needs in order to be resumed once its session file is written again: the
    // identity and the credentials. It stores no snapshot, so cases that compare times have to add
    // one.
    const auto one_client = [](Device& device) {
        device.identity();
        device.credentials();
    };
    // The two extra scopes differ from the sample only in the client id. One sorts after the
    // sample client and the other before it, so the later snapshot can be tried in both places of
    // a folder listing.
    auto other_scope = scope;
    other_scope.client =
        api::id::ClientPublicId::from_str("33333333-3333-4333-8333-333333333333").value();
    auto first_scope = scope;
    first_scope.client =
        api::id::ClientPublicId::from_str("00000000-0000-4000-8000-000000000000").value();
    // The snapshot of `client` received `offset` seconds from noon.
    const auto cloud_received = [](const LocalClientScope& client, std::int64_t offset) {
        auto file = model::testing::sample_cloud_file(
            model::testing::sample_snapshot(api::client::ClientAccessState::Active, client));
        // The sum is made in signed numbers because offsets can be negative, and is turned back to
        // unsigned only at the end. An offset of -1 gives 1773143999, and -86400 gives 1773057600,
        // noon of the day before.
        file.received_at = {
            static_cast<std::uint64_t>(static_cast<std::int64_t>(noon.seconds) + offset), 0};
        return file.to_payload().value().bytes;
    };
    // The sample client ran at noon, `other` `offset` seconds from it.
    const auto other_client_ran = [&](Device& device, const LocalClientScope& other,
                                      std::int64_t offset) {
        // Must come first: the other client's identity is copied from the one this stores. With
        // the same identity bytes in both folders, the snapshot times are what is left to tell the
        // clients apart.
        one_client(device);
        device.disk.put(scope.cloud_file_path().path().value, cloud_received(scope, 0));
        device.disk.put(other.identity_file_path().path().value, device.disk.at(identity_path));
        device.disk.put(other.cloud_file_path().path().value, cloud_received(other, offset));
    };
    const Case cases[] = {
        {"garbled", garbled, one_client, Expect::Resumed},
        {"truncated", truncated, one_client, Expect::Resumed},
        {"empty", {}, one_client, Expect::Resumed},
        {"oversized with control characters", hostile, one_client, Expect::Resumed},
        {"one client without credentials", garbled, [](Device& device) { device.identity(); },
         Expect::SignsInWithItsIdentity},
        // A stray file or a directory of another name beside the folders is no candidate.
        {"one client beside strays", garbled,
         [&](Device& device) {
             // The plain file "notes" and the folder whose name is no client id are both passed
             // over, even though the latter contains a file called "identity".
             one_client(device);
             device.disk.put_text(model::testing::sample_account_directory + "/clients/notes", "");
             device.disk.put_text(
                 model::testing::sample_account_directory + "/clients/not-a-uuid/identity", "");
         },
         Expect::Resumed},
        {"two client folders", garbled,
         [&](Device& device) {
             // Both folders hold an identity and neither has a snapshot, so no time can decide
             // between them.
             one_client(device);
             device.disk.put(other_client + "/identity", device.disk.at(identity_path));
         },
         Expect::SignsInAfresh},
        // A client whose sign-in never finished keeps no identity of its own yet.
        {"one client beside one waiting for approval", garbled,
         [&](Device& device) {
             // The waiting client's snapshot is an hour later than noon, yet it does not win:
             // without a finished "identity" file the folder does not count, and the sample client
             // is still the only one.
             one_client(device);
             device.disk.put(other_client + "/identity.pending", device.disk.at(identity_path));
             device.disk.put(other_client + "/cloud.toml", cloud_received(other_scope, 3600));
         },
         Expect::Resumed},
        {"the later of two clients, listed first", garbled,
         [&](Device& device) { other_client_ran(device, other_scope, -1); }, Expect::Resumed},
        {"the later of two clients, listed last", garbled,
         [&](Device& device) { other_client_ran(device, first_scope, -86400); }, Expect::Resumed},
        {"two clients whose snapshots came at once", garbled,
         [&](Device& device) { other_client_ran(device, other_scope, 0); }, Expect::SignsInAfresh},
        {"two clients, one snapshot unreadable", garbled,
         [&](Device& device) {
             // The other client first gets a good snapshot from an hour earlier, which would let
             // the sample client win. The next line spoils it, and with one time unknown the order
             // is not guessed from the remaining one.
             other_client_ran(device, other_scope, -3600);
             device.disk.put_text(other_scope.cloud_file_path().path().value, "receivedAt = 7");
         },
         Expect::SignsInAfresh},
        {"two accounts", garbled,
         [&](Device& device) {
             // The second account has an identity in its one client folder as well, so each
             // account taken alone would look clear; together they are not.
             one_client(device);
             device.disk.put(
                 other_account + "/clients/22222222-2222-4222-8222-222222222222/identity",
                 device.disk.at(identity_path));
         },
         Expect::SignsInAfresh},
        {"identity missing", garbled,
         [](Device& device) {
             // The client folder exists because of its snapshot file, but holds no identity.
             // Credentials in the keychain do not make up for that.
             device.credentials();
             device.disk.put_text(sample_scope().cloud_file_path().path().value, "");
         },
         Expect::SignsInAfresh},
    };
    for (const auto& item : cases) {
        SCOPED_TRACE(item.name);
        RecordCapture capture;
        Device device;
        item.prepare(device);
        // Stored after prepare, so each case begins with the damaged file in place whatever its
        // preparation put on the disk.
        device.disk.put("current-session.toml", item.session);
        auto machine = started();
        device.run(machine);
        ASSERT_TRUE(machine.completed());
        const auto& value = machine.result().value;
        // The spoilt file is kept aside either way.
        EXPECT_EQ(device.disk.at("current-session.toml.damaged"), item.session);
        if (item.expect == Expect::SignsInAfresh) {
            const auto* authenticating =
                orvella::get_if<InitializingTransition::Authenticating>(&value);
            ASSERT_NE(authenticating, nullptr);
            EXPECT_TRUE(authenticating->session_damaged);
            EXPECT_FALSE(authenticating->earlier);
            // The damaged file has been moved away and nothing was written in its place, so the
            // next start finds no session instead of the same damage.
            EXPECT_FALSE(device.disk.has("current-session.toml"));
            // With no client chosen there is no key to ask for, so the keychain is left alone even
            // in the cases that hold credentials.
            EXPECT_FALSE(asked_for(machine, "fetch secret"));
            continue;
        }
        // Compared by bytes, so the user, the client and the active status all have to match. This
        // is checked for both remaining outcomes: the session is rebuilt before the credentials
        // are known to be there or gone.
        EXPECT_EQ(device.disk.at("current-session.toml"), intact);
        EXPECT_THAT(capture.messages(Level::warn),
                    Contains("current session rebuilt from a client folder"));
        if (item.expect == Expect::Resumed) {
            const auto* authenticated =
                orvella::get_if<InitializingTransition::Authenticated>(&value);
            ASSERT_NE(authenticated, nullptr);
            EXPECT_EQ(authenticated->scope, scope);
        } else {
            const auto* authenticating =
                orvella::get_if<InitializingTransition::Authenticating>(&value);
            ASSERT_NE(authenticating, nullptr);
            // The session was rebuilt as active but its credentials were missing, so the sign-in
            // gets the client's identity and scope instead of starting with nothing.
            ASSERT_TRUE(authenticating->earlier);
            EXPECT_EQ(authenticating->earlier->scope, scope);
        }
    }
}

// A session file that cannot be set aside is not overwritten by a rebuilt one, and reading it
// damaged a second time leads to the sign-in rather than round again.
TEST(InitializingModel, ADamagedSessionFileThatCannotBeMovedLeadsToTheSignIn) {
    Device device;
    // With an identity and credentials stored, this is the same single client that is resumed in
    // the rebuild cases. The refused move is therefore what keeps it from being resumed here.
    device.identity();
    device.credentials();
    device.disk.put_text("current-session.toml", "status = 7");
    // Set before the run, because the flag is looked at when each rename request is answered.
    device.renames_refused = true;
    auto machine = started();
    device.run(machine);
    ASSERT_TRUE(machine.completed());
    const auto lines = machine.requests.described();
    const auto reads = std::count(lines.begin(), lines.end(), "read current-session.toml");
    // Also bounds the retries: a model that kept returning to the damaged file would ask for more
    // reads than this, or keep the run from ending at all.
    EXPECT_EQ(reads, 2);
    EXPECT_TRUE(
        orvella::holds_alternative<InitializingTransition::Authenticating>(machine.result().value));
    // The original content is still under its own name, so the failed move did not lead to a
    // rebuilt session being written over it.
    EXPECT_EQ(device.disk.text("current-session.toml"), "status = 7");
}

// A start-up that stopped on what the device stores offers two ways on: trying again starts over
// with the same settings and zone; signing in again first sets the stored session aside, so the
// new start leads to the sign-in instead of the same failure.
TEST(InitializingModel, AStoppedStartUpCanBeTriedAgainOrLeftForTheSignIn) {
    struct Case {
        std::string name;
        InitializingEvent way;
        // The whole disk after the event, in no particular order. The two cases differ only in the
        // name of the session file.
        std::vector<std::string> files_after;
    };
    const Case cases[] = {
        {"try again",
         {InitializingEvent::Retry{}},
         {"current-session.toml", "device.toml", identity_path}},
        {"sign in again",
         {InitializingEvent::SignInAgain{}},
         {"current-session.toml.damaged", "device.toml", identity_path}},
    };
    for (const auto& item : cases) {
        SCOPED_TRACE(item.name);
        Device device;
        device.session(CurrentSessionStatus::Active);
        device.credentials();
        // A truncated identity file.
        device.disk.put_text(identity_path, "age-encryption.org/v1\n");
        auto machine = started();
        device.run(machine);
        // The run ended because no request was left open, not because the model reached a result;
        // the reason is then read from its state.
        ASSERT_FALSE(machine.completed());
        const auto* failed = orvella::get_if<InitializingModel::Failed>(&machine.state().kind());
        ASSERT_NE(failed, nullptr);
        EXPECT_THAT(failed->message, ::testing::HasSubstr("parse"));
        EXPECT_FALSE(failed->keyring) << "a file, not the keyring, stopped it";

        // Marks where the requests caused by the chosen event begin. Calling run again would
        // answer the older ones a second time, so only those from this index on are answered.
        const auto before = machine.requests.size();
        machine.send(item.way);
        // The size is read again on each pass, as an answer may add requests. If the event adds
        // none, as a plain restart may, the loop does nothing.
        for (std::size_t i = before; i < machine.requests.size(); ++i) {
            device.answer(machine, i);
        }
        ASSERT_TRUE(machine.completed());
        const auto& restart = orvella::get<InitializingTransition::Restart>(machine.result().value);
        EXPECT_EQ(restart.launch, launch());
        EXPECT_EQ(restart.timezone, utc());
        auto files = device.disk.paths();
        // Both lists are sorted before they are compared, so the check depends on which files
        // exist and not on how the disk or the case lists them.
        std::sort(files.begin(), files.end());
        auto expected = item.files_after;
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(files, expected);
    }
}

// A keyring that cannot be read at start-up stops it on the keyring, whose only way on is trying
// again: signing in again would set aside the session the keyring still keeps, so it is refused
// and the stored session stays where it is. Trying again once the keyring answers opens it.
TEST(InitializingModel, AKeyringThatCannotBeReadIsTriedAgainAndNeverLeadsToTheSignIn) {
    Device device;
    device.session(CurrentSessionStatus::Active);
    device.credentials();
    device.identity();
    // The session, credentials and identity are all in order, so the failing fetch is the one
    // thing that can stop this start.
    device.keyring_down = true;
    auto machine = started();
    device.run(machine);
    ASSERT_FALSE(machine.completed());
    const auto* failed = orvella::get_if<InitializingModel::Failed>(&machine.state().kind());
    ASSERT_NE(failed, nullptr);
    // This flag tells the two kinds of stop apart: it is false for the unreadable identity file in
    // the test above, where signing in again is allowed.
    EXPECT_TRUE(failed->keyring);

    const auto before = machine.requests.size();
    machine.send({InitializingEvent::SignInAgain{}});
    const auto lines = machine.requests.described();
    // Only requests added by the refused event are looked at. If it added none the range is empty
    // and the check holds, which is the plainest form of a refusal.
    EXPECT_TRUE(std::none_of(lines.begin() + static_cast<std::ptrdiff_t>(before), lines.end(),
                             [](const std::string& line) { return line.starts_with("rename"); }))
        << "the session is not set aside";
    EXPECT_FALSE(machine.completed());
    EXPECT_TRUE(device.disk.has("current-session.toml"));

    device.keyring_down = false;
    // Completes at once, with no request to answer in between: the model hands over to a new
    // start, and reading the keyring again is that start's work.
    machine.send({InitializingEvent::Retry{}});
    ASSERT_TRUE(machine.completed());
    EXPECT_TRUE(
        orvella::holds_alternative<InitializingTransition::Restart>(machine.result().value));
    EXPECT_TRUE(device.disk.has("current-session.toml"));
}

// An invalidated session is neither resumed nor offered at the sign-in. Its files and keychain
// entries are removed, and the start then begins again with the same settings and zone on a device
// that holds only its device file.
TEST(InitializingModel, AnInvalidatedClientIsCleanedUpAndInitializationRestarts) {
    Device device;
    device.session(CurrentSessionStatus::Invalidated);
    device.credentials();
    device.identity();
    auto machine = started();
    device.run(machine);
    ASSERT_TRUE(machine.completed());
    const auto& restart = orvella::get<InitializingTransition::Restart>(machine.result().value);
    EXPECT_EQ(restart.launch, launch());
    EXPECT_EQ(restart.timezone, utc());
    // The cleanup removes entries without reading them first: deletions are described as "delete
    // secret", so they do not match this prefix. The identity file is not read either, though it
    // was present.
    EXPECT_FALSE(asked_for(machine, "fetch secret"));
    EXPECT_FALSE(asked_for(machine, "read " + identity_path));
    EXPECT_THAT(device.disk.paths(), ElementsAre("device.toml"));
    EXPECT_TRUE(device.keychain.keys().empty());
}

// Events that do not fit the present phase are dropped with a warning. They are sent before the
// first answer, and the start must still run to its end afterwards as if they had not come.
TEST(InitializingModel, LateAndMisroutedEventsChangeNothing) {
    RecordCapture capture;
    Device device;
    auto machine = started();
    // The zone was handed over when the model started, so this answer has nothing to resolve. Even
    // as a failure it must not stop the start.
    machine.send({InitializingEvent::TimezoneResolved{
        {effects::time::timezone::TimezoneResponse::Failed{"late"}}}});
    // The session has not been read yet, so no cleanup is under way that this event could move
    // forward.
    machine.send({InitializingEvent::FulfillingClientInvalidation{
        {fulfilling_client_invalidation::FulfillingClientInvalidationEvent::RuntimeReset{}}}});
    machine.send({InitializingEvent::SecurityContext{}});
    device.run(machine);
    ASSERT_TRUE(machine.completed());
    // One warning for each event, in the order they were sent. The list is exact, so the ordinary
    // run on a device without a session must add none of its own.
    EXPECT_THAT(capture.messages(Level::warn),
                ElementsAre("timezone response after calendar was resolved, ignoring event",
                            "client-invalidation cleanup event before cleanup state started, "
                            "ignoring event",
                            "security event after already initialized, ignoring"));
}

TEST(InitializingModel, TheTimeZoneIsSettledFirst) {
    struct Case {
        std::string name;
        effects::time::timezone::TimezoneSelection selection;
        // Empty where the choice fails by itself: an overridden name is checked inside
        // select_timezone, without asking the device.
        std::optional<effects::time::timezone::TimezoneResponse> device_answer;
        std::string failure;
    };
    using effects::time::timezone::TimezoneResponse;
    using Selection = effects::time::timezone::TimezoneSelection;
    // The cases cover a bad name from the settings, a device that cannot tell its zone, and a
    // device that gives an unknown name. The last ends with the same message as the first, since
    // both names fail the same check.
    const Case cases[] = {
        {"unknown overridden zone",
         {Selection::Overridden{{effects::time::timezone::Timezone::Named{"Mars/Olympus"}}}},
         std::nullopt,
         "Invalid startup timezone: "},
        {"device zone unknown",
         {Selection::Default{}},
         TimezoneResponse{TimezoneResponse::Failed{"no zone"}},
         "Could not resolve the device timezone: no zone"},
        {"device zone unknown name",
         {Selection::Default{}},
         TimezoneResponse{
             TimezoneResponse::Resolved{{effects::time::timezone::Timezone::Named{"Nowhere"}}}},
         "Invalid startup timezone: "},
    };
    for (const auto& item : cases) {
        SCOPED_TRACE(item.name);
        auto started = InitializingModel::select_timezone(launch(), item.selection);
        InitializingModel model = std::move(started.state);
        if (item.device_answer) {
            auto outcome = InitializingModel::update(
                std::move(model), {InitializingEvent::TimezoneResolved{*item.device_answer}});
            // Alternative 0 of the outcome carries the next state of a model that has not
            // completed. The model is moved into update and has to be taken back from there before
            // it is looked at again.
            model = std::move(orvella::get<0>(outcome.arm).state);
        }
        const auto* failed = orvella::get_if<InitializingModel::Failed>(&model.kind());
        ASSERT_NE(failed, nullptr);
        EXPECT_THAT(failed->message, ::testing::StartsWith(item.failure));

        // Begins only after the failure, so the exact list below covers just the event sent next
        // and not what the failure itself may have logged.
        RecordCapture capture;
        auto after =
            InitializingModel::update(std::move(model), {InitializingEvent::CurrentSessionRead{}});
        // A late answer to the gathering must not bring a failed start back to life; the state
        // stays as it was and the event is only logged.
        EXPECT_TRUE(orvella::holds_alternative<InitializingModel::Failed>(
            orvella::get<0>(after.arm).state.kind()));
        EXPECT_THAT(
            capture.messages(Level::warn),
            ElementsAre(::testing::StartsWith(
                "initializing event received after initialization failed: current session read")));

        // Trying again asks for the device's zone anew.
        auto again = InitializingModel::update(std::move(orvella::get<0>(after.arm).state),
                                               {InitializingEvent::Retry{}});
        // This holds for the first case too: its overridden name has already failed, and Retry
        // does not go back to that name but on to the device's zone.
        EXPECT_TRUE(orvella::holds_alternative<InitializingModel::ResolvingTimezone>(
            orvella::get<0>(again.arm).state.kind()));
    }
}

}  // namespace
}  // namespace orvella::model::initializing
