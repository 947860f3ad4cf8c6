/*
 * Renders a task failure as the case name followed by its fields in braces. One generic visitor
 * picks the branch at compile time from the type of the held alternative.
 */
#include "app/core/workspace_sync/conductor/scheduler/tasks/completion/task_failure.hpp"

#include <type_traits>

namespace orvella::workspace_sync::conductor::scheduler::tasks::completion {

std::string to_string(const TaskFailure& failure) {
    return orvella::visit(
        [](const auto& value) -> std::string {
            using Case = std::remove_cvref_t<decltype(value)>;
            using F = TaskFailure;
            // This case has no operation of its own, so its text holds just the error; the
            // operation is supplied later by the caller of task_failure_completion.
            if constexpr (std::is_same_v<Case, F::Cloud>) {
                return "Cloud { error: " + effects::http::types::debug_string(value.error) + " }";
            } else if constexpr (std::is_same_v<Case, F::CloudOperation>) {
                return "CloudOperation { operation: " + std::string(to_string(value.operation)) +
                       ", error: " + effects::http::types::debug_string(value.error) + " }";
            } else if constexpr (std::is_same_v<Case, F::DocumentRuntime>) {
                return "DocumentRuntime { operation: " + std::string(to_string(value.operation)) +
                       ", error: " + value.error.debug_string() + " }";
            } else if constexpr (std::is_same_v<Case, F::AssetRuntime>) {
                return "AssetRuntime { operation: " + std::string(to_string(value.operation)) +
                       ", error: " + value.error.debug_string() + " }";
            } else if constexpr (std::is_same_v<Case, F::Storage>) {
                // The error is already plain text here and goes in as it is. The kind and cause
                // fields are not part of the text.
                return "Storage { operation: " + std::string(to_string(value.operation)) +
                       ", error: " + value.error + " }";
            } else if constexpr (std::is_same_v<Case, F::MissingUpload>) {
                return "MissingUpload { phase: " +
                       std::string(effects::document::to_string(value.phase)) + " }";
            } else {
                // The last branch takes whatever was not matched above, which is ImpossibleResult
                // today. A new alternative needs its own branch before this one, or it lands here.
                return "ImpossibleResult { result: " + std::string(to_string(value.result)) + " }";
            }
        },
        failure.value);
}

}  // namespace orvella::workspace_sync::conductor::scheduler::tasks::completion
