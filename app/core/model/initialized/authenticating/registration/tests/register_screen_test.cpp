// The register screen driven through the command probe: the stages of each kind of registration
// in the order they run, the failures that end it, and the answers that arrive in another stage.
#include "app/core/model/initialized/authenticating/registration/register_screen.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "app/core/api/json/document.hpp"
#include "app/core/effects/document/request.hpp"
#include "app/core/effects/document/response.hpp"
#include "app/core/effects/identity/request.hpp"
#include "app/core/effects/storage/files/layout.hpp"
#include "app/core/effects/storage/request.hpp"
#include "app/core/model/initialized/authenticating/registration/tests/fixtures.hpp"
#include "app/core/model/initializing/tests/machine.hpp"
#include "lib/log/record_capture.hpp"

namespace orvella::model::initialized::authenticating::registration {
namespace {

using namespace testing;
using api::auth::register_::PostAuthRegisterRequest;
using effects::clipboard::ClipboardRequest;
using effects::clipboard::ClipboardResponse;
using effects::document::CreateInitialWorkspaceSnapshotRequest;
using effects::document::CreateInitialWorkspaceSnapshotResponse;
using effects::document::DocumentRequest;
using effects::document::DocumentResponse;
using effects::document::DocumentRuntimeError;
using effects::http::HttpEffect;
using effects::identity::GenerateIdentityResponse;
using effects::identity::IdentityRequest;
using effects::identity::IdentityResponse;
using effects::storage::response::StorageResponse;
using enter_name::EnterNameEvent;
using recovery_key::AcknowledgmentChoice;
using recovery_key::RecoveryKeyEvent;
using ::testing::ElementsAre;
using ::testing::EndsWith;
using Requirement = api::auth::verify::RegistrationRequirement;
using Screen =
    initializing::testing::Machine<RegisterScreen, RegistrationTransition, RegistrationEvent>;

// The probe gets an update function that hands the same captured copy of the system to every
// event. A test that needs another device name or environment must therefore set it before calling
// this, since later changes to its own copy do not reach the screen.
Screen start(Requirement requirement, system::SystemContext system = device_system()) {
    return Screen(RegisterScreen::start(std::move(requirement)),
                  [system](RegisterScreen screen, RegistrationEvent event) {
                      return RegisterScreen::update(std::move(screen), std::move(event), system);
                  });
}

// Carries a token but no user, so the user id is taken from the name prompt, the stage where this
// kind of registration begins.
Requirement account() {
    return {Requirement::Account{registration_token()}};
}
// The user is already known here, so the name prompt is skipped and the identity is requested at
// once. The server's later reply is compared with known_user.
Requirement device() {
    return {Requirement::Device{registration_token(), known_user}};
}
// Takes the same path as device(), but its register body has no device name.
Requirement client() {
    return {Requirement::Client{registration_token(), known_user}};
}

// Wraps a name event the way the screen receives it, so tests go through the same update as other
// answers.
RegistrationEvent name(EnterNameEvent event) {
    return {RegistrationEvent::EnterName{event}};
}
// Serves for input and for expected content alike. The source is set to User in both, so comparing
// a field with typed(...) covers the source as well as the text.
forms::forms::text::content::TextContent typed(std::string text) {
    return {std::move(text), forms::forms::text::content::ContentSource::User};
}

// The default names carry stray spaces on purpose: " Ada " and "Li  " must come out as "Ada" and
// "Li" in the snapshot and in the register body. Three events are sent, and the last leaves the
// prompt only if both names are valid.
void enter_names(Screen& screen, std::string first = " Ada ", std::string last = "Li  ") {
    screen.send(name({EnterNameEvent::FirstName{typed(std::move(first))}}));
    screen.send(name({EnterNameEvent::LastName{typed(std::move(last))}}));
    screen.send(name({EnterNameEvent::Submit{}}));
}

// Stages are compared by their text, the same wording the warnings about ignored events use, as in
// "stage is name prompt".
std::string stage_of(Screen& screen) {
    return to_string(screen.state().stage);
}

// The registered ids, as the stage waiting for the identity holds them.
const PendingRegistration& pending(Screen& screen) {
    // Valid only before the identity answer arrives, because the stage is replaced then. The
    // reference points into the screen's state, so callers copy the id they need before sending
    // anything further.
    return orvella::get<identity::GeneratingIdentityStage>(screen.state().stage.value).registration;
}

// Builds the document runtime's answer to a recorded request, echoing the id that request carried
// so that the reply belongs to it. The index must be that of a document request; an error in the
// result gives a failed reply, a value a successful one.
DocumentResponse snapshot_reply(const Screen& screen, std::size_t request,
                                initial_workspace::GeneratingInitialWorkspaceStageEvent result) {
    const auto& asked = orvella::get<CreateInitialWorkspaceSnapshotRequest>(
        screen.requests.at<DocumentRequest>(request).value);
    if (!result) {
        return {CreateInitialWorkspaceSnapshotResponse{asked.document_request_id,
                                                       {std::move(result).error()}}};
    }
    return {CreateInitialWorkspaceSnapshotResponse{asked.document_request_id,
                                                   {std::move(result).value()}}};
}

const StorageResponse written{StorageResponse::Written{}};

// Decodes the bytes that were going to the server, so the tests check the JSON itself and not the
// object it was made from. The index must be that of an HTTP request.
PostAuthRegisterRequest register_body(const Screen& screen, std::size_t request) {
    const auto& body = screen.requests.at<HttpEffect>(request).request.body;
    return api::json::decode<PostAuthRegisterRequest>(std::string(body.begin(), body.end()))
        .value();
}

// Header names are compared exactly, so the name has to be sent in lower case to be found.
std::string authorization(const Screen& screen, std::size_t request) {
    for (const auto& header : screen.requests.at<HttpEffect>(request).request.headers) {
        if (header.name == "authorization") {
            return header.value;
        }
    }
    // With no such header the comparison in the test fails against an empty string and shows what
    // was expected.
    return "";
}

// Use after checking that the screen has completed, and only for a success: a failed registration
// holds the other kind of result.
const RegistrationTransition::Registered& registered(const Screen& screen) {
    return orvella::get<RegistrationTransition::Registered>(screen.result().value);
}

TEST(RegisterScreen, NamePromptWaitsForValidNamesAndAsksNothingBefore) {
    log::testing::RecordCapture capture("model=info");
    auto screen = start(account());
    EXPECT_EQ(stage_of(screen), "name prompt");
    EXPECT_EQ(screen.requests.size(), 0u);

    // A first name made of spaces alone counts as empty, so the submit is refused although the
    // last name is fine.
    enter_names(screen, "   ", " Li ");
    const auto& prompt =
        orvella::get<enter_name::EnterNameStage>(screen.state().stage.value).screen;
    EXPECT_FALSE(prompt.can_submit());
    // The field keeps the spaces exactly as typed. Trimming shows up in what is sent on, not in
    // the prompt.
    EXPECT_EQ(prompt.first_name.content(), typed("   "));
    EXPECT_EQ(stage_of(screen), "name prompt");
    EXPECT_EQ(screen.requests.size(), 0u);
    // One render for the start and one for each of the three events: a refused submit still
    // renders.
    EXPECT_EQ(screen.requests.renders(), 4u);
    EXPECT_THAT(capture.messages(log::Level::warn),
                ElementsAre("name submit fired with invalid fields; the view should gate this on "
                            "can_submit"));
}

// Answers are given by the index of the request they belong to, so the order of requests is part
// of the test: 0 identity, 1 workspace snapshot, 2 identity file, 3 session file, 4 register call,
// 5 clipboard. A new step in between shifts the indexes after it.
TEST(RegisterScreen, NewUserRunsEveryStageInOrderAndEndsWhenTheKeyIsSaved) {
    log::testing::RecordCapture capture("model=info");
    auto screen = start(account());
    const auto& prompt = orvella::get<enter_name::EnterNameStage>(screen.state().stage.value);
    // Both ids exist before any name is entered. They are copied here because the submit replaces
    // the stage that prompt refers to.
    const auto user = prompt.user_id;
    const auto client_id = prompt.client_id;

    enter_names(screen);
    EXPECT_EQ(stage_of(screen), "generating identity");
    ASSERT_THAT(screen.requests.described(), ElementsAre("generate identity"));
    const auto& generate = orvella::get<IdentityRequest::GenerateIdentity>(
        screen.requests.at<IdentityRequest>(0).value);
    // A new account asks for recovery material along with the identity, with an empty passphrase;
    // the finished context is expected to hold an empty one too.
    EXPECT_TRUE(generate.with_recovery_key);
    EXPECT_EQ(generate.passphrase.text(), "");

    auto recovery = recovery_material();
    // The texts are noted before the answer goes in, so each can be followed to its destination:
    // the key to the clipboard, both recipients to the snapshot request and the register body.
    const auto key_text = recovery.recovery_key.text();
    const auto recovery_recipient = recovery.recovery_recipient.text();
    const auto identity_recipient = recipient_text();
    screen.answer(0, IdentityResponse{generated(recovery, identity_recipient)});
    EXPECT_EQ(stage_of(screen), "generating initial workspace");
    ASSERT_EQ(screen.requests.described().at(1), "document request");
    const auto& snapshot = orvella::get<CreateInitialWorkspaceSnapshotRequest>(
        screen.requests.at<DocumentRequest>(1).value);
    // The workspace is to be encrypted for two recipients, the recovery one first and the identity
    // second. The checks below rely on that order.
    ASSERT_EQ(snapshot.recipients.items().size(), 2u);
    EXPECT_EQ(snapshot.recipients.items()[0].to_string(), recovery_recipient);
    EXPECT_EQ(snapshot.recipients.items()[1].to_string(), identity_recipient);
    EXPECT_EQ(snapshot.workspace.user_first_name, "Ada");
    EXPECT_EQ(snapshot.workspace.user_last_name, "Li");
    EXPECT_EQ(snapshot.workspace.align_context,
              "Build stronger relationships with the people whose priorities I support.");
    EXPECT_EQ(snapshot.workspace.network_context, "Grow my broader community.");

    const auto workspace = effects::identity::testing::encrypted_to_a_key();
    screen.answer(1, snapshot_reply(screen, 1, workspace));
    EXPECT_EQ(stage_of(screen), "storing encryption context");
    // Builds the path from the ids of the name prompt, which shows that the file lands under the
    // same user and client the server is told about later. Production adds no folder in front,
    // unlike the staging case in the next test.
    const effects::storage::files::layout::LocalClientScope scope{
        effects::environment::RuntimeKind::Production, api::client::details::ShellType::Linux, user,
        client_id};
    const auto identity_path = scope.identity_file_path().path().value;
    EXPECT_EQ(identity_path, "accounts/" + api::id::to_string(user) + "/clients/" +
                                 api::id::to_string(client_id) + "/identity");
    // The write goes to a .tmp path and from there to the final one, so the description names
    // both.
    EXPECT_EQ(screen.requests.described().at(2),
              "write " + identity_path + ".tmp -> " + identity_path);

    // Before the server hears of the account, the device marks itself signed out of it, so a
    // close from here on signs in to that account instead of asking to be admitted to it.
    screen.answer(2, written);
    // The stage name does not change between the two writes. The first written answer asks for the
    // session file, and the second lets the register call go out.
    EXPECT_EQ(stage_of(screen), "storing encryption context");
    EXPECT_EQ(screen.requests.described().at(3),
              "write current-session.toml.tmp -> current-session.toml");
    screen.answer(3, written);
    EXPECT_EQ(stage_of(screen), "registering with cloud");
    // The fifth request is the first one to reach the server; by now both files have been reported
    // as written.
    EXPECT_EQ(screen.requests.described().at(4), "POST https://api.orvella.test/v2/auth/register");
    EXPECT_EQ(authorization(screen, 4), "Bearer rt_register");
    const auto body = register_body(screen, 4);
    const auto& sent = orvella::get<PostAuthRegisterRequest::Account>(body.value);
    EXPECT_EQ(sent.user_id, user);
    EXPECT_EQ(sent.profile.first_name.as_str(), "Ada");
    EXPECT_EQ(sent.profile.last_name.as_str(), "Li");
    EXPECT_EQ(sent.recovery_public_key.to_string(), recovery_recipient);
    // The encrypted workspace from the document runtime is passed on unchanged, so it is compared
    // whole.
    EXPECT_EQ(sent.encrypted_workspace, workspace);
    EXPECT_EQ(sent.device.name.as_str(), "Work laptop");
    EXPECT_EQ(sent.device.client.client_id, client_id);
    // The server gets the public half of the identity that was just stored. The recovery recipient
    // travels separately, as recovery_public_key.
    EXPECT_EQ(sent.device.client.public_key.to_string(), identity_recipient);

    // A pending client carries no account, so no user is compared.
    screen.answer(4, register_reply(snapshot_json("pending", client_id)));
    EXPECT_EQ(stage_of(screen), "recovery key");
    ASSERT_EQ(screen.requests.described().at(5), "copy to clipboard");
    // The key goes to the clipboard as soon as its stage is shown, with no event from the user
    // asking for it.
    EXPECT_EQ(
        orvella::get<ClipboardRequest::WriteText>(screen.requests.at<ClipboardRequest>(5).value)
            .text,
        key_text);
    screen.answer(5, ClipboardResponse{ClipboardResponse::Copied{}});
    // A successful copy does not count as saving the key. The registration stays open until the
    // user acknowledges it.
    EXPECT_FALSE(screen.completed());

    // This acknowledgement ends the registration without a further request, so the total below
    // stays at six.
    screen.send({RegistrationEvent::RecoveryKey{
        {RecoveryKeyEvent::Acknowledge{AcknowledgmentChoice::YesSaved}}}});
    ASSERT_TRUE(screen.completed());
    const auto& done = registered(screen);
    EXPECT_EQ(api::auth::authentication::to_string(done.authentication), "bearer");
    // The result keeps the access state the server gave, here pending, so a finished registration
    // does not mean an active client.
    EXPECT_EQ(done.snapshot.access_state(), api::client::ClientAccessState::Pending);
    EXPECT_EQ(done.user_id, user);
    EXPECT_EQ(done.client_id, client_id);
    ASSERT_TRUE(done.context.is_unlocked());
    EXPECT_TRUE(done.context.passphrase()->is_empty());
    EXPECT_EQ(screen.requests.size(), 6u);
    // The exact list pins the order of the steps, and the success record names the kind of
    // authentication, not the token.
    EXPECT_THAT(capture.messages(log::Level::info),
                ElementsAre("starting new user registration by asking the user for their name",
                            "requesting identity generation",
                            "requesting initial workspace snapshot from document runtime",
                            "initial workspace snapshot generated",
                            "storing encryption context before registering",
                            "canonical identity stored, waiting to register",
                            "new account marked as signed out until registered",
                            "sending register request", "registration succeeded: bearer",
                            "showing recovery key after new-user registration",
                            "recovery key saved, completing registration"));
}

// The shorter path has three requests: 0 identity, 1 identity file, 2 register call. There is no
// snapshot, no session file and no clipboard, because the account already exists and no recovery
// key is made.
TEST(RegisterScreen, NewDeviceKeepsTheServersUserAndEndsWithoutARecoveryKey) {
    log::testing::RecordCapture capture("model=info");
    auto system = device_system();
    // Set before start, which copies the system.
    system.launch.environment = effects::environment::RuntimeKind::Staging;
    auto screen = start(device(), system);
    EXPECT_EQ(stage_of(screen), "generating identity");
    EXPECT_EQ(screen.requests.renders(), 1u);
    ASSERT_THAT(screen.requests.described(), ElementsAre("generate identity"));
    // No recovery key is requested, which is also why the answer below can come with std::nullopt.
    // The same answer would end a new account's registration.
    EXPECT_FALSE(orvella::get<IdentityRequest::GenerateIdentity>(
                     screen.requests.at<IdentityRequest>(0).value)
                     .with_recovery_key);
    // The user comes from the requirement and is not made up locally; the client id is read now
    // because the next answer ends this stage.
    EXPECT_EQ(pending(screen).user_id(), known_user);
    const auto client_id = pending(screen).client_id();

    const auto identity_recipient = recipient_text();
    screen.answer(0, IdentityResponse{generated(std::nullopt, identity_recipient)});
    EXPECT_EQ(stage_of(screen), "storing encryption context");
    // Staging keeps its files apart from production's.
    EXPECT_THAT(screen.requests.described().at(1),
                EndsWith("-> environments/staging/accounts/" + api::id::to_string(known_user) +
                         "/clients/" + api::id::to_string(client_id) + "/identity"));

    screen.answer(1, written);
    // One written answer is enough here: the register call is already request 2, where a new
    // account would first write the session file.
    const auto body = register_body(screen, 2);
    const auto& sent = orvella::get<api::auth::register_::DeviceRegistration>(body.value);
    EXPECT_EQ(sent.name.as_str(), "Work laptop");
    EXPECT_EQ(sent.client.client_id, client_id);
    EXPECT_EQ(sent.client.details.os_name, "Debian");
    EXPECT_EQ(sent.client.public_key.to_string(), identity_recipient);

    // An active client names its user, so both ids are compared. The reply has to carry this
    // client_id and known_user for the registration to succeed.
    screen.answer(2, register_reply(snapshot_json("active", client_id, known_user)));
    ASSERT_TRUE(screen.completed());
    EXPECT_EQ(registered(screen).user_id, known_user);
    EXPECT_EQ(registered(screen).snapshot.access_state(), api::client::ClientAccessState::Active);
    EXPECT_EQ(screen.requests.size(), 3u);
    // This record is written in place of the recovery-key stage, so the register reply itself
    // completes the screen.
    EXPECT_EQ(capture.messages(log::Level::info).back(),
              "registration complete without recovery-key confirmation");
}

TEST(RegisterScreen, NewClientSendsNeitherDeviceNameNorChecksIt) {
    // The empty device name would end a device registration, as the NamelessDevice case shows. It
    // does no harm here because a client's body has no name in it.
    auto screen = start(client(), device_system(""));
    const auto client_id = pending(screen).client_id();
    screen.answer(0, IdentityResponse{generated(std::nullopt)});
    screen.answer(1, written);
    const auto body = register_body(screen, 2);
    EXPECT_EQ(orvella::get<api::auth::register_::ClientRegistration>(body.value).client_id,
              client_id);
    // A joined client is accepted with no user given in the reply, like the pending one of a new
    // account.
    screen.answer(2, register_reply(snapshot_json("joined", client_id)));
    ASSERT_TRUE(screen.completed());
    EXPECT_EQ(registered(screen).snapshot.access_state(), api::client::ClientAccessState::Joined);
}

// One way a registration fails: how far it is driven, the message and error record it ends with,
// and how many requests were asked in all (nothing is asked after the failure, and nothing
// removes the identity file once written).
struct FailureCase {
    std::string name;
    // A function and not a finished screen, so that the screen is built while the log capture of
    // its own case is running.
    std::function<Screen()> begin;
    // Drives the screen to its failure; returns the expected message and error record.
    std::function<std::pair<std::string, std::string>(Screen&)> fail;
    // Counts the requests from the start onwards, including the one a device registration makes at
    // once.
    std::size_t asked;
};

// For failures whose log record has the same wording as the message, with no prefix added.
std::pair<std::string, std::string> same(std::string text) {
    return {text, text};
}

// A new device whose identity is generated and stored, with the server's reply still to come.
std::pair<api::id::ClientPublicId, std::size_t> stored_device(Screen& screen) {
    // The id has to be read before the first answer, since pending() works only in the identity
    // stage. The returned 2 is the index of the register call after identity (0) and file write
    // (1), which holds for a device but not for a new account.
    const auto client_id = pending(screen).client_id();
    screen.answer(0, IdentityResponse{generated(std::nullopt)});
    screen.answer(1, written);
    return {client_id, 2};
}

// Gives, for "client" with ids A and B, "registered client id mismatch: expected A, got B".
std::string mismatch(const char* what, const std::string& expected, const std::string& got) {
    return std::string("registered ") + what + " id mismatch: expected " + expected + ", got " +
           got;
}

std::vector<FailureCase> failure_cases() {
    // Made once and captured by the cases, so the id put in the reply is the same one the expected
    // message names.
    const auto other_client = api::id::ClientPublicId::generate();
    const auto other_user = api::id::UserPublicId::generate();
    // Takes the parser's own error text, so these cases do not depend on its wording.
    const auto unreadable = encryption::recipient::Recipient::parse("age1nope").error().to_string();
    const auto runtime_error =
        DocumentRuntimeError{DocumentRuntimeError::Runtime{"worker stopped"}};
    return {
        {"IdentityWorkerFails", [] { return start(device()); },
         [](Screen& screen) {
             // The user sees the worker's text as it is, while the log record adds which step
             // failed.
             screen.answer(0, IdentityResponse{GenerateIdentityResponse{
                                  GenerateIdentityResponse::Failed{"no entropy"}}});
             return std::pair<std::string, std::string>{"no entropy",
                                                        "identity generation failed: no entropy"};
         },
         1},
        {"IdentityRecipientUnreadable", [] { return start(device()); },
         [unreadable](Screen& screen) {
             // The recipient arrives as text and is parsed before anything is written, so an
             // unreadable one ends the registration after a single request.
             screen.answer(0, IdentityResponse{generated(std::nullopt, "age1nope")});
             return same("invalid identity public key: " + unreadable);
         },
         1},
        {"NewUserWithoutRecoveryMaterial",
         [] {
             auto screen = start(account());
             enter_names(screen);
             return screen;
         },
         [](Screen& screen) {
             // The answer would do for a device; a new account cannot go on without the recovery
             // material. The message and the record are worded differently, so both are spelled
             // out.
             screen.answer(0, IdentityResponse{generated(std::nullopt)});
             return std::pair<std::string, std::string>{
                 "missing recovery key for new user registration",
                 "new user identity generation did not return recovery material"};
         },
         1},
        {"UnreadableRecoveryRecipientAsksNoSnapshot",
         [] {
             auto screen = start(account());
             enter_names(screen);
             return screen;
         },
         [unreadable](Screen& screen) {
             auto recovery = recovery_material();
             // Only the recipient is spoiled and the key is left alone, so the failure comes from
             // parsing the recipient. It happens before the snapshot is requested, hence one
             // request.
             recovery.recovery_recipient = encryption::recipient::RecipientPayload("age1nope");
             screen.answer(0, IdentityResponse{generated(recovery)});
             return same("invalid recovery public key: " + unreadable);
         },
         1},
        {"SnapshotFails",
         [] {
             auto screen = start(account());
             enter_names(screen);
             return screen;
         },
         [runtime_error](Screen& screen) {
             screen.answer(0, IdentityResponse{generated(recovery_material())});
             // The failure comes before any file is written, so the count stays at two: identity
             // and snapshot.
             screen.answer(1, snapshot_reply(screen, 1, Unexpected(runtime_error)));
             return std::pair<std::string, std::string>{
                 "failed to generate initial workspace: " + runtime_error.to_string(),
                 "initial workspace snapshot generation failed: " + runtime_error.to_string()};
         },
         2},
        {"NewUserOnANamelessDeviceFailsAfterTheSnapshot",
         [] {
             // A name of spaces and a tab counts as empty. For a new account it is noticed when
             // the register request is built, which is after the snapshot answer and before the
             // first write, so two requests have been made.
             auto screen = Screen(RegisterScreen::start(account()),
                                  [](RegisterScreen kept, RegistrationEvent event) {
                                      return RegisterScreen::update(
                                          std::move(kept), std::move(event), device_system(" \t "));
                                  });
             enter_names(screen);
             return screen;
         },
         [](Screen& screen) {
             screen.answer(0, IdentityResponse{generated(recovery_material())});
             screen.answer(
                 1, snapshot_reply(screen, 1, effects::identity::testing::encrypted_to_a_key()));
             return std::pair<std::string, std::string>{
                 "invalid device name: device name cannot be empty",
                 "failed to build register request: invalid device name: device name cannot be "
                 "empty"};
         },
         2},
        {"NamelessDevice", [] { return start(device(), device_system("")); },
         [](Screen& screen) {
             // A device has no snapshot step, so its register request is built as soon as the
             // identity arrives. The empty name is caught before the file write, leaving one
             // request.
             screen.answer(0, IdentityResponse{generated(std::nullopt)});
             return std::pair<std::string, std::string>{
                 "invalid device name: device name cannot be empty",
                 "failed to build register request: invalid device name: device name cannot be "
                 "empty"};
         },
         1},
        {"IdentityNotStoredSendsNoRegisterRequest", [] { return start(device()); },
         [](Screen& screen) {
             screen.answer(0, IdentityResponse{generated(std::nullopt)});
             // The register call waits for the file, so a failed write means the server is not
             // told of a client whose identity was not stored. The two requests are the identity
             // and the write.
             screen.answer(1, StorageResponse{StorageResponse::Error{"disk full"}});
             return std::pair<std::string, std::string>{"failed to store identity: disk full",
                                                        "identity file storage failed: disk full"};
         },
         2},
        {"ServerUnreachable", [] { return start(device()); },
         [](Screen& screen) {
             const auto request = stored_device(screen).second;
             // The detail "offline" appears neither in the message nor in the log record; both use
             // a general sentence about the network.
             screen.answer(request, effects::http::HttpResult{effects::http::HttpResult::Err{
                                        {effects::http::HttpError::Io{"offline"}}}});
             return std::pair<std::string, std::string>{
                 "an unexpected network error occurred",
                 "registration failed: an unexpected network error occurred"};
         },
         3},
        {"OtherClientRegistered", [] { return start(device()); },
         [other_client](Screen& screen) {
             const auto [client_id, request] = stored_device(screen);
             // The reply is well formed but speaks of another client. The client id is compared
             // even when the client is pending and has no user.
             screen.answer(request, register_reply(snapshot_json("pending", other_client)));
             return same(mismatch("client", api::id::to_string(client_id),
                                  api::id::to_string(other_client)));
         },
         3},
        {"OtherUserOfAnActiveClient", [] { return start(device()); },
         [other_user](Screen& screen) {
             const auto [client_id, request] = stored_device(screen);
             // The client id matches here, so the check reaches the user, which an active client
             // does carry.
             screen.answer(request, register_reply(snapshot_json("active", client_id, other_user)));
             return same(
                 mismatch("user", api::id::to_string(known_user), api::id::to_string(other_user)));
         },
         3},
        {"BothIdsWrongReportsTheClient", [] { return start(device()); },
         [other_client, other_user](Screen& screen) {
             const auto [client_id, request] = stored_device(screen);
             // With both ids wrong the client's mismatch is the one reported, which fixes the
             // order of the two checks.
             screen.answer(request,
                           register_reply(snapshot_json("active", other_client, other_user)));
             return same(mismatch("client", api::id::to_string(client_id),
                                  api::id::to_string(other_client)));
         },
         3},
    };
}

TEST(RegisterScreen, EachFailureEndsTheRegistrationWithItsMessage) {
    for (auto& test_case : failure_cases()) {
        SCOPED_TRACE(test_case.name);
        // A fresh capture for each case keeps the records of earlier failures out of the
        // comparison, which expects exactly one error.
        log::testing::RecordCapture capture("model=info");
        auto screen = test_case.begin();
        const auto [message, record] = test_case.fail(screen);
        ASSERT_TRUE(screen.completed());
        EXPECT_EQ(orvella::get<RegistrationTransition::Failed>(screen.result().value).message,
                  message);
        EXPECT_THAT(capture.messages(log::Level::error), ElementsAre(record));
        // Shows that the failure itself asked for nothing more, such as a cleanup or a retry.
        EXPECT_EQ(screen.requests.size(), test_case.asked);
    }
}

// An answer delivered in another stage changes nothing and asks nothing.
struct WrongStageCase {
    std::string name;
    // Chooses the stage the event meets: account starts at the name prompt, device at generating
    // the identity.
    std::function<Requirement()> requirement;
    std::function<RegistrationEvent()> event;
    std::string warning;
};

TEST(RegisterScreen, EventsOfAnotherStageAreIgnored) {
    const std::vector<WrongStageCase> cases{
        {"IdentityDuringNamePrompt", account,
         [] { return RegistrationEvent{RegistrationEvent::Identity{generated(std::nullopt)}}; },
         "identity generated event but stage is name prompt, ignoring event"},
        {"RegisterReplyDuringNamePrompt", account,
         [] {
             // Even an error reply does not end the registration when no register call is awaited.
             return RegistrationEvent{RegistrationEvent::RegisteringWithCloud{
                 Unexpected(effects::http::types::CloudError{
                     effects::http::types::CloudError::BadRequest{}})}};
         },
         "cloud registration response but stage is name prompt, ignoring event"},
        {"NameDuringIdentity", device, [] { return name({EnterNameEvent::Submit{}}); },
         "name prompt event but stage is generating identity, ignoring event"},
        {"StorageReplyDuringIdentity", device,
         [] { return RegistrationEvent{RegistrationEvent::StoringEncryptionContext{}}; },
         "storing encryption context event but stage is generating identity, ignoring event"},
        {"SnapshotDuringIdentity", device,
         [] {
             return RegistrationEvent{RegistrationEvent::InitialWorkspaceGenerated{
                 effects::identity::testing::encrypted_to_a_key()}};
         },
         "initial workspace generated event but stage is generating identity, ignoring event"},
        {"RecoveryKeyDuringIdentity", device,
         [] {
             return RegistrationEvent{RegistrationEvent::RecoveryKey{
                 {RecoveryKeyEvent::Acknowledge{AcknowledgmentChoice::YesSaved}}}};
         },
         "recovery key event but stage is generating identity, ignoring event"},
    };
    for (const auto& test_case : cases) {
        SCOPED_TRACE(test_case.name);
        log::testing::RecordCapture capture("info");
        auto screen = start(test_case.requirement());
        const auto before = stage_of(screen);
        // Counted after the start, because a device registration has already made its identity
        // request and rendered once by then.
        const auto asked = screen.requests.size();
        const auto renders = screen.requests.renders();
        // Sent directly and not as an answer, since no request of this kind has been made that
        // could be answered.
        screen.send(test_case.event());
        EXPECT_FALSE(screen.completed());
        EXPECT_EQ(stage_of(screen), before);
        EXPECT_EQ(screen.requests.size(), asked);
        // An ignored event does not even render, unlike the refused submit in the name prompt,
        // which belongs to its stage and does.
        EXPECT_EQ(screen.requests.renders(), renders);
        EXPECT_THAT(capture.messages(log::Level::warn), ElementsAre(test_case.warning));
    }
}

}  // namespace
}  // namespace orvella::model::initialized::authenticating::registration
