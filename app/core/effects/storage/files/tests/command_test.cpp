// The storage builders with the records they write: the one request each emits, and what the
// calling state receives, including a record that cannot be written at all.
#include "app/core/effects/storage/command.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "app/core/effects/storage/files/journals.hpp"
#include "app/core/effects/storage/files/state_files.hpp"
#include "app/core/runtime/testing/probe.hpp"
#include "lib/log/record_capture.hpp"
#include "lib/variant/variant.hpp"

namespace orvella::effects::storage::command {
namespace {

using files::DeviceFile;
using files::LockIntentFile;
using runtime::testing::Probe;

// The state under test keeps whichever typed answer it was given.
using Event = Variant<StorageReadResponse, StorageWriteResponse, StorageDeleteResponse,
                      StorageRenameResponse, StorageListResponse>;

// Each builder gets the instance for its own answer type. As Event has a separate alternative per
// type, comparing events also checks which type was delivered.
template <class Answer>
Event keep(Answer answer) {
    return Event{std::move(answer)};
}

// A record whose serializer always refuses.
struct Unwritable {
    // Marks the record, so a test can tell that the very one it passed in came back.
    int id = 0;
    // stored::to_string renders this error as "encode: value out of range", the text the tests
    // below expect.
    Result<StoragePayload, stored::FileError> to_payload() const {
        return Unexpected(stored::FileError{stored::FileError::Encode{"value out of range"}});
    }
};

const StorageFilePath lock_intent{"accounts/u/clients/c/lock-intent.toml"};
const StorageWriteResponse written{StorageWriteResponse::Written{}};

TEST(StorageCommands, EachRequestStepEmitsOneRequestAndTypesItsAnswer) {
    const StorageFilePath identity{"accounts/u/clients/c/identity"};
    const StorageFilePath pending{"accounts/u/clients/c/identity.pending"};
    const StorageDirectoryPath account{"accounts/u"};
    const StoragePayload bytes{{7, 8}};
    // One row per builder call: the command, the request it must emit, the raw answer the shell
    // gives, and the typed event that answer must become.
    struct Case {
        runtime::Command<Event> command;
        StorageRequest request;
        StorageResponse answer;
        Event event;
    };
    std::vector<Case> cases;
    cases.push_back({read<Event>(identity, &keep<StorageReadResponse>),
                     {StorageRequest::Read{identity}},
                     {StorageResponse::Found{bytes}},
                     StorageReadResponse{StorageReadResponse::Found{bytes}}});
    // load emits the same Read request as read. A file that does not exist arrives as NotFound, an
    // answer of its own and not a ReadError.
    cases.push_back({load<Event>(identity, &keep<StorageReadResponse>),
                     {StorageRequest::Read{identity}},
                     {StorageResponse::NotFound{}},
                     StorageReadResponse{StorageReadResponse::NotFound{}}});
    // The write names two paths, the ".tmp" sibling and the final one, and the shell's error text
    // is passed on unchanged.
    cases.push_back(
        {write<Event>(identity, bytes, &keep<StorageWriteResponse>),
         {StorageRequest::Write{StorageFilePath{identity.value + ".tmp"}, identity, bytes}},
         {StorageResponse::Error{"disk full"}},
         StorageWriteResponse{StorageWriteResponse::WriteError{"disk full"}}});
    cases.push_back({rename<Event>(pending, identity, &keep<StorageRenameResponse>),
                     {StorageRequest::Rename{pending, identity}},
                     {StorageResponse::Renamed{}},
                     StorageRenameResponse{StorageRenameResponse::Renamed{}}});
    cases.push_back({delete_file<Event>(pending, &keep<StorageDeleteResponse>),
                     {StorageRequest::DeleteFile{pending}},
                     {StorageResponse::Deleted{}},
                     StorageDeleteResponse{StorageDeleteResponse::Deleted{}}});
    // The shell answers Removed for a directory and Deleted for a file, but the state receives
    // Deleted for both.
    cases.push_back({remove_dir<Event>(account, &keep<StorageDeleteResponse>),
                     {StorageRequest::DeleteDir{account}},
                     {StorageResponse::Removed{}},
                     StorageDeleteResponse{StorageDeleteResponse::Deleted{}}});
    cases.push_back({list_dir<Event>(account, &keep<StorageListResponse>),
                     {StorageRequest::ListDir{account}},
                     {StorageResponse::Listed{}},
                     StorageListResponse{StorageListResponse::Listed{}}});
    // An answer of the wrong kind is not dropped: a Written in reply to a read becomes a
    // ReadError, so the state still gets its one event.
    cases.push_back({read<Event>(identity, &keep<StorageReadResponse>),
                     {StorageRequest::Read{identity}},
                     {StorageResponse::Written{}},
                     StorageReadResponse{StorageReadResponse::ReadError{
                         "unexpected non-read response from shell"}}});

    // Bound by non-const reference because the command is moved into the probe.
    for (auto& [command, request, answer, event] : cases) {
        Probe<Event> probe(std::move(command));
        // Asserted rather than expected, as the next line reads request 0.
        ASSERT_EQ(probe.request_count(), 1U);
        EXPECT_EQ(probe.request<StorageRequest>(0), request);
        // Nothing may reach the state before the shell has answered.
        EXPECT_TRUE(probe.events().empty());
        ASSERT_TRUE(probe.answer(0, answer));
        // Comparing the whole list also rules out a second event for the same answer.
        EXPECT_EQ(probe.events(), std::vector<Event>{event});
    }
}

// An empty directory path would mean the storage area itself, so the builders refuse it before the
// shell is asked. The state still hears of it: the error event is there without any answer being
// given.
TEST(StorageCommands, NothingDeletesAnEmptyPath) {
    Probe<Event> file(delete_file<Event>(StorageFilePath{}, &keep<StorageDeleteResponse>));
    Probe<Event> directory(remove_dir<Event>(StorageDirectoryPath{}, &keep<StorageDeleteResponse>));
    EXPECT_EQ(file.request_count() + directory.request_count(), 0U);
    EXPECT_EQ(file.events(),
              std::vector<Event>{StorageDeleteResponse{
                  StorageDeleteResponse::DeleteError{"refusing to delete an empty path"}}});
    EXPECT_EQ(directory.events(),
              std::vector<Event>{StorageDeleteResponse{
                  StorageDeleteResponse::DeleteError{"refusing to remove the storage area"}}});
}

TEST(StorageCommands, SavingARecordWritesItsTextThroughTheTemporarySibling) {
    // Unlike save further down, save_to is given the path by its caller.
    Probe<Event> probe(
        save_to<Event>(lock_intent, LockIntentFile::reuse(), &keep<StorageWriteResponse>));
    ASSERT_EQ(probe.request_count(), 1U);
    const auto& request =
        orvella::get<StorageRequest::Write>(probe.request<StorageRequest>(0).value);
    EXPECT_EQ(request.temporary_path.value, "accounts/u/clients/c/lock-intent.toml.tmp");
    EXPECT_EQ(request.path, lock_intent);
    // The exact bytes are compared, blank line and final newline included, so a change in the TOML
    // layout shows here.
    EXPECT_EQ(std::string(request.value.bytes.begin(), request.value.bytes.end()),
              "version = 1\n\n[intent]\noperation = \"reuse\"\n");
    ASSERT_TRUE(probe.answer(0, StorageResponse{StorageResponse::Written{}}));
    EXPECT_EQ(probe.events(), std::vector<Event>{written});
}

TEST(StorageCommands, SavingARecordOfTheEnvironmentUsesItsOwnPath) {
    const DeviceFile device{
        *api::id::DevicePublicId::from_str("00000000-0000-4000-8000-0000000000a1")};
    // No path is passed, only the runtime kind. DeviceFile::path turns that into a location, so
    // the same record lands in a different place for each environment.
    Probe<Event> production(
        save<Event>(environment::RuntimeKind::Production, device, &keep<StorageWriteResponse>));
    Probe<Event> staging(
        save<Event>(environment::RuntimeKind::Staging, device, &keep<StorageWriteResponse>));
    // Reads the final path of the write, not the temporary one. It takes request 0 without
    // checking the count, so it is meant for probes that have emitted a write.
    const auto path_of = [](const Probe<Event>& probe) {
        return orvella::get<StorageRequest::Write>(probe.request<StorageRequest>(0).value)
            .path.value;
    };
    EXPECT_EQ(path_of(production), "device.toml");
    EXPECT_EQ(path_of(staging), "environments/staging/device.toml");
}

TEST(StorageCommands, AnUnwritableRecordIsReportedAtOnceAndNothingIsWritten) {
    // Has to exist before the probe is built: the record is refused at that point, and the log
    // entry is written then.
    log::testing::RecordCapture capture("effects=error");
    const std::string failure = "encode: value out of range";
    Probe<Event> probe(save_to<Event>(lock_intent, Unwritable{}, &keep<StorageWriteResponse>));
    // With no request there is nothing for the shell to answer, so the WriteError below must
    // already be waiting in the events.
    EXPECT_EQ(probe.request_count(), 0U);
    EXPECT_EQ(probe.events(),
              std::vector<Event>{StorageWriteResponse{StorageWriteResponse::WriteError{failure}}});
    const auto records = capture.records(log::Level::error);
    ASSERT_EQ(records.size(), 1U);
    EXPECT_EQ(records[0].message, "failed to serialize stored file");
    // The log entry carries the path and the same error text the state receives, so the two can be
    // matched.
    EXPECT_THAT(records[0].fields, ::testing::ElementsAre(log::Field{"path", lock_intent.value},
                                                          log::Field{"error", failure}));
}

// A caller that must tell the record's own fault from the shell's gets the typed error; any
// answer of the shell, whatever its text, stays a write answer.
TEST(StorageCommands, AnUnencodableRecordCanReachItsOwnHandlerTyped) {
    using Kept = Variant<StorageWriteResponse, stored::FileError>;
    // The two handlers fill different alternatives of Kept, which makes visible which of them was
    // called.
    const auto keep_answer = [](StorageWriteResponse answer) { return Kept{std::move(answer)}; };
    const auto keep_error = [](stored::FileError error) { return Kept{std::move(error)}; };
    log::testing::RecordCapture capture("effects=error");
    // With a second handler the error arrives as a FileError instead of being flattened into a
    // WriteError text as in the test above.
    Probe<Kept> refused(save_to<Kept>(lock_intent, Unwritable{}, keep_answer, keep_error));
    EXPECT_EQ(refused.request_count(), 0U);
    EXPECT_EQ(
        refused.events(),
        std::vector<Kept>{stored::FileError{stored::FileError::Encode{"value out of range"}}});
    // The failure is logged in this form too, although the caller handles the error itself.
    EXPECT_EQ(capture.messages(log::Level::error),
              std::vector<std::string>{"failed to serialize stored file"});

    Probe<Kept> answered(
        save_to<Kept>(lock_intent, LockIntentFile::reuse(), keep_answer, keep_error));
    ASSERT_EQ(answered.request_count(), 1U);
    // The shell's text starts with "encode:" just like a serializer's error, yet it goes to the
    // answer handler: the origin decides, not the wording.
    ASSERT_TRUE(answered.answer(0, StorageResponse{StorageResponse::Error{"encode: disk full"}}));
    EXPECT_EQ(answered.events(), std::vector<Kept>{StorageWriteResponse{
                                     StorageWriteResponse::WriteError{"encode: disk full"}}});
}

TEST(StorageCommands, SaveReturningHandsTheRecordBackWithTheAnswer) {
    using Returned = std::pair<StorageWriteResponse, LockIntentFile>;
    // Takes the record by value and moves it into the pair, so the caller ends up owning it again.
    const auto keep_both = [](StorageWriteResponse answer, LockIntentFile record) {
        return Returned{std::move(answer), std::move(record)};
    };
    Probe<Returned> probe(
        save_returning_to<Returned>(lock_intent, LockIntentFile::reuse(), keep_both));
    ASSERT_TRUE(probe.answer(0, StorageResponse{StorageResponse::Written{}}));
    EXPECT_EQ(probe.events(), (std::vector<Returned>{{written, LockIntentFile::reuse()}}));

    using Unwritten = std::pair<StorageWriteResponse, int>;
    // This part provokes a serialization failure whose log entry is not under test, so logging is
    // switched off for it.
    log::testing::RecordCapture quiet("off");
    // The record comes back even when it could not be serialized: 42 in the event shows it is the
    // one passed in, next to the WriteError and without any request.
    Probe<Unwritten> failed(save_returning_to<Unwritten>(
        lock_intent, Unwritable{42}, [](StorageWriteResponse answer, Unwritable record) {
            return Unwritten{std::move(answer), record.id};
        }));
    EXPECT_EQ(failed.request_count(), 0U);
    EXPECT_EQ(
        failed.events(),
        (std::vector<Unwritten>{
            {StorageWriteResponse{StorageWriteResponse::WriteError{"encode: value out of range"}},
             42}}));
}

}  // namespace
}  // namespace orvella::effects::storage::command
