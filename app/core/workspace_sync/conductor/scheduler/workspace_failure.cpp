/*
 * Turns a WorkspaceFailure into one line of text by visiting its variant, with a branch per
 * alternative chosen at compile time. Most branches put the name of the operation first, then what
 * failed, then the error's own text.
 */
#include "app/core/workspace_sync/conductor/scheduler/workspace_failure.hpp"

#include <type_traits>

namespace orvella::workspace_sync::conductor::scheduler {

std::string workspace_failure_reason(const WorkspaceFailure& failure) {
    return orvella::visit(
        [](const auto& value) -> std::string {
            using Case = std::remove_cvref_t<decltype(value)>;
            using F = WorkspaceFailure;
            // Case has to be stripped of const and reference, or no comparison here would match.
            // The branches must be constexpr, since each reads members that other alternatives
            // lack.
            if constexpr (std::is_same_v<Case, F::ImpossibleResult>) {
                return value.task + " produced impossible " + std::string(to_string(value.result));
            } else if constexpr (std::is_same_v<Case, F::DocumentRuntime>) {
                return std::string(to_string(value.operation)) +
                       " document runtime failed: " + value.error.to_string();
            } else if constexpr (std::is_same_v<Case, F::AssetRuntime>) {
                // An operation whose name ends in "asset" gives the word twice, as in "hydrate
                // workspace asset asset runtime failed: ".
                return std::string(to_string(value.operation)) +
                       " asset runtime failed: " + value.error.to_string();
            } else if constexpr (std::is_same_v<Case, F::Storage>) {
                // The kind and site are left out of the text.
                return std::string(to_string(value.operation)) + " storage failed: " + value.error;
            } else if constexpr (std::is_same_v<Case, F::Cloud>) {
                return std::string(to_string(value.operation)) +
                       " server failed: " + effects::http::types::to_string(value.error);
            } else if constexpr (std::is_same_v<Case, F::NetworkExhausted>) {
                return std::string(to_string(value.operation)) + " network failed after retry: " +
                       effects::http::types::to_string(value.error);
            } else {
                // Only MissingUpload is left here; a new alternative without its own branch would
                // fail to compile unless it too had a fitting phase.
                return "missing " + std::string(effects::document::to_string(value.phase)) +
                       " upload";
            }
        },
        failure.value);
}

}  // namespace orvella::workspace_sync::conductor::scheduler
