/*
 * Reduces a scheduler event's nested variants to the kind of work it answers, whether a server
 * reply succeeded, and a text that hides its contents. kind() visits the outer payload case and
 * passes most cases to a helper, which tests the alternatives of that task's own event.
 * answered_by_server() unwraps the cases that can carry a server reply and asks whether the
 * response holds a value. commit_kind and the payload text look their result up by the position of
 * the alternative, so their tables must change together with the order of the variants.
 */
#include "app/core/workspace_sync/conductor/scheduler/tasks/sync_task_event.hpp"

#include <array>
#include <string_view>
#include <type_traits>

namespace orvella::workspace_sync::conductor::scheduler {

namespace {

using K = SyncTaskResultKind;

// V is deduced from the argument, so a caller names just the alternative it tests for.
template <class Case, class V>
bool answers(const V& value) {
    return orvella::holds_alternative<Case>(value);
}

K save_kind(const tasks::save_workspace_locally::SaveWorkspaceLocallyTaskEvent& event) {
    using E = tasks::save_workspace_locally::SaveWorkspaceLocallyTaskEvent;
    // Whatever is not WorkspaceSaved counts as a content write, so a new alternative would
    // silently get that kind until it has a test of its own.
    return answers<E::WorkspaceSaved>(event.value) ? K::SaveWorkspace : K::StorageContentWrite;
}

// The download's event sits one level deeper than in the other helpers, hence event.event.value.
K pull_versions_kind(const tasks::pull_workspace_versions::PullWorkspaceVersionsTaskEvent& event) {
    using E = workspace_versions_download::WorkspaceVersionsDownloadEvent;
    if (answers<E::Pulling>(event.event.value)) {
        return K::PullWorkspaceVersions;
    }
    if (answers<E::CarriedInflightRemoved>(event.event.value)) {
        return K::StorageDelete;
    }
    // An alternative that none of the three tests matches is reported as a bytes write.
    return answers<E::Applying>(event.event.value) ? K::ApplyVersions : K::StorageBytesWrite;
}

K commit_kind(
    const tasks::commit_pending_workspace_version::CommitPendingWorkspaceVersionTaskEvent& event) {
    // Indexed by the position of the event's alternative: index 2 gives PushVersion, and indexes 1
    // and 4 are two separate steps that both write content. Reordering the alternatives would
    // mislabel answers without a compile error, while a seventh would make at() throw
    // std::out_of_range.
    static constexpr std::array<K, 6> by_phase{K::StorageContentRead,  K::StorageContentWrite,
                                               K::PushVersion,         K::ConsolidateAck,
                                               K::StorageContentWrite, K::StorageDelete};
    return by_phase.at(event.value.index());
}

K push_asset_kind(const tasks::push_workspace_asset::PushWorkspaceAssetTaskEvent& event) {
    using E = tasks::push_workspace_asset::PushWorkspaceAssetTaskEvent;
    // Three different reads share one kind, so the result does not tell which record was read.
    if (answers<E::AcceptedRead>(event.value) || answers<E::InflightRead>(event.value) ||
        answers<E::PendingRead>(event.value)) {
        return K::StorageContentRead;
    }
    if (answers<E::InflightStored>(event.value) || answers<E::AcceptedAssetStored>(event.value)) {
        return K::StorageContentWrite;
    }
    // Alternatives left over after the reads, the writes and the push are reported as deletes.
    return answers<E::Pushed>(event.value) ? K::PushWorkspaceAsset : K::StorageDelete;
}

K pull_asset_kind(const tasks::pull_workspace_asset::PullWorkspaceAssetTaskEvent& event) {
    using E = tasks::pull_workspace_asset::PullWorkspaceAssetTaskEvent;
    if (answers<E::EncryptedAssetDownloaded>(event.value)) {
        return K::PullWorkspaceAsset;
    }
    if (answers<E::EncryptedAssetDecrypted>(event.value)) {
        return K::HydrateWorkspaceAsset;
    }
    if (answers<E::AcceptedAssetStored>(event.value)) {
        return K::StorageBytesWrite;
    }
    // The last test separates the metadata write from the content write, which also takes any
    // alternative not named above.
    return answers<E::AssetReferenceStored>(event.value) ? K::StorageMetadataWrite
                                                         : K::StorageContentWrite;
}

K rekey_asset_kind(const tasks::rekey_workspace_asset::RekeyWorkspaceAssetTaskEvent& event) {
    using E = tasks::rekey_workspace_asset::RekeyWorkspaceAssetTaskEvent;
    if (answers<E::SourceContentRead>(event.value)) {
        return K::StorageContentRead;
    }
    if (answers<E::AssetRekeyed>(event.value)) {
        return K::RekeyWorkspaceAsset;
    }
    if (answers<E::ReferenceStored>(event.value)) {
        return K::StorageMetadataWrite;
    }
    // PendingUploadStored is a bytes write here; what remains unmatched becomes a content write.
    return answers<E::PendingUploadStored>(event.value) ? K::StorageBytesWrite
                                                        : K::StorageContentWrite;
}

K cleanup_ring_kind(
    const tasks::cleanup_local_ring_generation::CleanupLocalRingGenerationTaskEvent& event) {
    using E = tasks::cleanup_local_ring_generation::CleanupLocalRingGenerationTaskEvent;
    return answers<E::RingGenerationRemoved>(event.value) ? K::StorageDelete
                                                          : K::StorageMetadataRead;
}

template <class Case, class V>
bool succeeded(const V& value) {
    // get_if gives null for another alternative, so the response is read only when the value
    // really holds Case. An answer that arrived with an error yields false, just as a different
    // alternative does.
    const auto* answer = orvella::get_if<Case>(&value);
    return answer != nullptr && answer->response.has_value();
}

bool commit_answered(
    const tasks::commit_pending_workspace_version::CommitPendingWorkspaceVersionTaskEvent& event) {
    using Pushing = tasks::commit_pending_workspace_version::pushing_upload::PushingUploadEvent;
    // The upload's answer is nested in the pushing phase's own variant, so both levels must match:
    // a commit event of another phase is false before its contents are looked at.
    const auto* pushing = orvella::get_if<Pushing>(&event.value);
    return pushing != nullptr && succeeded<Pushing::WorkspaceVersionUploaded>(pushing->value);
}

}  // namespace

bool SyncTaskSchedulerEventPayload::answered_by_server() const {
    using P = SyncTaskSchedulerEventPayload;
    // Matching the payload case is not enough, because the same task also sends answers from local
    // storage; the download step itself must have succeeded. Once a case matches, its result is
    // final and the later tests are not reached.
    if (const auto* pull = orvella::get_if<P::PullWorkspaceVersions>(&value)) {
        return succeeded<workspace_versions_download::WorkspaceVersionsDownloadEvent::Pulling>(
            pull->event.event.value);
    }
    if (const auto* commit = orvella::get_if<P::CommitPendingWorkspaceVersion>(&value)) {
        return commit_answered(commit->event);
    }
    if (const auto* push = orvella::get_if<P::PushWorkspaceAsset>(&value)) {
        return succeeded<tasks::push_workspace_asset::PushWorkspaceAssetTaskEvent::Pushed>(
            push->event.value);
    }
    if (const auto* pull = orvella::get_if<P::PullWorkspaceAsset>(&value)) {
        return succeeded<
            tasks::pull_workspace_asset::PullWorkspaceAssetTaskEvent::EncryptedAssetDownloaded>(
            pull->event.value);
    }
    // The last candidate also settles the rest: saves, cleanups, asset re-keys, staging and the
    // retry timer leave this pointer null and return false.
    const auto* rekey = orvella::get_if<P::PushWorkspaceRekeySnapshot>(&value);
    return rekey != nullptr &&
           succeeded<tasks::push_workspace_rekey_snapshot::PushWorkspaceRekeySnapshotTaskEvent::
                         WorkspaceVersionPushed>(rekey->event.value);
}

SyncTaskResultKind SyncTaskSchedulerEventPayload::kind() const {
    return orvella::visit(
        [](const auto& answer) {
            using Case = std::remove_cvref_t<decltype(answer)>;
            // The branches must be resolved at compile time, since the timer case has no event
            // member and the task cases have no operation.
            if constexpr (std::is_same_v<Case, SaveWorkspaceLocally>) {
                return save_kind(answer.event);
            } else if constexpr (std::is_same_v<Case, PullWorkspaceVersions>) {
                return pull_versions_kind(answer.event);
            } else if constexpr (std::is_same_v<Case, CommitPendingWorkspaceVersion>) {
                return commit_kind(answer.event);
            } else if constexpr (std::is_same_v<Case, PushWorkspaceAsset>) {
                return push_asset_kind(answer.event);
            } else if constexpr (std::is_same_v<Case, PullWorkspaceAsset>) {
                return pull_asset_kind(answer.event);
            } else if constexpr (std::is_same_v<Case, RekeyWorkspaceAsset>) {
                return rekey_asset_kind(answer.event);
            } else if constexpr (std::is_same_v<Case, CleanupLocalWorkspaceAsset>) {
                // One kind stands for the whole task, so the event's contents are not inspected.
                return K::StorageDelete;
            } else if constexpr (std::is_same_v<Case, CleanupLocalRingGeneration>) {
                return cleanup_ring_kind(answer.event);
            } else if constexpr (std::is_same_v<Case, StageWorkspaceRekeySnapshot>) {
                return K::RekeyWorkspace;
            } else if constexpr (std::is_same_v<Case, PushWorkspaceRekeySnapshot>) {
                // This event type works out its own kind, so there is no helper for it above.
                return answer.event.result_kind();
            } else {
                // Reached by ServerRetryTimerFired, which carries the kind it was made with. A new
                // payload case without its own branch also lands here and fails to compile unless
                // it has an operation member.
                return answer.operation;
            }
        },
        value);
}

std::string to_string(const SyncTaskSchedulerEventPayload& payload) {
    // Same order as the alternatives of value: index 0 is SaveWorkspaceLocally and index 10
    // ServerRetryTimerFired. A case inserted in the middle must be inserted here at the same
    // place.
    static constexpr std::array<std::string_view, 11> payload_names{
        "SaveWorkspaceLocally",       "PullWorkspaceVersions",      "CommitPendingWorkspaceVersion",
        "PushWorkspaceAsset",         "PullWorkspaceAsset",         "RekeyWorkspaceAsset",
        "CleanupLocalWorkspaceAsset", "CleanupLocalRingGeneration", "StageWorkspaceRekeySnapshot",
        "PushWorkspaceRekeySnapshot", "ServerRetryTimerFired"};
    return std::string(payload_names.at(payload.value.index())) + "([REDACTED])";
}

std::string to_string(const SyncTaskSchedulerEvent& event) {
    // The id is replaced by fixed text, so two events with the same payload case print
    // identically.
    return "SyncTaskSchedulerEvent { task_id: [REDACTED], payload: " + to_string(event.payload) +
           " }";
}

}  // namespace orvella::workspace_sync::conductor::scheduler
