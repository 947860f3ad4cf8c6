/*
 * Asks storage for the accepted workspace record and turns the single answer into one of three
 * transitions. The start call pairs a state holding only the record's path text with a read
 * command, whose answer comes back wrapped as a bootstrap event. The update call consumes both
 * that state and the answer, so there is no waiting arm.
 */
#include "app/core/model/initialized/authenticated/active/bootstrapping/reading_stored_workspace_files/reading_accepted_workspace.hpp"

#include "app/core/effects/storage/command.hpp"
#include "lib/log/log.hpp"

namespace orvella::model::initialized::authenticated::active::bootstrapping::
    reading_stored_workspace_files::reading_accepted_workspace {

namespace {
constexpr auto accepted_workspace_log_target =
    "model::initialized::authenticated::active::bootstrapping::reading_stored_workspace_files";
}  // namespace

ReadingAcceptedWorkspaceState::Started ReadingAcceptedWorkspaceState::start(
    const effects::storage::files::layout::WorkspaceDirectoryPath& directory) {
    const auto path = directory.accepted_workspace();
    auto command = effects::storage::command::read<ActiveModelBootstrapEvent>(
        path, [](effects::storage::response::StorageReadResponse response) {
            // The wrapper event's case is what the update of the enclosing phase matches on; under
            // another case the answer would be dropped there and this step would never end.
            return ActiveModelBootstrapEvent{
                ActiveModelBootstrapEvent::AcceptedWorkspaceRead{std::move(response)}};
        });
    return {ReadingAcceptedWorkspaceState(path.path().value), std::move(command)};
}

// Failed and Found are handled explicitly, so whatever remains is taken as an absent record and
// leads to NotFound.
ReadingAcceptedWorkspaceTransition ReadingAcceptedWorkspaceState::update(
    ReadingAcceptedWorkspaceState state, effects::storage::response::StorageReadResponse response) {
    using Read = effects::storage::response::FileReadResult<AcceptedWorkspaceRecord>;
    auto read = Read::from_read(std::move(response));
    if (auto* failed = orvella::get_if<Read::Failed>(&read.value)) {
        // The path goes in front because the message becomes the failure reason shown further up,
        // as in "<path>: <message>".
        auto reason = state.path_text_ + ": " + failed->message;
        ORVELLA_LOG_WARN(accepted_workspace_log_target,
                         "failing bootstrap due to unreadable accepted workspace",
                         {{"reason", reason}});
        // The damaged flag travels on unchanged, since the caller picks the kind of failure by it.
        return {ReadingAcceptedWorkspaceTransition::Unreadable{std::move(reason), failed->damaged}};
    }
    if (auto* found = orvella::get_if<Read::Found>(&read.value)) {
        ORVELLA_LOG_INFO(accepted_workspace_log_target, "found accepted workspace",
                         {{"ring_generation", found->record.snapshot_ring_generation.value()},
                          {"cursor", found->record.manifest.cursor.value()}});
        return {ReadingAcceptedWorkspaceTransition::Found{std::move(found->record)}};
    }
    ORVELLA_LOG_INFO(accepted_workspace_log_target,
                     "finding no accepted workspace; requiring cold hydrate");
    return {ReadingAcceptedWorkspaceTransition::NotFound{}};
}

}  // namespace
   // orvella::model::initialized::authenticated::active::bootstrapping::reading_stored_workspace_files::reading_accepted_workspace
   // reading_stored_workspace_files::reading_accepted_workspace
