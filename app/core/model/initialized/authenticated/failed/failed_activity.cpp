/*
 * Turns a sync failure into a reason the stopped screen can show, and decides which user events
 * may leave the failed state. FailureReason::from keeps an unsupported schema as structured data
 * and reduces every other failure to a text plus a StoppedCause chosen by cause_of.
 * FailedActivity::update then reads only the kind of reason: an unsupported schema blocks all
 * events, and a fresh download needs a reason that carries set-aside files. Nothing here touches
 * the disk or the network; refusals go back as commands and accepted events go back to the
 * session.
 */
#include "app/core/model/initialized/authenticated/failed/failed_activity.hpp"

#include <fmt/format.h>

#include <utility>

#include "app/core/effects/document/runtime_error.hpp"
#include "app/core/state_machine/route.hpp"
#include "app/core/workspace_sync/conductor/scheduler/workspace_failure.hpp"
#include "lib/variant/overloaded.hpp"

namespace orvella::model::initialized::authenticated::failed {

namespace {

// Picks the cause by the alternative held in the failure. The last lambda takes whatever has no
// lambda of its own, so an alternative added to WorkspaceFailure still compiles and reads as
// Unexplained until it gets one.
StoppedCause cause_of(const workspace_sync::conductor::scheduler::WorkspaceFailure& failure) {
    using workspace_sync::conductor::scheduler::WorkspaceFailure;
    return orvella::visit(
        Overloaded{
            [](const WorkspaceFailure::DocumentRuntime& runtime) {
                return stopped_cause(runtime.error);
            },
            [](const WorkspaceFailure::AssetRuntime& runtime) {
                using effects::asset::AssetRuntimeError;
                // Only failed decryption or verification says something about the data itself;
                // other asset errors stay Unexplained.
                return orvella::holds_alternative<AssetRuntimeError::Decrypt>(
                           runtime.error.value) ||
                               orvella::holds_alternative<AssetRuntimeError::Verify>(
                                   runtime.error.value)
                           ? StoppedCause::UnreadableData
                           : StoppedCause::Unexplained;
            },
            [](const WorkspaceFailure::Storage& storage) {
                using workspace_sync::conductor::scheduler::StorageFailureSite;
                // The site decides before the kind does. A full disk at Shell gives DiskFull,
                // while the same kind at Record gives UnreadableData, because storage.kind is read
                // for Shell alone. Encode leaves the switch and ends as Unexplained.
                switch (storage.site) {
                    case StorageFailureSite::Shell:
                        return stopped_cause(storage.kind);
                    case StorageFailureSite::Record:
                        return StoppedCause::UnreadableData;
                    case StorageFailureSite::Encode:
                        break;
                }
                return StoppedCause::Unexplained;
            },
            [](const WorkspaceFailure::Cloud&) { return StoppedCause::Server; },
            [](const WorkspaceFailure::NetworkExhausted&) { return StoppedCause::Server; },
            [](const auto&) { return StoppedCause::Unexplained; },
        },
        failure.value);
}

}  // namespace

StoppedCause stopped_cause(const effects::document::DocumentRuntimeError& error) {
    return error.is_undecodable() || error.is_key_mismatch() ? StoppedCause::UnreadableData
                                                             : StoppedCause::Unexplained;
}

// Every kind but DiskFull maps to NotWritable, including one added to the enum later.
StoppedCause stopped_cause(effects::storage::StorageFailureKind refused) {
    return refused == effects::storage::StorageFailureKind::DiskFull ? StoppedCause::DiskFull
                                                                     : StoppedCause::NotWritable;
}

// The schema check must come first: cause_of has no case for it, and the general path would
// flatten both versions into text, after which update could no longer recognise the reason and
// block restarts. This function never yields DamagedWorkspace or KeyMismatch. A key mismatch
// reported by the document runtime, for example, becomes a Message with UnreadableData, so
// DownloadAgain is refused for it.
FailureReason FailureReason::from(
    const workspace_sync::conductor::scheduler::WorkspaceFailure& failure) {
    using workspace_sync::conductor::scheduler::WorkspaceFailure;
    if (const auto* runtime = orvella::get_if<WorkspaceFailure::DocumentRuntime>(&failure.value)) {
        using effects::document::DocumentRuntimeError;
        if (const auto* schema =
                orvella::get_if<DocumentRuntimeError::UnsupportedSchema>(&runtime->error.value)) {
            return {UnsupportedSchema{schema->required, schema->supported, schema->newer_save}};
        }
    }
    return from(workspace_sync::conductor::scheduler::workspace_failure_reason(failure),
                cause_of(failure));
}

std::string to_string(const FailureReason& reason) {
    return orvella::visit(
        Overloaded{
            [](const FailureReason::UnsupportedSchema& schema) -> std::string {
                // For a newer save format the found version is left out, since it equals the
                // supported one and would explain nothing.
                if (schema.newer_save) {
                    return fmt::format(
                        "workspace saved in a format newer than this app reads (supported "
                        "schema: {})",
                        documents::workspace::to_string(schema.supported));
                }
                return fmt::format(
                    "workspace schema {} requires a newer app (supported schema: {})",
                    documents::workspace::to_string(schema.found),
                    documents::workspace::to_string(schema.supported));
            },
            [](const FailureReason::DamagedWorkspace& damaged) -> std::string {
                return damaged.detail;
            },
            [](const FailureReason::KeyMismatch& mismatch) -> std::string {
                return mismatch.detail;
            },
            [](const FailureReason::Message& message) -> std::string { return message.text; },
        },
        reason.value);
}

// Null and an empty list differ: a DamagedWorkspace without files still returns a pointer, and
// update then allows the download. The pointer refers into this reason, so it must not outlive it
// or a change of its value.
const std::vector<effects::storage::path::StorageFilePath>* FailureReason::set_aside_files() const {
    if (const auto* damaged = orvella::get_if<DamagedWorkspace>(&value)) {
        return &damaged->files;
    }
    if (const auto* mismatch = orvella::get_if<KeyMismatch>(&value)) {
        return &mismatch->files;
    }
    return nullptr;
}

FailedActivity::Outcome FailedActivity::update(FailedActivity activity, FailedEvent event) {
    // Tested before the event is looked at, so a restart, a logout or a download sent here all get
    // the same refusal and the activity stays as it was.
    if (orvella::holds_alternative<FailureReason::UnsupportedSchema>(activity.reason_.value)) {
        auto command =
            state_machine::route::invalid<FailedEvent>("schema failure requires an app update");
        return Outcome::Continuing{std::move(activity), std::move(command)};
    }
    if (orvella::holds_alternative<FailedEvent::DownloadAgain>(event.value) &&
        activity.reason_.set_aside_files() == nullptr) {
        auto command = state_machine::route::invalid<FailedEvent>(
            "only a damaged workspace is downloaded again");
        return Outcome::Continuing{std::move(activity), std::move(command)};
    }
    // Only the event is passed on. A caller that needs the reason or its file list has to take it
    // before handing the activity over.
    return Outcome::completing(std::move(event));
}

}  // namespace orvella::model::initialized::authenticated::failed
