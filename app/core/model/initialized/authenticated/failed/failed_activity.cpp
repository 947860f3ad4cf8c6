#include "app/core/model/initialized/authenticated/failed/failed_activity.hpp"

#include <fmt/format.h>

#include <utility>

#include "app/core/state_machine/route.hpp"
#include "app/core/workspace_sync/conductor/scheduler/workspace_failure.hpp"

namespace orvella::model::initialized::authenticated::failed {

FailureReason FailureReason::from(
    const workspace_sync::conductor::scheduler::WorkspaceFailure& failure) {
    using workspace_sync::conductor::scheduler::WorkspaceFailure;
    if (const auto* runtime = orvella::get_if<WorkspaceFailure::DocumentRuntime>(&failure.value)) {
        using effects::document::DocumentRuntimeError;
        if (const auto* schema =
                orvella::get_if<DocumentRuntimeError::UnsupportedSchema>(&runtime->error.value)) {
            return {UnsupportedSchema{schema->required, schema->supported}};
        }
    }
    return from(workspace_sync::conductor::scheduler::workspace_failure_reason(failure));
}

std::string to_string(const FailureReason& reason) {
    if (const auto* schema = orvella::get_if<FailureReason::UnsupportedSchema>(&reason.value)) {
        return fmt::format("workspace schema {} requires a newer app (supported schema: {})",
                           documents::workspace::to_string(schema->found),
                           documents::workspace::to_string(schema->supported));
    }
    if (const auto* damaged = orvella::get_if<FailureReason::DamagedWorkspace>(&reason.value)) {
        return damaged->detail;
    }
    if (const auto* mismatch = orvella::get_if<FailureReason::KeyMismatch>(&reason.value)) {
        return mismatch->detail;
    }
    return orvella::get<FailureReason::Message>(reason.value).text;
}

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
    return Outcome::completing(std::move(event));
}

}  // namespace orvella::model::initialized::authenticated::failed
