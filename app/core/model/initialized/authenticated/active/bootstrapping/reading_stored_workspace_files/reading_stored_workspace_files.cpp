/*
 * Runs three sub-phases in a fixed order, each held as one alternative of a phase variant, and
 * reduces their ends to a single reading result. An event goes to the current sub-phase, and the
 * helper for that sub-phase either keeps it, starts the next one from its output, or completes.
 * The accepted record feeds the file reads, and the checked materials feed the asset discovery.
 * The state is passed by value and moved through each update, so the returned outcome replaces the
 * one handed in.
 */
#include "app/core/model/initialized/authenticated/active/bootstrapping/reading_stored_workspace_files/reading_stored_workspace_files.hpp"

#include <optional>
#include <utility>

#include "lib/log/log.hpp"
#include "lib/variant/overloaded.hpp"

namespace orvella::model::initialized::authenticated::active::bootstrapping::
    reading_stored_workspace_files {

namespace {

constexpr auto reading_log_target =
    "model::initialized::authenticated::active::bootstrapping::reading_stored_workspace_files";

using discovering_assets::DiscoveringAssetsState;
using reading_accepted_workspace::ReadingAcceptedWorkspaceState;
using reading_accepted_workspace::ReadingAcceptedWorkspaceTransition;
using reading_workspace_files::ReadingWorkspaceFilesState;
using reading_workspace_files::ReadingWorkspaceFilesTransition;
using Outcome = ReadingStoredWorkspaceFiles::Outcome;

// Wraps any of the three sub-phase states back into the outer state, so the same helper serves
// both for waiting in a phase and for entering the next one.
template <class Phase>
Outcome stay(Phase phase, runtime::Command<ActiveModelBootstrapEvent> command) {
    return Outcome::Continuing{
        ReadingStoredWorkspaceFiles(ReadingStoredWorkspaceFiles::Phase(std::move(phase))),
        std::move(command)};
}

Outcome finish(ReadingResult result) {
    return Outcome::completing(std::move(result));
}

// Arm 0 carries a state that goes on, arm 1 the finished materials. The command of the finishing
// arm is passed along with the result, because work issued by the last update would otherwise be
// lost.
Outcome discovered(DiscoveringAssetsState::Outcome outcome) {
    if (auto* kept = orvella::get_if<0>(&outcome.arm)) {
        return stay(std::move(kept->state), std::move(kept->command));
    }
    auto& done = orvella::get<1>(outcome.arm);
    return Outcome::Completing{{ReadingResult::WarmReady{std::move(done.transition)}},
                               std::move(done.command)};
}

// Maps the file step's update to an outcome: arm 0 is still waiting, arm 1 is a transition that
// either fails the reading or opens asset discovery.
Outcome on_files(ReadingWorkspaceFilesState::Updated updated,
                 const effects::storage::files::layout::LocalClientScope& scope) {
    if (auto* waiting = orvella::get_if<0>(&updated)) {
        // The reads were all issued when the step started, so waiting for the rest needs no new
        // command.
        return stay(std::move(*waiting), runtime::Command<ActiveModelBootstrapEvent>::done());
    }
    auto& finished = orvella::get<1>(updated);
    if (auto* failed = orvella::get_if<ReadingWorkspaceFilesTransition::Failed>(&finished.value)) {
        // A non-empty list selects the damaged-workspace failure, which carries the files along in
        // their noted order. For example, a ring that does not parse arrives here as the ring file
        // followed by the accepted workspace.
        if (!failed->damaged.empty()) {
            return finish({ReadingResult::Failed{{failed::FailureReason::DamagedWorkspace{
                std::move(failed->reason), std::move(failed->damaged)}}}});
        }
        // Nothing was noted as damaged, yet the files cannot be used, as when a ring file parses
        // but carries another generation than its path. Only the reason is passed on, with no file
        // list.
        return finish({ReadingResult::Failed{failed::FailureReason::from(
            std::move(failed->reason), failed::StoppedCause::UnreadableData)}});
    }
    auto& ready = orvella::get<ReadingWorkspaceFilesTransition::Ready>(finished.value);
    auto started =
        DiscoveringAssetsState::start(std::move(ready.materials), scope.workspace_directory());
    return stay(std::move(started.state), std::move(started.command));
}

// Found is the only transition that continues; the other two complete the whole reading without
// touching the ring file, the outbox or the assets.
Outcome on_accepted(ReadingAcceptedWorkspaceTransition transition,
                    const effects::storage::files::layout::LocalClientScope& scope) {
    if (auto* found =
            orvella::get_if<ReadingAcceptedWorkspaceTransition::Found>(&transition.value)) {
        auto [state, command] = ReadingWorkspaceFilesState::start(std::move(found->record),
                                                                  scope.workspace_directory());
        return stay(std::move(state), std::move(command));
    }
    if (auto* unreadable =
            orvella::get_if<ReadingAcceptedWorkspaceTransition::Unreadable>(&transition.value)) {
        if (unreadable->damaged) {
            // Only the accepted workspace file is listed, as no other file has been read at this
            // point.
            return finish({ReadingResult::Failed{{failed::FailureReason::DamagedWorkspace{
                std::move(unreadable->reason),
                {scope.workspace_directory().accepted_workspace().path()}}}}});
        }
        return finish({ReadingResult::Failed{failed::FailureReason::from(
            std::move(unreadable->reason), failed::StoppedCause::UnreadableData)}});
    }
    // Only NotFound is left here, and it is a normal result rather than a failure.
    return finish({ReadingResult::NoLocalManifest{}});
}

}  // namespace

ReadingStoredWorkspaceFiles::Started ReadingStoredWorkspaceFiles::start(
    const effects::storage::files::layout::LocalClientScope& scope) {
    ORVELLA_LOG_INFO(reading_log_target, "reading stored workspace files");
    auto [state, command] = ReadingAcceptedWorkspaceState::start(scope.workspace_directory());
    return Started{ReadingStoredWorkspaceFiles(Phase(std::move(state))), std::move(command)};
}

ReadingStoredWorkspaceFiles::Outcome ReadingStoredWorkspaceFiles::update(
    ReadingStoredWorkspaceFiles state, ActiveModelBootstrapEvent event,
    const effects::storage::files::layout::LocalClientScope& scope) {
    using Event = ActiveModelBootstrapEvent;
    // An answer counts only in the phase that asked for it; any other leaves the state as it is.
    auto answered = orvella::visit(
        Overloaded{
            [&](ReadingAcceptedWorkspaceState& reading) -> std::optional<Outcome> {
                // The event is checked before anything is moved out of the phase. Returning
                // nullopt therefore leaves the state intact, which the fallback after the visit
                // relies on; the other two handlers keep the same order.
                auto* read = orvella::get_if<Event::AcceptedWorkspaceRead>(&event.value);
                if (read == nullptr) {
                    return std::nullopt;
                }
                // From here the sub-phase is moved from, so an outcome must be returned: the old
                // state may not be used again.
                return on_accepted(ReadingAcceptedWorkspaceState::update(std::move(reading),
                                                                         std::move(read->response)),
                                   scope);
            },
            [&](ReadingWorkspaceFilesState& files) -> std::optional<Outcome> {
                auto* answer = orvella::get_if<Event::ReadingWorkspaceFiles>(&event.value);
                if (answer == nullptr) {
                    return std::nullopt;
                }
                return on_files(
                    ReadingWorkspaceFilesState::update(std::move(files), std::move(answer->event)),
                    scope);
            },
            [&](DiscoveringAssetsState& discovering) -> std::optional<Outcome> {
                auto* answer = orvella::get_if<Event::DiscoveringAssets>(&event.value);
                if (answer == nullptr) {
                    return std::nullopt;
                }
                return discovered(DiscoveringAssetsState::update(std::move(discovering),
                                                                 std::move(answer->event)));
            },
        },
        state.phase_);
    // A filled optional means the event was consumed and the outcome already holds the successor
    // state or the result.
    if (answered) {
        return std::move(*answered);
    }
    // Reached only when the event belonged to another sub-phase; the untouched state goes back.
    return Outcome::continuing(std::move(state));
}

// The first sub-phase has no generation to show and is the fallback text, so a further alternative
// in the phase variant would also print as reading the accepted workspace until it gets its own
// branch.
std::string to_string(const ReadingStoredWorkspaceFiles& state) {
    const auto& phase = state.phase();
    if (const auto* files = orvella::get_if<ReadingWorkspaceFilesState>(&phase)) {
        return "reading workspace files (ring=v" +
               std::to_string(files->ring_generation().value()) + ")";
    }
    if (const auto* discovering = orvella::get_if<DiscoveringAssetsState>(&phase)) {
        return "discovering assets (ring=v" +
               std::to_string(discovering->ring_generation().value()) +
               ", phase=" + discovering_assets::to_string(discovering->phase()) + ")";
    }
    return "reading accepted workspace";
}

}  // namespace
   // orvella::model::initialized::authenticated::active::bootstrapping::reading_stored_workspace_files
   // reading_stored_workspace_files
