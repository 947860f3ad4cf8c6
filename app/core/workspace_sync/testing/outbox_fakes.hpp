// For the local save and upload drain tests: a disk, a server and a document runtime small
// enough to read in one go, which answer the requests a task issues as the real ones would, and a
// driver that runs a task against them one answer at a time.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/core/api/workspace/refusals.hpp"
#include "app/core/api/workspace/version.hpp"
#include "app/core/effects/document/request.hpp"
#include "app/core/effects/document/response.hpp"
#include "app/core/effects/http/http.hpp"
#include "app/core/effects/storage/files/accepted.hpp"
#include "app/core/effects/storage/files/testing/samples.hpp"
#include "app/core/effects/storage/files/upload.hpp"
#include "app/core/effects/storage/request.hpp"
#include "app/core/model/testing/request_text.hpp"
#include "app/core/model/testing/scopes.hpp"
#include "app/core/runtime/testing/probe.hpp"
#include "app/core/state_machine/outcome/dual.hpp"
#include "app/core/workspace_sync/workspace_versions_download/workspace_versions_download.hpp"
#include "lib/variant/overloaded.hpp"

namespace orvella::workspace_sync::conductor::scheduler::tasks::outbox_testing {

using effects::document::WorkspaceUpload;
using effects::storage::StorageRequest;
using effects::storage::response::StorageResponse;
using G = api::ring::RingGeneration;
using Cursor = api::workspace::versions::Cursor;

inline const std::string outbox_directory = model::testing::sample_account_directory + "/workspace";

inline effects::storage::files::layout::WorkspaceDirectoryPath outbox_workspace() {
    return model::testing::sample_scope().workspace_directory();
}

inline workspace_versions_download::ServerAccess outbox_server_access() {
    return {effects::environment::RuntimeKind::Production,
            effects::environment::ApiBaseUrl::from_text("https://api.orvella.test"),
            {api::auth::authentication::ClientAuthentication::Bearer{
                api::token::ClientToken::try_from("ct_session").value()}}};
}

// "v3/pending.upload" -> the full path under the workspace directory.
inline std::string outbox_path(const std::string& relative) {
    return outbox_directory + "/" + relative;
}

// A pending upload of changes ending at `head`, based on cursor `cursor` of ring generation 3.
inline WorkspaceUpload pending_upload(std::string head, std::uint32_t cursor = 41,
                                      std::size_t payload_size = 10) {
    return {effects::storage::files::testing::encrypted(payload_size),
            {effects::document::WorkspaceUploadPhase::Pending,
             api::id::WorkspaceVersionOperationId::generate(),
             {G(3), Cursor(cursor)},
             G(3),
             {{std::move(head)}},
             {}}};
}

inline WorkspaceUpload in_flight(WorkspaceUpload upload) {
    upload.metadata.phase = effects::document::WorkspaceUploadPhase::Inflight;
    return upload;
}

// Files by full path. A write lands whole (the temporary file and the move are one step here).
class FakeDisk {
  public:
    StorageResponse apply(const StorageRequest& request) {
        return orvella::visit(
            Overloaded{
                [&](const StorageRequest::Read& read) -> StorageResponse {
                    if (!read_error.empty()) {
                        return {StorageResponse::Error{read_error}};
                    }
                    const auto found = files.find(read.path.value);
                    if (found == files.end()) {
                        return {StorageResponse::NotFound{}};
                    }
                    return {StorageResponse::Found{{found->second}}};
                },
                [&](const StorageRequest::Write& write) -> StorageResponse {
                    files[write.path.value] = write.value.bytes;
                    return {StorageResponse::Written{}};
                },
                [&](const StorageRequest::DeleteFile& deletion) -> StorageResponse {
                    files.erase(deletion.path.value);
                    return {StorageResponse::Deleted{}};
                },
                // The outbox renames, lists and removes no folders: a request for one is refused.
                [](OneOf<StorageRequest::Rename, StorageRequest::ListDir,
                         StorageRequest::DeleteDir> auto&) -> StorageResponse {
                    return {StorageResponse::Error{"the outbox's fake disk keeps no folders"}};
                },
            },
            request.value);
    }

    void put(const std::string& relative, const WorkspaceUpload& upload) {
        files[outbox_path(relative)] =
            effects::storage::files::upload::WorkspaceUploadRecord{upload}.to_payload()->bytes;
    }

    std::optional<WorkspaceUpload> upload(const std::string& relative) const {
        const auto found = files.find(outbox_path(relative));
        if (found == files.end()) {
            return std::nullopt;
        }
        return effects::storage::files::upload::WorkspaceUploadRecord::from_payload({found->second})
            ->upload;
    }

    std::optional<effects::storage::files::accepted::AcceptedWorkspaceRecord> accepted() const {
        const auto found = files.find(outbox_path("accepted.workspace"));
        if (found == files.end()) {
            return std::nullopt;
        }
        return effects::storage::files::accepted::AcceptedWorkspaceRecord::from_payload(
                   {found->second})
            .value();
    }

    bool has(const std::string& relative) const { return files.contains(outbox_path(relative)); }

    std::map<std::string, std::vector<std::uint8_t>> files;
    // Every read fails with this text when set.
    std::string read_error;
};

// The version log of one account, with the local server's rules for a push: a repeated operation
// id answers its first cursor (or a conflict when the body differs), then the ring, then the
// basis must be the head.
class FakeServer {
  public:
    struct Version {
        api::workspace::versions::PostWorkspaceVersionRequest request;
        Cursor cursor;
    };

    effects::http::HttpResult apply(const effects::http::HttpEffect& effect) {
        namespace api_versions = api::workspace::versions;
        const auto& body = effect.request.body;
        const auto request = api::json::Codec<api_versions::PostWorkspaceVersionRequest>::read(
            nlohmann::json::parse(body.begin(), body.end()));
        for (const auto& version : versions) {
            if (version.request.operation_id == request.operation_id) {
                if (!(version.request == request)) {
                    return refusal(
                        {api_versions::PostWorkspaceVersionError::OperationIdConflict{}});
                }
                return accepted(version.cursor);
            }
        }
        if (request.version.payload.ring_generation != ring) {
            return refusal({api_versions::PostWorkspaceVersionError::RingGenerationConflict{ring}});
        }
        if (!(request.basis == api_versions::WorkspaceVersionBasis{ring, head})) {
            return refusal(
                {api_versions::PostWorkspaceVersionError::WorkspaceBasisSuperseded{{ring, head}}});
        }
        head = Cursor(head.value() + 1);
        versions.push_back({request, head});
        return accepted(head);
    }

    static effects::http::HttpResult refusal(
        api::workspace::versions::PostWorkspaceVersionError error) {
        const auto text =
            api::json::Codec<api::workspace::versions::PostWorkspaceVersionError>::write(error)
                .dump();
        return {effects::http::HttpResult::Ok{{409, {}, {text.begin(), text.end()}}}};
    }

    static effects::http::HttpResult accepted(Cursor cursor) {
        const auto text =
            api::json::Codec<api::workspace::versions::PostWorkspaceVersionResponse>::write(
                {cursor})
                .dump();
        return {effects::http::HttpResult::Ok{{200, {}, {text.begin(), text.end()}}}};
    }

    G ring{3};
    Cursor head{41};
    std::vector<Version> versions;
};

// The document runtime as the save and the drain see it: the heads of every local change in
// order, and the heads the server accepted last. A save records a new change ("s1", "s2", ...)
// and answers the changes since the base heads encrypted; consolidating answers the changes
// after the acknowledged heads as the follow-up, encrypted afresh each time, as the worker does.
class FakeRuntime {
  public:
    effects::document::DocumentResponse apply(const effects::document::DocumentRequest& request) {
        if (const auto* save =
                orvella::get_if<effects::document::SaveWorkspaceRequest>(&request.value)) {
            local_heads.push_back({{"s" + std::to_string(local_heads.size() + 1)}});
            return {effects::document::SaveWorkspaceResponse{
                save->trace, effects::document::SavedWorkspace{
                                 save->workspace, effects::storage::files::testing::encrypted(9),
                                 local_heads.back(), save->local_edit_generation}}};
        }
        const auto& ack = orvella::get<effects::document::ConsolidateAckRequest>(request.value);
        acknowledged.push_back(ack.accepted_heads);
        std::optional<effects::document::PendingUpload> later;
        if (!local_heads.empty() && !(local_heads.back() == ack.accepted_heads)) {
            later = effects::document::PendingUpload{
                effects::storage::files::testing::encrypted(12), local_heads.back()};
        }
        return {effects::document::ConsolidateAckResponse{
            ack.trace,
            effects::document::RemoteUpdate{documents::workspace::WorkspaceDocument::for_new_user(
                                                "Ada", "Lovelace", {"a", "p", "g", "n"}),
                                            effects::storage::files::testing::encrypted(8),
                                            ack.accepted_heads, std::move(later)}}};
    }

    std::vector<effects::document::DocumentHeads> local_heads;
    std::vector<effects::document::DocumentHeads> acknowledged;
};

// Runs one task: keeps its state and every request it has issued and not had answered, in the
// order issued, and feeds each answer's event back into the task's update.
template <class State, class Event, class Completion>
class TaskDriver {
  public:
    using Outcome = state_machine::outcome::dual::Outcome<State, Completion, Event>;
    using Update = std::function<Outcome(State, Event)>;
    using Probe = runtime::testing::Probe<Event>;

    TaskDriver(State state, runtime::Command<Event> command, Update update)
        : update_(std::move(update)) {
        state_.emplace(std::move(state));
        issue(std::move(command));
    }

    // The texts of the unanswered requests, in the order issued.
    std::vector<std::string> requests() const {
        std::vector<std::string> texts;
        for (const auto& [probe, index] : outstanding_) {
            texts.push_back(model::testing::request_text(*probe, index));
        }
        return texts;
    }

    template <class Request>
    const Request* request(std::size_t position = 0) const {
        const auto& [probe, index] = outstanding_.at(position);
        return probe->template is_request<Request>(index) ? &probe->template request<Request>(index)
                                                          : nullptr;
    }

    template <class Response>
    void answer(std::size_t position, Response response) {
        auto [probe, index] = outstanding_.at(position);
        outstanding_.erase(outstanding_.begin() + static_cast<std::ptrdiff_t>(position));
        EXPECT_TRUE(probe->answer(index, std::move(response)));
        feed(*probe);
    }

    // Answers the first unanswered request from the fakes; false when none is left.
    bool answer_next(FakeDisk& disk, FakeServer& server, FakeRuntime& runtime) {
        if (outstanding_.empty()) {
            return false;
        }
        if (const auto* storage = request<StorageRequest>()) {
            answer(0, disk.apply(*storage));
        } else if (const auto* http = request<effects::http::HttpEffect>()) {
            answer(0, server.apply(*http));
        } else {
            answer(0, runtime.apply(*request<effects::document::DocumentRequest>()));
        }
        return true;
    }

    // Carries out the first unanswered request on the fakes and loses its answer, as when the
    // process ends between the two.
    void apply_without_answer(FakeDisk& disk, FakeServer& server, FakeRuntime& runtime) {
        if (const auto* storage = request<StorageRequest>()) {
            disk.apply(*storage);
        } else if (const auto* http = request<effects::http::HttpEffect>()) {
            server.apply(*http);
        } else {
            runtime.apply(*request<effects::document::DocumentRequest>());
        }
    }

    // Every request issued so far, answered or not, in order.
    const std::vector<std::string>& issued() const { return issued_; }

    bool finished() const { return completion_.has_value(); }
    const State& state() const { return *state_; }
    const Completion& completion() const { return *completion_; }

  private:
    void issue(runtime::Command<Event> command) {
        auto probe = std::make_shared<Probe>(std::move(command));
        for (std::size_t index = 0; index < probe->request_count(); ++index) {
            outstanding_.emplace_back(probe, index);
            issued_.push_back(model::testing::request_text(*probe, index));
        }
        feed(*probe);
    }

    void feed(Probe& probe) {
        for (auto& event : probe.take_events()) {
            ASSERT_TRUE(state_.has_value()) << "event after the task finished";
            auto outcome = update_(std::move(*state_), std::move(event));
            state_.reset();
            if (auto* kept = orvella::get_if<0>(&outcome.arm)) {
                state_.emplace(std::move(kept->state));
                issue(std::move(kept->command));
            } else {
                auto& done = orvella::get<1>(outcome.arm);
                completion_.emplace(std::move(done.transition));
                issue(std::move(done.command));
            }
        }
    }

    Update update_;
    std::optional<State> state_;
    std::optional<Completion> completion_;
    std::deque<std::pair<std::shared_ptr<Probe>, std::size_t>> outstanding_;
    std::vector<std::string> issued_;
};

}  // namespace orvella::workspace_sync::conductor::scheduler::tasks::outbox_testing
