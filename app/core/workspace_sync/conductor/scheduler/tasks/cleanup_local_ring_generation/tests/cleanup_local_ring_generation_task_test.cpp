// Cleaning obsolete ring generations against a small disk: which generation directories go, in
// which order, and which stay because something in them may still be needed.
#include "app/core/workspace_sync/conductor/scheduler/tasks/cleanup_local_ring_generation/cleanup_local_ring_generation_task.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>

#include "app/core/effects/storage/files/testing/samples.hpp"
#include "app/core/effects/storage/files/upload.hpp"
#include "app/core/effects/storage/request.hpp"
#include "app/core/model/testing/scopes.hpp"
#include "app/core/workspace_sync/conductor/scheduler/tasks/tests/outcome_driver.hpp"
#include "lib/log/record_capture.hpp"
#include "lib/variant/overloaded.hpp"

namespace orvella::workspace_sync::conductor::scheduler::tasks::cleanup_local_ring_generation {
namespace {

using ::testing::ElementsAre;
using RingCleanupCompletion = CleanupLocalRingGenerationTaskState::Completion;
using effects::storage::StorageRequest;
using effects::storage::response::StorageResponse;
namespace storage_path = effects::storage::path;

// Must be the same path that cleanup_directory yields. The disk compares whole paths as text, so
// with a different root each listing would come back empty and nothing would be removed.
const std::string cleanup_root = model::testing::sample_account_directory + "/workspace";
const std::string asset_one = "00000000-0000-4000-8000-0000000000a1";
const std::string asset_two = "00000000-0000-4000-8000-0000000000a2";
// Two heads that differ, so that a case can decide whether an obsolete and a current upload match
// by giving them the same head or not.
const std::string heads_h(64, 'a');
const std::string heads_x(64, 'b');

// Encodes a sample upload with the same record type that storage files use, so the task reads real
// record bytes. The basis generation is set before encoding; callers pass the number of the
// directory the file goes into.
std::vector<std::uint8_t> upload_bytes(effects::document::WorkspaceUploadPhase phase,
                                       std::uint32_t basis_ring, const std::string& head) {
    auto upload = effects::storage::files::testing::workspace_upload(phase, {head}, {});
    upload.metadata.basis.ring_generation = api::ring::RingGeneration(basis_ring);
    return effects::storage::files::upload::WorkspaceUploadRecord{upload}
        .to_payload()
        .value()
        .bytes;
}

// The bare metadata form, written by hand. The phase is fixed, so the text suits only
// "pending.toml". The top-level keys must come before "[basis]", because in TOML any key after
// that header belongs to the table.
std::vector<std::uint8_t> metadata_text(std::uint32_t basis_ring, const std::string& head) {
    const std::string text =
        "phase = \"pending\"\noperation_id = "
        "\"00000000-0000-4000-8000-000000000001\"\nring_generation = " +
        std::to_string(basis_ring) + "\nheads = [\"" + head +
        "\"]\n[basis]\nring_generation = " + std::to_string(basis_ring) + "\ncursor = 4\n";
    return {text.begin(), text.end()};
}

// The workspace directory as a set of files and directories below it; it answers the task's
// listings, reads and removals as the shell would.
class WorkspaceDisk {
  public:
    // The default content is a single byte, meant for files whose presence or name is all that
    // counts, such as an asset's "inflight.upload".
    WorkspaceDisk& file(const std::string& relative, std::vector<std::uint8_t> bytes = {1}) {
        const auto path = cleanup_root + "/" + relative;
        files_[path] = std::move(bytes);
        // Registers each parent below the root. For "v5/assets/a/content.png" it adds
        // "v5/assets/a", "v5/assets" and "v5", then stops, because the next slash sits at exactly
        // cleanup_root.size().
        for (auto slash = path.rfind('/'); slash > cleanup_root.size();
             slash = path.rfind('/', slash - 1)) {
            directories_.insert(path.substr(0, slash));
        }
        return *this;
    }
    // Unlike file, this does not register parents: "v5/assets" alone would leave "v5" out of the
    // root's listing, so a nested directory needs a file below it or a separate call for its
    // parent.
    WorkspaceDisk& directory(const std::string& relative) {
        directories_.insert(cleanup_root + "/" + relative);
        return *this;
    }
    // Listed, but gone by the time it is read.
    WorkspaceDisk& vanishing(const std::string& relative) {
        // The file also goes into files_, so listings still show it while a read answers NotFound.
        vanished_.insert(cleanup_root + "/" + relative);
        return file(relative);
    }
    // Matches the exact path of a removal, so "v5" refuses the removal of that directory and not
    // of something inside it.
    WorkspaceDisk& refusing_removal(const std::string& relative) {
        refused_.insert(cleanup_root + "/" + relative);
        return *this;
    }

    // Removals change the disk, so answers depend on the order of requests, and top_directories
    // afterwards shows what the task really left behind.
    StorageResponse answer(const StorageRequest& request) {
        return orvella::visit(
            Overloaded{
                [&](const StorageRequest::ListDir& list) -> StorageResponse {
                    // A directory that does not exist yields an empty listing, not an error.
                    return {StorageResponse::Listed{children(list.path.value)}};
                },
                [&](const StorageRequest::Read& read) -> StorageResponse {
                    const auto found = files_.find(read.path.value);
                    if (found == files_.end() || vanished_.contains(read.path.value)) {
                        return {StorageResponse::NotFound{}};
                    }
                    return {StorageResponse::Found{{found->second}}};
                },
                [&](const StorageRequest::DeleteDir& deletion) -> StorageResponse {
                    const auto& removed = deletion.path.value;
                    // Checked before anything is erased, so a refused removal leaves the directory
                    // whole.
                    if (refused_.contains(removed)) {
                        return {StorageResponse::Error{"permission denied"}};
                    }
                    // The trailing slash keeps the match to paths inside the directory: removing
                    // "v5" must not take "v50/ring.toml" with it.
                    std::erase_if(files_, [&](const auto& entry) {
                        return entry.first.starts_with(removed + "/");
                    });
                    // Also drops the directory's own entry, which has no trailing slash and would
                    // otherwise still be listed under the root.
                    std::erase_if(directories_, [&](const auto& entry) {
                        return entry == removed || entry.starts_with(removed + "/");
                    });
                    return {StorageResponse::Removed{}};
                },
                // The clean-up only lists, reads and removes: anything else is refused.
                [](OneOf<StorageRequest::Write, StorageRequest::Rename,
                         StorageRequest::DeleteFile> auto&) -> StorageResponse {
                    return {StorageResponse::Error{"not a request of the clean-up"}};
                },
            },
            request.value);
    }

    // The generation directories left, by name.
    std::vector<std::string> top_directories() const {
        // Files directly under the root are left out. Names come in text order, which is the order
        // the expectations must use.
        std::vector<std::string> names;
        for (const auto& entry : children(cleanup_root)) {
            if (const auto* directory =
                    orvella::get_if<storage_path::StorageDirectoryPath>(&entry.value)) {
                names.emplace_back(storage_path::name(directory->value));
            }
        }
        return names;
    }

  private:
    // Collects into a map keyed by path, so files and directories come out in one sorted sequence
    // whatever order a case added them in.
    std::vector<storage_path::StoragePath> children(const std::string& parent) const {
        std::map<std::string, storage_path::StoragePath> listed;
        // True for entries exactly one level down. Below the root "v5" qualifies, while
        // "v5/ring.toml" has a further slash after the one that is skipped by the + 1.
        const auto direct = [&](const std::string& path) {
            return path.starts_with(parent + "/") &&
                   path.find('/', parent.size() + 1) == std::string::npos;
        };
        for (const auto& [path, bytes] : files_) {
            if (direct(path)) {
                listed.emplace(path,
                               storage_path::StoragePath{storage_path::StorageFilePath{path}});
            }
        }
        for (const auto& path : directories_) {
            if (direct(path)) {
                // emplace keeps an existing entry, so a path registered both as a file and as a
                // directory would be listed once, as a file.
                listed.emplace(path,
                               storage_path::StoragePath{storage_path::StorageDirectoryPath{path}});
            }
        }
        std::vector<storage_path::StoragePath> entries;
        for (auto& [path, entry] : listed) {
            entries.push_back(std::move(entry));
        }
        return entries;
    }

    std::map<std::string, std::vector<std::uint8_t>> files_;
    std::set<std::string> directories_;
    std::set<std::string> vanished_;
    std::set<std::string> refused_;
};

// What a whole run leaves to check: request texts in the order they were made, and log messages
// split by level. The completion is optional only because it is known last; run_cleanup fills it
// before returning.
struct RingCleanupRun {
    std::vector<std::string> requests;
    std::optional<RingCleanupCompletion> completion;
    std::vector<std::string> info;
    std::vector<std::string> warn;
};

const effects::storage::files::layout::WorkspaceDirectoryPath cleanup_directory =
    model::testing::sample_scope().workspace_directory();

using RingCleanupDriver =
    testing::OutcomeDriver<CleanupLocalRingGenerationTaskState, CleanupLocalRingGenerationTaskEvent,
                           RingCleanupCompletion>;

// The task is already started when the driver is returned, with the listing of the workspace
// directory waiting for its answer. The lambda supplies the directory that update needs on each
// step.
RingCleanupDriver cleanup_driver(std::uint32_t current) {
    return RingCleanupDriver(
        CleanupLocalRingGenerationTaskState::start(
            CleanupLocalRingGenerationTaskState(api::ring::RingGeneration(current)),
            cleanup_directory),
        [](CleanupLocalRingGenerationTaskState state, CleanupLocalRingGenerationTaskEvent event) {
            return CleanupLocalRingGenerationTaskState::update(std::move(state), std::move(event),
                                                               cleanup_directory);
        });
}

// Runs the task to its end, each request answered by the disk.
RingCleanupRun run_cleanup(WorkspaceDisk& disk, std::uint32_t current) {
    // Created before the driver, because the task starts inside cleanup_driver and messages logged
    // there should be captured too.
    log::testing::RecordCapture capture("info");
    RingCleanupRun run;
    auto driver = cleanup_driver(current);
    // Index 0 suffices because the task has one request outstanding at a time. The request's text
    // is recorded before it is answered, since the answer moves the driver on to the next one.
    while (driver.running()) {
        run.requests.push_back(driver.requests().at(0));
        driver.answer(disk.answer(driver.probe().request<StorageRequest>(0)));
    }
    run.completion.emplace(driver.completion());
    run.info = capture.messages(log::Level::info);
    run.warn = capture.messages(log::Level::warn);
    return run;
}

// Requires a run whose completion is set. A failed task gives a null pointer, and the check for it
// comes first so that the payload is read only from a completed one.
bool finished_with(const RingCleanupRun& run, std::uint32_t current) {
    const auto* done = orvella::get_if<RingCleanupCompletion::Completed>(&run.completion->value);
    return done != nullptr &&
           done->payload.current_ring_generation == api::ring::RingGeneration(current);
}

TEST(CleanupLocalRingGenerationTask, RemovesObsoleteGenerationsNewestFirstAndNeverTheCurrentOne) {
    WorkspaceDisk disk;
    // The generations hold no uploads and no assets, so each obsolete one needs just a listing and
    // a removal.
    disk.file("accepted.workspace").file("v3/ring.toml").file("v5/ring.toml").file("v7/ring.toml");
    const auto run = run_cleanup(disk, 7);
    EXPECT_TRUE(finished_with(run, 7));
    // The root is listed once and "v7" not at all: the obsolete generations are found up front,
    // and the current one is never audited when there is no upload to match.
    EXPECT_THAT(run.requests,
                ElementsAre("list " + cleanup_root, "list " + cleanup_root + "/v5",
                            "remove " + cleanup_root + "/v5", "list " + cleanup_root + "/v3",
                            "remove " + cleanup_root + "/v3"));
    EXPECT_THAT(disk.top_directories(), ElementsAre("v7"));
}

TEST(CleanupLocalRingGenerationTask, OnlyAGenerationWhoseContentsAreAccountedForIsRemoved) {
    using effects::document::WorkspaceUploadPhase;
    // "left" gives the surviving directories in text order. A null reason means that no log
    // message is checked for that case.
    struct Case {
        const char* name;
        std::function<void(WorkspaceDisk&)> layout;
        std::vector<std::string> left;
        const char* reason;
    };
    const Case cases[] = {
        {"names that are not generation directories",
         [](WorkspaceDisk& d) { d.directory("vx").file("v3").directory("v7"); },
         {"v7", "vx"},
         nullptr},
        {"both uploads",
         [](WorkspaceDisk& d) {
             // Both files name the same head, and still the presence of two uploads is enough to
             // skip v3. The empty v5 is audited first and goes, so the doubt about one generation
             // does not spread to another.
             d.file("v3/pending.upload", upload_bytes(WorkspaceUploadPhase::Pending, 3, heads_h))
                 .file("v3/inflight.upload",
                       upload_bytes(WorkspaceUploadPhase::Inflight, 3, heads_h))
                 .directory("v5")
                 .directory("v7");
         },
         {"v3", "v7"},
         "obsolete generation has ambiguous workspace uploads; skipping cleanup"},
        {"upload gone before the read",
         [](WorkspaceDisk& d) { d.vanishing("v5/pending.upload").directory("v7"); },
         {"v5", "v7"},
         "obsolete generation workspace upload disappeared; skipping cleanup"},
        {"carried over by the current in-flight upload",
         [](WorkspaceDisk& d) {
             // The current pending upload has another head, so the match can come only from the
             // in-flight one. A task that stopped at the first mismatch would leave v5 in place.
             d.file("v5/pending.upload", upload_bytes(WorkspaceUploadPhase::Pending, 5, heads_h))
                 .file("v7/pending.upload", upload_bytes(WorkspaceUploadPhase::Pending, 7, heads_x))
                 .file("v7/inflight.upload",
                       upload_bytes(WorkspaceUploadPhase::Inflight, 7, heads_h));
         },
         {"v7"},
         "obsolete generation workspace upload has current-ring successor"},
        {"carried over, named by a metadata file",
         [](WorkspaceDisk& d) {
             // The two sides use different file forms and different basis generations, 5 and 7,
             // and still match, so neither difference may count against a successor.
             d.file("v5/pending.toml", metadata_text(5, heads_h))
                 .file("v7/pending.upload",
                       upload_bytes(WorkspaceUploadPhase::Pending, 7, heads_h));
         },
         {"v7"},
         "obsolete generation workspace upload has current-ring successor"},
        {"not carried over",
         [](WorkspaceDisk& d) {
             // The only current upload has another head and there is no in-flight one to try, so
             // v5 must stay.
             d.file("v5/pending.upload", upload_bytes(WorkspaceUploadPhase::Pending, 5, heads_h))
                 .file("v7/pending.upload",
                       upload_bytes(WorkspaceUploadPhase::Pending, 7, heads_x));
         },
         {"v5", "v7"},
         "obsolete generation has live or unmatched workspace upload; skipping cleanup"},
        {"an asset upload in flight",
         [](WorkspaceDisk& d) {
             // One in-flight asset keeps all of v5, including the asset that has only content. In
             // v3 neither "content.png" nor "accepted.asset" holds the generation back, and its
             // removal shows that the audit goes on to older generations after a skip.
             d.file("v5/assets/" + asset_one + "/content.png")
                 .file("v5/assets/" + asset_two + "/inflight.upload")
                 .file("v3/assets/" + asset_one + "/content.png")
                 .file("v3/assets/" + asset_one + "/accepted.asset")
                 .directory("v7");
         },
         {"v5", "v7"},
         "obsolete generation has asset pending or inflight upload; skipping cleanup"},
        {"an empty assets directory",
         [](WorkspaceDisk& d) {
             // "notes.txt" is not an asset directory, so there is nothing to list under "assets"
             // and v5 goes. Adding the file is also what puts "v5" itself on the disk.
             d.directory("v5/assets").file("v5/assets/notes.txt").directory("v7");
         },
         {"v7"},
         nullptr},
    };
    for (const auto& entry : cases) {
        // Removals change the disk, so each case needs a fresh one.
        WorkspaceDisk disk;
        entry.layout(disk);
        const auto run = run_cleanup(disk, 7);
        // Holds for the skipping cases too: a generation left behind is not a failure of the task.
        EXPECT_TRUE(finished_with(run, 7)) << entry.name;
        EXPECT_EQ(disk.top_directories(), entry.left) << entry.name;
        if (entry.reason != nullptr) {
            // The two levels are joined because a case states only the message, not the level it
            // is logged at.
            auto logged = run.info;
            logged.insert(logged.end(), run.warn.begin(), run.warn.end());
            EXPECT_THAT(logged, ::testing::Contains(entry.reason)) << entry.name;
        }
    }
}

TEST(CleanupLocalRingGenerationTask, AFailedRemovalFailsTheTaskAndLeavesTheOlderGenerations) {
    WorkspaceDisk disk;
    // The refused generation is the newest obsolete one, so v3 has not been audited when the task
    // fails, although nothing in it would prevent its removal.
    disk.directory("v3").directory("v5").directory("v7").refusing_removal("v5");
    const auto run = run_cleanup(disk, 7);
    // The disk's error text must reach the failure unchanged, together with the operation that was
    // refused.
    EXPECT_EQ(orvella::get<RingCleanupCompletion::Failed>(run.completion->value).failure,
              (completion::TaskFailure{completion::TaskFailure::Storage{
                  SyncStorageOperation::DeleteRingGeneration, "permission denied"}}));
    EXPECT_THAT(disk.top_directories(), ElementsAre("v3", "v5", "v7"));
    EXPECT_THAT(run.warn,
                ElementsAre("failed to remove audited obsolete ring generation; failing cleanup"));
}

TEST(CleanupLocalRingGenerationTask, StatusFollowsTheAuditAndAnUnexpectedAnswerFailsTheTask) {
    EXPECT_EQ(task_status(CleanupLocalRingGenerationTaskState(api::ring::RingGeneration(7))),
              "targeted");
    // Driven by hand, not through run_cleanup, so that the status can be checked between two
    // answers.
    auto driver = cleanup_driver(7);
    EXPECT_EQ(task_status(driver.state()), "discovering obsolete generations");
    WorkspaceDisk disk;
    // There is no "v7" on the disk. The current generation comes from the number given to the
    // driver, not from the listing.
    disk.file("v5/pending.upload",
              upload_bytes(effects::document::WorkspaceUploadPhase::Pending, 5, heads_h));
    // Answers the listing of the root, which yields v5 as the only generation to audit.
    driver.answer(disk.answer(driver.probe().request<StorageRequest>(0)));
    EXPECT_EQ(task_status(driver.state()),
              "auditing obsolete generation v5 (checking workspace upload files)");
    EXPECT_EQ(to_string(driver.state()),
              "cleaning local ring generations (auditing obsolete generation v5)");
    // Answers the listing of v5, which contains "pending.upload". The task now waits for that file
    // to be read, and the status names the pending phase.
    driver.answer(disk.answer(driver.probe().request<StorageRequest>(0)));
    EXPECT_EQ(
        task_status(driver.state()),
        "auditing obsolete generation v5 (checking obsolete pending workspace upload metadata)");

    // Starts only here, so the exact match on warnings below covers just the event delivered next.
    log::testing::RecordCapture capture("info");
    using Event = CleanupLocalRingGenerationTaskEvent;
    // Goes past the outstanding request: the task is waiting for a read and gets the answer to a
    // removal it never asked for.
    driver.deliver(Event{Event::RingGenerationRemoved{
        {effects::storage::response::StorageDeleteResponse::Deleted{}}}});
    // The failure names the kind of result that arrived, StorageDelete, not the read that was
    // expected.
    EXPECT_EQ(orvella::get<RingCleanupCompletion::Failed>(driver.completion().value).failure,
              (completion::TaskFailure{
                  completion::TaskFailure::ImpossibleResult{SyncTaskResultKind::StorageDelete}}));
    EXPECT_THAT(capture.messages(log::Level::warn),
                ElementsAre("sync task failed on impossible local ring generation cleanup result"));
}

}  // namespace
}  // namespace orvella::workspace_sync::conductor::scheduler::tasks::cleanup_local_ring_generation
