/*
 * Looks up an integration answer by its request identifier in the open workspace. Both waits run
 * the device and repeat the single-view lookup, keeping the answer it found; they differ in
 * whether a missing answer throws or comes back empty.
 */
#include "tests/e2e/integration_answers.hpp"

#include <stdexcept>

#include "app/core/view/wire.hpp"

namespace orvella::e2e {

std::optional<IntegrationAnswer> answered(const view::ViewModel& view, const std::string& id) {
    const auto* workspace = workspace_of(view);
    if (workspace == nullptr) {
        // A closed workspace reads as no answer yet, so a wait goes on until it opens.
        return std::nullopt;
    }
    const auto found = workspace->integration.responses.find(id);
    return found == workspace->integration.responses.end() ? std::nullopt
                                                           : std::optional(found->second);
}

IntegrationAnswer answer_to(ScriptedShell& shell, const std::string& id) {
    std::optional<IntegrationAnswer> answer;
    if (!shell.run_until([&](const view::ViewModel& view) {
            answer = answered(view, id);
            return answer.has_value();
        })) {
        throw std::runtime_error("no answer to " + id);
    }
    return *answer;
}

std::optional<IntegrationAnswer> answer_within(ScriptedShell& shell, const std::string& id,
                                               std::chrono::milliseconds wait) {
    std::optional<IntegrationAnswer> answer;
    // The result can be ignored: `answer` stays empty unless the lookup succeeded.
    shell.run_until(
        [&](const view::ViewModel& view) {
            answer = answered(view, id);
            return answer.has_value();
        },
        wait);
    return answer;
}

}  // namespace orvella::e2e
