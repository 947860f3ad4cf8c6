// The first two steps of the workspace bootstrap: the accepted workspace record, then the ring
// file and outbox of its ring generation, checked once all four answers are in.
#include "app/core/model/initialized/authenticated/active/bootstrapping/reading_stored_workspace_files/reading_workspace_files.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>

#include "app/core/model/initialized/authenticated/active/bootstrapping/reading_stored_workspace_files/reading_accepted_workspace.hpp"
#include "app/core/model/testing/request_text.hpp"
#include "app/core/model/testing/stored_workspace_samples.hpp"
#include "app/core/runtime/testing/probe.hpp"
#include "lib/log/record_capture.hpp"

namespace orvella::model::initialized::authenticated::active::bootstrapping::testing {
namespace {

using effects::document::WorkspaceUploadPhase;
using reading_stored_workspace_files::reading_accepted_workspace::ReadingAcceptedWorkspaceState;
using reading_stored_workspace_files::reading_accepted_workspace::
    ReadingAcceptedWorkspaceTransition;
using reading_stored_workspace_files::reading_workspace_files::ReadingWorkspaceFilesState;
using reading_stored_workspace_files::reading_workspace_files::ReadingWorkspaceFilesStateEvent;
using reading_stored_workspace_files::reading_workspace_files::ReadingWorkspaceFilesTransition;
using ::testing::ElementsAre;
using ::testing::StartsWith;
using Probe = runtime::testing::Probe<ActiveModelBootstrapEvent>;

const auto files_workspace = model::testing::sample_scope().workspace_directory();

// Runs the whole first step: one read, one answer, one event. With a single request there is no
// waiting state, so update gives the transition directly. The probe's request text is checked on
// every call, which ties each outcome to the accepted.workspace path.
ReadingAcceptedWorkspaceTransition read_accepted(StorageResponse response) {
    auto [state, command] = ReadingAcceptedWorkspaceState::start(files_workspace);
    Probe probe(std::move(command));
    EXPECT_THAT(model::testing::request_texts(probe),
                ElementsAre("read " + workspace_path + "/accepted.workspace"));
    EXPECT_TRUE(probe.answer(0, std::move(response)));
    auto event = probe.take_events().at(0);
    auto& read = orvella::get<ActiveModelBootstrapEvent::AcceptedWorkspaceRead>(event.value);
    return ReadingAcceptedWorkspaceState::update(std::move(state), std::move(read.response));
}

// A found record is handed on as it is, and a missing file is an outcome of its own and not a
// failure. For a read error the reason is the file's path followed by the cause, here ending in
// "accepted.workspace: disk gone".
TEST(ReadingAcceptedWorkspace, TheRecordDecidesBetweenWarmColdAndFailed) {
    const auto record = accepted_record();
    EXPECT_EQ(read_accepted(found(record)), ReadingAcceptedWorkspaceTransition{
                                                ReadingAcceptedWorkspaceTransition::Found{record}});
    EXPECT_EQ(read_accepted(missing()),
              ReadingAcceptedWorkspaceTransition{ReadingAcceptedWorkspaceTransition::NotFound{}});
    EXPECT_EQ(read_accepted(read_error("disk gone")),
              ReadingAcceptedWorkspaceTransition{ReadingAcceptedWorkspaceTransition::Unreadable{
                  workspace_path + "/accepted.workspace: disk gone"}});

    // Opened only now, so the single expected warning belongs to the damaged record and not to the
    // read error above.
    log::testing::RecordCapture capture("info");
    const auto damaged = read_accepted(garbage());
    const auto* unreadable =
        orvella::get_if<ReadingAcceptedWorkspaceTransition::Unreadable>(&damaged.value);
    // Stops the test here if the transition is of another kind, as the next line dereferences the
    // pointer.
    ASSERT_NE(unreadable, nullptr);
    // Only the beginning is compared: the decoder's own text follows "decode: ". That word sets a
    // record that does not parse apart from one that could not be read.
    EXPECT_THAT(unreadable->reason, StartsWith(workspace_path + "/accepted.workspace: decode: "));
    EXPECT_THAT(capture.messages(log::Level::warn),
                ElementsAre("failing bootstrap due to unreadable accepted workspace"));
}

// The fields stand in the order of the four requests, and the cases fill them by position: ring,
// pending, inflight, rekey.
struct FilesAnswers {
    StorageResponse ring;
    StorageResponse pending;
    StorageResponse inflight;
    StorageResponse rekey;
};

// Delivers the four answers in the given order of requests; every answer before the last leaves
// the state waiting with no request.
ReadingWorkspaceFilesTransition read_files(FilesAnswers answers, std::array<int, 4> order) {
    // The state starts from the accepted record, whose ring generation decides which directory is
    // read and what the files are checked against.
    auto [state, command] = ReadingWorkspaceFilesState::start(accepted_record(), files_workspace);
    Probe probe(std::move(command));
    // Lines the answers up with request indexes 0 to 3, so that order can name them by number: {3,
    // 2, 1, 0} answers the re-key read first and the ring last.
    std::array<StorageResponse, 4> by_request{std::move(answers.ring), std::move(answers.pending),
                                              std::move(answers.inflight),
                                              std::move(answers.rekey)};
    // An optional, since each update consumes the state and a waiting result has to be put back
    // for the next step.
    std::optional<ReadingWorkspaceFilesState> waiting(std::move(state));
    for (std::size_t step = 0; step < order.size(); ++step) {
        const auto index = static_cast<std::size_t>(order.at(step));
        // Each answer is moved out of its slot, so order has to be a permutation of 0 to 3; an
        // index given twice would deliver a used answer.
        EXPECT_TRUE(probe.answer(index, std::move(by_request.at(index))));
        auto event = probe.take_events().at(0);
        auto& files = orvella::get<ActiveModelBootstrapEvent::ReadingWorkspaceFiles>(event.value);
        auto updated =
            ReadingWorkspaceFilesState::update(std::move(*waiting), std::move(files.event));
        // Index 0 of the result is the state still waiting, index 1 the finished transition.
        // Checking this at each step shows that a problem in an early answer, such as a missing
        // ring, does not end the step before the other three are in.
        if (step + 1 < order.size()) {
            EXPECT_EQ(updated.index(), 0U) << "finished after answer " << step;
            waiting.emplace(std::move(orvella::get<0>(updated)));
        } else {
            EXPECT_EQ(probe.request_count(), 4U);
            EXPECT_EQ(updated.index(), 1U);
            return std::move(orvella::get<1>(updated));
        }
    }
    // Not reached, because the fourth step returns from the loop; it only gives the function a
    // value on its final path.
    return {ReadingWorkspaceFilesTransition::Failed{"no answer given"}};
}

// All four requests are there before any answer is given. Three lie in the v3 directory of the
// accepted generation, while rekey.toml lies directly in the workspace directory.
TEST(ReadingWorkspaceFiles, ReadsTheRingAndOutboxOfTheAcceptedGenerationAtOnce) {
    auto [state, command] = ReadingWorkspaceFilesState::start(accepted_record(), files_workspace);
    Probe probe(std::move(command));
    EXPECT_THAT(model::testing::request_texts(probe),
                ElementsAre("read " + workspace_path + "/v3/ring.toml",
                            "read " + workspace_path + "/v3/pending.upload",
                            "read " + workspace_path + "/v3/inflight.upload",
                            "read " + workspace_path + "/rekey.toml"));
}

// The reason comes from a fixed checking order, not from the order of arrival. In the case with
// ring and pending both broken, the answers come in as 3, 2, 1, 0, so the pending error arrives
// before the missing ring, and yet the ring is reported.
TEST(ReadingWorkspaceFiles, TheFirstProblemInCheckingOrderFailsTheBootstrap) {
    using Pending = WorkspaceUploadPhase;
    struct Case {
        const char* name;
        FilesAnswers answers;
        std::string reason;
    };
    const auto ring = found(ring_file(3));
    // Besides missing and unreadable files, the table covers files that parse but lie in the wrong
    // place: a ring of generation 4 under v3, a record whose phase is not that of its file, and a
    // pending record built on basis 2. These give "does not match its storage location" without a
    // cause, whereas read errors end in the cause, here io.
    const Case cases[] = {
        {"ring missing",
         {missing(), missing(), missing(), missing()},
         "accepted workspace ring missing locally"},
        {"ring unreadable",
         {read_error("io"), missing(), missing(), missing()},
         "accepted workspace ring: io"},
        {"ring of another generation",
         {found(ring_file(4)), missing(), missing(), missing()},
         "accepted workspace ring does not match its storage location"},
        {"ring and pending broken",
         {missing(), read_error("io"), missing(), missing()},
         "accepted workspace ring missing locally"},
        {"pending unreadable",
         {ring, read_error("io"), missing(), missing()},
         "pending workspace upload: io"},
        {"pending record that says inflight",
         {ring, found(upload_record(Pending::Inflight)), missing(), missing()},
         "pending workspace upload does not match its storage location"},
        {"pending record of another basis",
         {ring, found(upload_record_on(Pending::Pending, 2)), missing(), missing()},
         "pending workspace upload does not match its storage location"},
        {"inflight unreadable",
         {ring, missing(), read_error("io"), missing()},
         "inflight workspace upload: io"},
        {"inflight record that says pending",
         {ring, missing(), found(upload_record(Pending::Pending)), missing()},
         "inflight workspace upload does not match its storage location"},
        {"rekey unreadable",
         {ring, missing(), missing(), read_error("io")},
         "workspace rekey transition: io"},
    };
    for (const auto& entry : cases) {
        // A copy, because the table is const and read_files moves the answers out.
        auto answers = entry.answers;
        EXPECT_EQ(
            read_files(std::move(answers), {3, 2, 1, 0}),
            ReadingWorkspaceFilesTransition{ReadingWorkspaceFilesTransition::Failed{entry.reason}})
            << entry.name;
    }
}

// A file that is there but does not parse is named to be set aside: an upload alone, the ring or
// re-key file with the accepted workspace that cannot be used without it. An unreadable file is
// not damaged: reading it again may succeed.
TEST(ReadingWorkspaceFiles, ADamagedFileIsNamedForSettingAside) {
    // The damaged list is compared including its order, and is empty where nothing is to be set
    // aside.
    struct Case {
        const char* name;
        FilesAnswers answers;
        std::string reason;
        std::vector<std::string> damaged;
    };
    const auto ring = found(ring_file(3));
    const std::string accepted = workspace_path + "/accepted.workspace";
    const std::string ring_path = workspace_path + "/v3/ring.toml";
    const std::string pending = workspace_path + "/v3/pending.upload";
    const std::string inflight = workspace_path + "/v3/inflight.upload";
    const std::string rekey = workspace_path + "/rekey.toml";
    // The reason names only the first problem, whereas the damaged list gathers every file
    // concerned: with both uploads broken the reason speaks of the pending one and both paths are
    // listed. With ring and re-key broken together, the accepted workspace appears once, after the
    // ring that brought it in, and is not repeated after the re-key file.
    const Case cases[] = {
        {"pending",
         {ring, garbage(), missing(), missing()},
         "pending workspace upload: ",
         {pending}},
        {"inflight",
         {ring, missing(), garbage(), missing()},
         "inflight workspace upload: ",
         {inflight}},
        {"both uploads",
         {ring, garbage(), garbage(), missing()},
         "pending workspace upload: ",
         {pending, inflight}},
        {"ring",
         {garbage(), missing(), missing(), missing()},
         "accepted workspace ring: ",
         {ring_path, accepted}},
        {"rekey",
         {ring, missing(), missing(), garbage()},
         "workspace rekey transition: ",
         {rekey, accepted}},
        {"ring and rekey",
         {garbage(), missing(), missing(), garbage()},
         "accepted workspace ring: ",
         {ring_path, accepted, rekey}},
        {"unreadable pending",
         {ring, read_error("io"), missing(), missing()},
         "pending workspace upload: io",
         {}},
    };
    for (const auto& entry : cases) {
        auto answers = entry.answers;
        // Answered in request order here, so the expected paths are those of an arrival from ring
        // to re-key file.
        const auto finished = read_files(std::move(answers), {0, 1, 2, 3});
        const auto* failed =
            orvella::get_if<ReadingWorkspaceFilesTransition::Failed>(&finished.value);
        ASSERT_NE(failed, nullptr) << entry.name;
        // A prefix is enough, since for damaged files the decoder's text follows; for the
        // unreadable pending file the prefix already includes the cause.
        EXPECT_THAT(failed->reason, StartsWith(entry.reason)) << entry.name;
        std::vector<std::string> damaged;
        // Reduces the typed paths to plain text so that they can be compared with the table.
        for (const auto& file : failed->damaged) {
            damaged.push_back(file.value);
        }
        EXPECT_EQ(damaged, entry.damaged) << entry.name;
    }
}

TEST(ReadingWorkspaceFiles, ValidFilesMakeWarmMaterialsInAnyAnswerOrder) {
    const auto ring = ring_file(3);
    const auto pending = upload_record(WorkspaceUploadPhase::Pending);
    const auto inflight = upload_record(WorkspaceUploadPhase::Inflight);
    // Has to begin sorted: next_permutation walks upwards and returns false after the last
    // arrangement, so from 0, 1, 2, 3 the loop covers all 24 orders.
    std::array<int, 4> order{0, 1, 2, 3};
    do {
        // The records are copied into new answers on every pass, as read_files uses them up.
        auto finished =
            read_files({found(ring), found(pending), found(inflight), missing()}, order);
        const auto* ready =
            orvella::get_if<ReadingWorkspaceFilesTransition::Ready>(&finished.value);
        ASSERT_NE(ready, nullptr);
        EXPECT_EQ(ready->materials.accepted, accepted_record());
        EXPECT_EQ(ready->materials.ring, ring);
        // The materials keep only the upload from within the record; the rest of the record serves
        // to check where it was stored.
        EXPECT_EQ(ready->materials.pending_upload, pending.upload);
        EXPECT_EQ(ready->materials.inflight_upload, inflight.upload);
        // A missing re-key file is no problem and leaves the field empty. The asset list is still
        // empty too, because this step does not read assets.
        EXPECT_FALSE(ready->materials.rekey_transition.has_value());
        EXPECT_TRUE(ready->materials.asset_materials.empty());
    } while (std::next_permutation(order.begin(), order.end()));
}

// Missing upload files lead to Ready with empty optionals, unlike a missing ring, which fails the
// bootstrap. The log record is part of the check, since it shows which optional files were found.
TEST(ReadingWorkspaceFiles, AnEmptyOutboxIsNormal) {
    log::testing::RecordCapture capture("info");
    auto finished =
        read_files({found(ring_file(3)), missing(), missing(), missing()}, {0, 1, 2, 3});
    const auto* ready = orvella::get_if<ReadingWorkspaceFilesTransition::Ready>(&finished.value);
    ASSERT_NE(ready, nullptr);
    EXPECT_FALSE(ready->materials.pending_upload.has_value());
    EXPECT_FALSE(ready->materials.inflight_upload.has_value());
    // Other info records may come earlier, so only the last one is examined; the assertion below
    // guards back() against an empty list.
    const auto records = capture.records(log::Level::info);
    ASSERT_FALSE(records.empty());
    EXPECT_EQ(records.back().message, "resolved accepted workspace files");
    // Names, values and order of the fields are all fixed, with both generations equal to 3
    // because the ring has to match the accepted record.
    EXPECT_THAT(
        records.back().fields,
        ElementsAre(log::Field{"snapshot_ring_generation", "3"},
                    log::Field{"manifest_ring_generation", "3"}, log::Field{"has_pending", "false"},
                    log::Field{"has_inflight", "false"}, log::Field{"has_rekey", "false"}));
}

}  // namespace
}  // namespace orvella::model::initialized::authenticated::active::bootstrapping::testing
