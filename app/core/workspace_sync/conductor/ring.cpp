/*
 * Tracks two rings, the latest one taken from the server and the one last known to be written, and
 * a write state that allows a single write at a time. A differing ring given to reconcile_with or
 * reconcile_with_ring becomes a storage command through start_writing, and its response comes back
 * as an event for handle_response. That call settles the state and starts a follow-up write if the
 * latest ring moved on meanwhile. Each method returns the command to run next, or a done command
 * when there is nothing to write.
 */
#include "app/core/workspace_sync/conductor/ring.hpp"

#include <utility>

#include "app/core/effects/storage/command.hpp"
#include "lib/log/log.hpp"
#include "lib/variant/overloaded.hpp"

namespace orvella::workspace_sync::conductor::ring {

namespace {

constexpr auto ring_log_target = "workspace_sync::conductor::ring";

std::string ring_version(const RingFile& ring) {
    return "v" + std::to_string(ring.generation.value());
}

}  // namespace

runtime::Command<WorkspaceConductorEvent> RingFilePersistence::reconcile_with(
    const api::client::ClientSnapshot& snapshot,
    const effects::storage::files::layout::WorkspaceDirectoryPath& directory) {
    const auto* active = orvella::get_if<api::client::ClientSnapshot::Active>(&snapshot.value);
    if (active == nullptr) {
        return runtime::Command<WorkspaceConductorEvent>::done();
    }
    return reconcile_with_ring(RingFile::from(active->sync->ring), directory);
}

runtime::Command<WorkspaceConductorEvent> RingFilePersistence::reconcile_with_ring(
    RingFile server, const effects::storage::files::layout::WorkspaceDirectoryPath& directory) {
    return orvella::visit(
        Overloaded{
            [&](const Idle&) -> runtime::Command<WorkspaceConductorEvent> {
                // While idle, latest_ and disk_ are equal, so comparing with latest_ also tells
                // whether the file is up to date. The test is for equality, not for a newer
                // generation, so any differing ring is written.
                if (server == latest_) {
                    return runtime::Command<WorkspaceConductorEvent>::done();
                }
                ORVELLA_LOG_INFO(ring_log_target, "server ring differs (local " +
                                                      ring_version(latest_) + ", server " +
                                                      ring_version(server) + "); writing");
                // Copied rather than moved, because the same ring is still needed for the write on
                // the next line.
                latest_ = server;
                return start_writing(std::move(server), directory);
            },
            [&](const Stale&) -> runtime::Command<WorkspaceConductorEvent> {
                if (server == disk_) {
                    ORVELLA_LOG_INFO(ring_log_target,
                                     "server ring (" + ring_version(server) +
                                         ") matches disk; clearing stale (was latest " +
                                         ring_version(latest_) + ")");
                    latest_ = std::move(server);
                    write_state_ = Idle{};
                    return runtime::Command<WorkspaceConductorEvent>::done();
                }
                ORVELLA_LOG_INFO(ring_log_target,
                                 "retrying ring write after earlier failure (disk " +
                                     ring_version(disk_) + ", was stale at " +
                                     ring_version(latest_) + ", retrying " + ring_version(server) +
                                     ")");
                // No comparison with latest_ here: after a failed write latest_ may equal the
                // server's ring without being on disk, so the write is repeated even for an
                // unchanged ring.
                latest_ = server;
                return start_writing(std::move(server), directory);
            },
            [&](const Writing& writing) -> runtime::Command<WorkspaceConductorEvent> {
                // Only latest_ changes while a write runs; handle_response compares it with the
                // written ring later. If v4 and then v5 arrive while v3 is being written, v4 is
                // never written and v5 follows v3. If the server's ring is v3 again by then, no
                // follow-up is needed.
                if (server != latest_) {
                    ORVELLA_LOG_INFO(ring_log_target,
                                     "folding server ring into pending write (writing " +
                                         ring_version(writing.in_flight) + ", latest " +
                                         ring_version(latest_) + " -> " + ring_version(server) +
                                         ")");
                    latest_ = std::move(server);
                }
                return runtime::Command<WorkspaceConductorEvent>::done();
            },
        },
        write_state_);
}

runtime::Command<WorkspaceConductorEvent> RingFilePersistence::handle_response(
    const effects::storage::response::StorageWriteResponse& response,
    const effects::storage::files::layout::WorkspaceDirectoryPath& directory) {
    using effects::storage::response::StorageWriteResponse;
    const auto* error = orvella::get_if<StorageWriteResponse::WriteError>(&response.value);
    if (error != nullptr) {
        ORVELLA_LOG_ERROR(ring_log_target, "failed to write ring.toml: " + error->message);
    } else {
        ORVELLA_LOG_INFO(ring_log_target, "ring.toml written");
    }
    auto* writing = orvella::get_if<Writing>(&write_state_);
    // Only a response that meets a running write may change disk_ or the state; any other is
    // logged and dropped.
    if (writing == nullptr) {
        if (orvella::get_if<Idle>(&write_state_) != nullptr) {
            ORVELLA_LOG_WARN(ring_log_target, "ring write response received while idle (" +
                                                  ring_version(latest_) + "); ignoring");
        } else {
            ORVELLA_LOG_WARN(ring_log_target, "ring write response received while stale (disk " +
                                                  ring_version(disk_) + ", latest " +
                                                  ring_version(latest_) + "); ignoring");
        }
        return runtime::Command<WorkspaceConductorEvent>::done();
    }
    if (error != nullptr) {
        ORVELLA_LOG_WARN(ring_log_target, "ring write failed; going stale (disk " +
                                              ring_version(disk_) + ", attempted " +
                                              ring_version(writing->in_flight) + ", latest " +
                                              ring_version(latest_) + ")");
        // disk_ keeps the last ring whose write succeeded, and latest_ keeps the newest one seen.
        // No retry starts from here; the next reconcile call decides on it.
        write_state_ = Stale{};
        return runtime::Command<WorkspaceConductorEvent>::done();
    }
    // The ring must be taken out before write_state_ is assigned, since that destroys the Writing
    // value that writing points to.
    disk_ = std::move(writing->in_flight);
    write_state_ = Idle{};
    if (disk_ == latest_) {
        return runtime::Command<WorkspaceConductorEvent>::done();
    }
    ORVELLA_LOG_INFO(ring_log_target, "latest " + ring_version(latest_) +
                                          " diverged from in-flight " + ring_version(disk_) +
                                          "; starting follow-up write");
    // Passes a copy, so latest_ stays in place as the value the next response is compared with.
    return start_writing(latest_, directory);
}

runtime::Command<WorkspaceConductorEvent> RingFilePersistence::start_writing(
    RingFile ring, const effects::storage::files::layout::WorkspaceDirectoryPath& directory) {
    // The command is built before ring is moved into the state below; the other way round it would
    // be given a moved-from ring.
    auto command = effects::storage::command::save_to<WorkspaceConductorEvent>(
        directory.ring_file(ring.generation), ring,
        [](effects::storage::response::StorageWriteResponse response) {
            return WorkspaceConductorEvent{
                WorkspaceConductorEvent::RingFileWritten{std::move(response)}};
        });
    // From here until handle_response runs, reconcile calls only fold into latest_. The caller
    // therefore has to run the returned command, as nothing else ends the Writing state.
    write_state_ = Writing{std::move(ring)};
    return command;
}

std::string to_string(const RingFilePersistence& persistence) {
    const auto latest = ring_version(persistence.latest());
    if (const auto* writing =
            orvella::get_if<RingFilePersistence::Writing>(&persistence.write_state())) {
        // Whole rings are compared, not generations, so two differing rings of generation 3 read
        // "v3 (writing, v3 pending)".
        if (writing->in_flight == persistence.latest()) {
            return ring_version(writing->in_flight) + " (writing)";
        }
        return ring_version(writing->in_flight) + " (writing, " + latest + " pending)";
    }
    if (orvella::get_if<RingFilePersistence::Stale>(&persistence.write_state()) != nullptr) {
        return latest + " (disk " + ring_version(persistence.disk()) + ", last write failed)";
    }
    return latest;
}

}  // namespace orvella::workspace_sync::conductor::ring
