// The local save: the runtime's save becomes the pending upload of the basis' ring generation,
// with a fresh operation id; every other answer ends the save without touching the disk.
#include "app/core/workspace_sync/conductor/scheduler/tasks/save_workspace_locally/save_workspace_locally.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "app/core/workspace_sync/conductor/tests/rings.hpp"
#include "app/core/workspace_sync/testing/outbox_fakes.hpp"
#include "lib/log/record_capture.hpp"

namespace orvella::workspace_sync::conductor::scheduler::tasks::save_workspace_locally {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using State = SaveWorkspaceLocallyTaskState;
using Event = SaveWorkspaceLocallyTaskEvent;
using Driver = outbox_testing::TaskDriver<State, Event, State::Completion>;
using effects::document::DocumentHeads;
using effects::document::DocumentRuntimeError;
using effects::document::SavedWorkspace;
using effects::document::SaveWorkspaceRequest;
using outbox_testing::Cursor;
using outbox_testing::G;
using outbox_testing::outbox_path;

// With no materials, any binding in a stored upload has to come from the basis. The object is
// static because the function returns a reference to it.
const assets::WorkspaceAssetMaterials& no_materials() {
    static const auto materials = assets::WorkspaceAssetMaterials::from_materials({});
    return materials;
}

// The fixed names and ids let two calls compare equal, which the request check relies on.
// Documents from separate calls still have separate owners once shared, so one never passes for
// the other as the handed-back snapshot.
documents::workspace::WorkspaceDocument sample_document() {
    return documents::workspace::WorkspaceDocument::for_new_user("Ada", "Lovelace",
                                                                 {"a", "p", "g", "n"});
}

// A save of edit generation 5 over heads "base", built on cursor 41 of ring generation 3 while
// the ring is at generation 4.
Driver start_save() {
    // The asset references and changes stay unset, so in saves started here the bindings are
    // derived from the document in the answer.
    State state;
    state.base_heads = {{"base"}};
    state.document =
        std::make_shared<const documents::workspace::WorkspaceDocument>(sample_document());
    state.edit_generation = 5;
    // The ring and basis are temporaries: start copies the recipients, the generation and the
    // basis out of them, so nothing refers to them afterwards.
    auto started =
        State::start(std::move(state), 9, conductor::testing::ring_of(4),
                     {G(3), api::workspace::versions::WorkspaceVersionKind::Change, Cursor(41), {}},
                     effects::document::SessionId::generate());
    // The state does not hold the directory or the materials, so they are supplied again with each
    // update, as a caller would do.
    return Driver(std::move(started.state), std::move(started.command), [](State s, Event e) {
        return State::update(std::move(s), std::move(e), outbox_testing::outbox_workspace(),
                             no_materials());
    });
}

// A save whose snapshot comes with the given avatar references, built on a basis binding the
// one asset they name.
Driver start_save_with_references(const assets::DocumentAssetReferences& references,
                                  const api::workspace::asset::WorkspaceAssetBinding& binding) {
    // Differs from start_save in two places that must agree: the state carries the references, and
    // the basis carries the binding for the asset they name. With no materials to draw on, that
    // binding can come only from the basis.
    State state;
    state.base_heads = {{"base"}};
    state.document =
        std::make_shared<const documents::workspace::WorkspaceDocument>(sample_document());
    state.edit_generation = 5;
    state.asset_references = references;
    auto started = State::start(
        std::move(state), 9, conductor::testing::ring_of(4),
        {G(3), api::workspace::versions::WorkspaceVersionKind::Change, Cursor(41), {binding}},
        effects::document::SessionId::generate());
    return Driver(std::move(started.state), std::move(started.command), [](State s, Event e) {
        return State::update(std::move(s), std::move(e), outbox_testing::outbox_workspace(),
                             no_materials());
    });
}

// Answers the save request with the runtime's result for it.
void answer_save(Driver& driver, Variant<SavedWorkspace, DocumentRuntimeError> result) {
    // The request's trace is echoed in the answer, and the task later reuses it if it has to take
    // the save back.
    const auto& request = orvella::get<SaveWorkspaceRequest>(
        driver.request<effects::document::DocumentRequest>()->value);
    // Answered requests leave the driver's list, so the save is at position 0 here, and the write
    // that follows is at position 0 again.
    driver.answer(0, effects::document::DocumentResponse{effects::document::SaveWorkspaceResponse{
                         request.trace, std::move(result)}});
}

// Builds an answer around a new document, which is equal to the snapshot but has another owner.
// Its heads, "h1", differ from the base heads, so a test can tell which of the two reached the
// upload. Without a change the encrypted payload stays empty, which ends the save without an
// upload.
SavedWorkspace saved(std::uint64_t edit_generation, bool changed) {
    std::optional<encryption::encrypted_payload::EncryptedPayload> changes;
    if (changed) {
        changes = effects::storage::files::testing::encrypted(9);
    }
    return {std::make_shared<const documents::workspace::WorkspaceDocument>(sample_document()),
            std::move(changes),
            {{"h1"}},
            edit_generation};
}

// Flattens the driver into one line, so that a mismatch shows at once whether the task is still
// running, failed, or finished with or without an upload.
std::string outcome(const Driver& driver) {
    if (!driver.finished()) {
        return "running: " + to_string(driver.state());
    }
    const auto& completion = driver.completion().value;
    if (const auto* failed = orvella::get_if<State::Completion::Failed>(&completion)) {
        return "failed: " + completion::to_string(failed->failure);
    }
    const auto& payload = orvella::get<State::Completion::Completed>(completion).payload;
    return payload.upload ? "saved with an upload" : "saved without an upload";
}

TEST(SaveWorkspaceLocally, ChangesAreStoredAsThePendingUploadOfTheBasisGeneration) {
    log::testing::RecordCapture capture("info");
    // Both rounds share one disk, so the second save replaces the upload of the first at the same
    // path.
    outbox_testing::FakeDisk disk;
    std::vector<api::id::WorkspaceVersionOperationId> operations;
    // Two identical saves are run so that their operation ids can be compared at the end.
    for (int round = 0; round < 2; ++round) {
        auto driver = start_save();
        ASSERT_THAT(driver.requests(), ElementsAre("document"));
        // The request is checked field by field before it is answered, since answering takes it
        // off the driver's list.
        const auto& request = orvella::get<SaveWorkspaceRequest>(
            driver.request<effects::document::DocumentRequest>()->value);
        EXPECT_EQ(request.base_heads, (DocumentHeads{{"base"}}));
        EXPECT_EQ(request.recipients,
                  encryption::recipient::Recipients(conductor::testing::ring_of(4).recipients));
        EXPECT_EQ(request.local_edit_generation, 5U);
        EXPECT_EQ(request.trace.sync_task_id, 9U);
        EXPECT_EQ(*request.workspace, sample_document());
        auto answer = saved(5, true);
        // Copied before the answer is moved away, to compare with what ends up on the disk.
        const auto sent = *answer.encrypted_changes;
        answer_save(driver, std::move(answer));
        EXPECT_EQ(outcome(driver), "running: saving workspace locally (storing pending upload)");
        // The directory is that of the basis, generation 3, although the ring is at 4. This
        // request also shows that the task does not finish until the write is answered.
        ASSERT_THAT(driver.requests(), ElementsAre("write " + outbox_path("v3/pending.upload")));
        driver.answer(0, disk.apply(*driver.request<effects::storage::StorageRequest>()));
        // An assertion rather than an expectation, because the lines below read the payload of a
        // completed task.
        ASSERT_EQ(outcome(driver), "saved with an upload");
        const auto& payload =
            orvella::get<State::Completion::Completed>(driver.completion().value).payload;
        const auto stored = disk.upload("v3/pending.upload");
        EXPECT_EQ(payload.upload, stored);
        const auto& metadata = stored->metadata;
        EXPECT_EQ(metadata.phase, effects::document::WorkspaceUploadPhase::Pending);
        // The two generations are kept apart: the basis says 3, where the upload belongs, and the
        // ring generation says 4, whose recipients can read it.
        EXPECT_EQ(metadata.basis, (effects::document::WorkspaceUploadBasis{G(3), Cursor(41)}));
        EXPECT_EQ(metadata.ring_generation, G(4));
        EXPECT_EQ(metadata.heads, (DocumentHeads{{"h1"}}));
        EXPECT_EQ(stored->encrypted_payload, sent);
        // The same heads must appear in the upload and in the projection, which holds only while
        // the projection copies them before the submission takes them.
        EXPECT_EQ(payload.projection.heads, (DocumentHeads{{"h1"}}));
        EXPECT_EQ(payload.projection.edit_generation, 5U);
        operations.push_back(metadata.operation_id);
    }
    // Saves with equal input must still be distinct operations.
    EXPECT_NE(operations[0], operations[1]);
    // Each round logs its start while the phase is still "targeted", followed by the message of
    // the storing step.
    EXPECT_THAT(capture.messages(log::Level::info),
                ElementsAre("saving workspace locally (targeted)",
                            "storing complete pending workspace upload",
                            "saving workspace locally (targeted)",
                            "storing complete pending workspace upload"));
}

TEST(SaveWorkspaceLocally, EveryOtherEndingWritesNothing) {
    struct Case {
        const char* name;
        Variant<SavedWorkspace, DocumentRuntimeError> answer;
        std::string outcome;
        std::vector<std::string> warnings;
    };
    // The answer of generation 4 does carry encrypted changes, so this case also proves that the
    // generation is checked before an upload is prepared. Of the three endings, only that one logs
    // a warning; a runtime failure is an ordinary result and is just returned.
    const Case cases[] = {
        {"nothing changed since the base heads", saved(5, false), "saved without an upload", {}},
        {"the answer of another snapshot",
         saved(4, true),
         "failed: ImpossibleResult { result: save workspace }",
         {"sync task failed on impossible result"}},
        {"the runtime failed",
         DocumentRuntimeError{DocumentRuntimeError::Encrypt{"no recipients"}},
         "failed: DocumentRuntime { operation: save workspace, error: Encrypt(\"no recipients\") }",
         {}},
    };
    for (const auto& c : cases) {
        log::testing::RecordCapture capture("warn");
        auto driver = start_save();
        answer_save(driver, c.answer);
        EXPECT_EQ(outcome(driver), c.outcome) << c.name;
        // The issued list keeps requests that were already answered, so a lone "document" proves
        // that neither a write nor a take-back was asked for.
        EXPECT_THAT(driver.issued(), ElementsAre("document")) << c.name;
        EXPECT_EQ(capture.messages(log::Level::warn), c.warnings) << c.name;
    }
}

// The snapshot's references, kept by the conductor, spare reading every contact of a snapshot
// the runtime wrote as it was; a document the runtime made anew (a merge) is read itself. The
// references here name an avatar the document lacks, so the stored bindings tell which was read.
TEST(SaveWorkspaceLocally, TheBindingsComeFromTheKeptReferencesOnlyForTheSnapshotHandedBack) {
    const auto avatar =
        api::id::WorkspaceAssetDocumentId::from_str("0a000000-0000-4000-8000-0000000000a1").value();
    // Ties the avatar's document id to a public id. Only the basis carries it, so finding it in
    // the stored upload means that the kept references were used.
    const api::workspace::asset::WorkspaceAssetBinding binding{
        api::id::WorkspaceAssetPublicId::from_str("bb000000-0000-4000-8000-000000000002").value(),
        avatar};
    const assets::DocumentAssetReferences references{
        {{avatar,
          {avatar, documents::assets::AssetContentHash::from_hex(std::string(64, 'a')).value(),
           documents::assets::AssetContentExtension::from("png").value()}}}};
    struct Case {
        const char* name;
        bool handed_back;
        std::vector<api::workspace::asset::WorkspaceAssetBinding> bindings;
    };
    // Both answers hold equal content and differ only in ownership. A comparison by value would
    // give both cases the binding and fail the second one.
    const Case cases[] = {
        {"the snapshot handed back", true, {binding}},
        {"an equal document made anew", false, {}},
    };
    for (const auto& c : cases) {
        outbox_testing::FakeDisk disk;
        auto driver = start_save_with_references(references, binding);
        const auto& request = orvella::get<SaveWorkspaceRequest>(
            driver.request<effects::document::DocumentRequest>()->value);
        auto answer = saved(5, true);
        // Sharing the request's own pointer gives the answer the snapshot's owner; otherwise it
        // keeps the new document made by the helper.
        if (c.handed_back) {
            answer.workspace = request.workspace;
        }
        answer_save(driver, std::move(answer));
        ASSERT_THAT(driver.requests(), ElementsAre("write " + outbox_path("v3/pending.upload")))
            << c.name;
        driver.answer(0, disk.apply(*driver.request<effects::storage::StorageRequest>()));
        ASSERT_EQ(outcome(driver), "saved with an upload") << c.name;
        // The kept references name the avatar, so the binding from the basis is carried over. The
        // sample document names none, so reading it leaves the list empty.
        EXPECT_EQ(disk.upload("v3/pending.upload")->metadata.asset_bindings, c.bindings) << c.name;
    }
}

// A failed write leaves the earlier pending upload as it was: the edits stay unsaved and the
// conductor saves them again later, told by the shell's kind whether the disk was full. Changes
// too large for an upload record never reach the disk. Either way the runtime takes the save back
// before the task fails: it would otherwise hold edits the device refused, and a pull's
// rewritten upload would store them.
TEST(SaveWorkspaceLocally, AWriteThatFailsIsAStorageFailureAndKeepsTheEarlierPendingUpload) {
    using completion::StorageFailureKind;
    using Cause = effects::storage::StorageFailureKind;
    // The kind tells where storing failed, in the shell or while encoding, and the cause tells
    // whether the disk was full.
    struct Case {
        const char* name;
        std::size_t payload_size;
        // The kind the shell answers the write's failure with; none when no write is asked.
        std::optional<Cause> shell_kind;
        std::string outcome;
        StorageFailureKind kind;
        Cause cause;
    };
    // The first two cases get the same message, "disk full", and differ only in the shell's kind,
    // which shows that the cause is taken from the kind and not from the text. In the third the
    // payload alone fills the limit, so the record around it goes over.
    const Case cases[] = {
        {"the disk refuses the write", 9, Cause::NotWritable,
         "failed: Storage { operation: write pending upload, error: disk full }",
         StorageFailureKind::Shell, Cause::NotWritable},
        {"the disk is full", 9, Cause::DiskFull,
         "failed: Storage { operation: write pending upload, error: disk full }",
         StorageFailureKind::Shell, Cause::DiskFull},
        {"the record is over the upload limit",
         effects::storage::files::upload::maximum_upload_size, std::nullopt,
         "failed: Storage { operation: write pending upload, error: encode: workspace upload "
         "exceeds the storage limit }",
         StorageFailureKind::Encode, Cause::NotWritable},
    };
    for (const auto& c : cases) {
        outbox_testing::FakeDisk disk;
        const auto earlier = outbox_testing::pending_upload("earlier");
        disk.put("v3/pending.upload", earlier);
        auto driver = start_save();
        // Starts from an answer without changes and then sets a payload of the size the case
        // needs.
        auto answer = saved(5, false);
        answer.encrypted_changes = effects::storage::files::testing::encrypted(c.payload_size);
        answer_save(driver, std::move(answer));
        // The oversized record asks for no write, so there is nothing to answer, and the take-back
        // is already waiting.
        if (c.shell_kind) {
            driver.answer(0, effects::storage::response::StorageResponse{
                                 effects::storage::response::StorageResponse::Error{
                                     "disk full", *c.shell_kind}});
        }
        // The failure is known by now but must not be reported until the runtime has answered the
        // take-back.
        ASSERT_FALSE(driver.finished()) << c.name << ": failed with the save still held";
        const auto* ask = driver.request<effects::document::DocumentRequest>(0);
        ASSERT_NE(ask, nullptr) << c.name;
        const auto* take_back =
            orvella::get_if<effects::document::TakeBackSaveRequest>(&ask->value);
        ASSERT_NE(take_back, nullptr) << c.name;
        // The take-back names the generation of the snapshot that was saved, so the runtime can
        // tell which save is meant.
        EXPECT_EQ(take_back->local_edit_generation, 5U) << c.name;
        driver.answer(0,
                      effects::document::DocumentResponse{effects::document::TakeBackSaveResponse{
                          take_back->trace, effects::document::SaveTakenBack{}}});
        // After a successful take-back the task reports the original storage failure, with its
        // kind and cause unchanged.
        EXPECT_EQ(outcome(driver), c.outcome) << c.name;
        const auto& failed = orvella::get<State::Completion::Failed>(driver.completion().value);
        const auto& storage = orvella::get<completion::TaskFailure::Storage>(failed.failure.value);
        EXPECT_EQ(storage.kind, c.kind) << c.name;
        EXPECT_EQ(storage.cause, c.cause) << c.name;
        EXPECT_EQ(disk.upload("v3/pending.upload"), earlier) << c.name;
    }
}

// A runtime that could not take the save back may still hold what the device refused: the
// workspace stops rather than save on top of it. One whose session changed holds none of it.
TEST(SaveWorkspaceLocally, ASaveTheRuntimeCannotTakeBackFailsAsTheRuntimes) {
    // Both cases fail the same write and then fail the take-back. The runtime's own error replaces
    // the storage failure, whereas a stale session lets the storage failure through.
    const struct {
        const char* name;
        DocumentRuntimeError error;
        std::string outcome;
    } cases[] = {
        {"the runtime fails", DocumentRuntimeError{DocumentRuntimeError::Runtime{"worker gone"}},
         "failed: DocumentRuntime { operation: save workspace, error: Runtime(\"worker gone\") "
         "}"},
        {"the session changed", DocumentRuntimeError{DocumentRuntimeError::StaleSession{"stale"}},
         "failed: Storage { operation: write pending upload, error: disk full }"},
    };
    for (const auto& c : cases) {
        auto driver = start_save();
        answer_save(driver, saved(5, true));
        // The write has to fail first, since the take-back is asked for only after that.
        driver.answer(0, effects::storage::response::StorageResponse{
                             effects::storage::response::StorageResponse::Error{
                                 "disk full", effects::storage::StorageFailureKind::DiskFull}});
        const auto* ask = driver.request<effects::document::DocumentRequest>(0);
        ASSERT_NE(ask, nullptr) << c.name;
        const auto& take_back = orvella::get<effects::document::TakeBackSaveRequest>(ask->value);
        driver.answer(0, effects::document::DocumentResponse{
                             effects::document::TakeBackSaveResponse{take_back.trace, c.error}});
        // The first case names the save as the failed operation even though the take-back failed,
        // because the task reports take-back errors under the save.
        EXPECT_EQ(outcome(driver), c.outcome) << c.name;
    }
}

TEST(SaveWorkspaceLocally, AnAnswerThePhaseCannotTakeFailsAsImpossible) {
    // A successful write answer, so its refusal can only be due to the phase that receives it.
    const auto written = Event{Event::StorePendingUploadStep{
        {store_pending_upload_step::StorePendingUploadStepEvent::PendingUploadStored{
            {effects::storage::response::StorageWriteResponse::Written{}}}}}};
    // Its generation, 5, matches the started saves, so a refusal is not caused by the generation
    // check.
    const auto saved_again = Event{Event::WorkspaceSaved{effects::document::SaveWorkspaceResponse{
        effects::document::DocumentTrace::from_task(9, effects::document::SessionId::generate()),
        saved(5, true)}}};
    // One driver is left waiting for the save and the other is moved on to waiting for the write,
    // which gives the cases two real states to copy.
    auto saving = start_save();
    auto storing = start_save();
    answer_save(storing, saved(5, true));
    struct Case {
        const char* name;
        State state;
        const Event* event;
        std::string result;
    };
    // The expected result follows the event and not the phase: a write answer is named a storage
    // write even while the task waits for a save.
    const Case cases[] = {
        {"targeted", State{}, &saved_again, "save workspace"},
        {"a write answer while saving", saving.state(), &written, "storage content write"},
        {"a second save answer while storing", storing.state(), &saved_again, "save workspace"},
    };
    for (const auto& c : cases) {
        log::testing::RecordCapture capture("warn");
        // The cases point at shared events, so each run takes its own copy to move into the
        // update.
        auto event = *c.event;
        auto result = State::update(c.state, std::move(event), outbox_testing::outbox_workspace(),
                                    no_materials());
        ASSERT_FALSE(result.is_continuing()) << c.name;
        // Arm 1 of the outcome is the completing one; the assertion above has already ruled out
        // the continuing arm.
        const auto& completion = orvella::get<1>(result.arm).transition.value;
        EXPECT_EQ(
            completion::to_string(orvella::get<State::Completion::Failed>(completion).failure),
            "ImpossibleResult { result: " + c.result + " }")
            << c.name;
        const auto records = capture.records(log::Level::warn);
        ASSERT_EQ(records.size(), 1U) << c.name;
        EXPECT_EQ(records[0].message, "sync task failed on impossible result");
        // A mismatched edit generation logs the same message, so the reason field is what shows
        // that the phase refused the event.
        EXPECT_THAT(records[0].fields,
                    ::testing::Contains(
                        log::Field("reason", "unexpected save workspace locally task event")))
            << c.name;
    }
}

}  // namespace
}  // namespace orvella::workspace_sync::conductor::scheduler::tasks::save_workspace_locally
