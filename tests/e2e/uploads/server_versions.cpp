/*
 * Reads and extends a ring's versions on the local server over HTTP, using the application's API
 * codecs, so a test can check what the server holds without going through a device. A push first
 * reads the list to learn which head to build on, then posts one version on top and returns the
 * cursor from the reply. Both requests carry the client token as a bearer header.
 */
#include "tests/e2e/uploads/server_versions.hpp"

#include <nlohmann/json.hpp>
#include <stdexcept>

#include "app/core/api/number.hpp"
#include "tests/support/http_transport.hpp"

namespace orvella::e2e {

std::vector<api::workspace::versions::WorkspaceVersion> server_versions(
    const testing::support::LocalServer& server, const std::string& token,
    api::ring::RingGeneration ring) {
    const auto answer = testing::support::perform_http(
        {"GET",
         server.base_url() +
             "/v2/workspace/versions?ringGeneration=" + api::number::to_string(ring),
         {{"authorization", "Bearer " + token}},
         {}});
    const auto& body = orvella::get<effects::http::HttpResult::Ok>(answer.value).response.body;
    return api::json::Codec<api::workspace::versions::GetWorkspaceVersionsResponse>::read(
               nlohmann::json::parse(body.begin(), body.end()))
        .versions;
}

api::workspace::versions::Cursor push_change(
    const testing::support::LocalServer& server, const std::string& token,
    api::ring::RingGeneration ring, encryption::encrypted_payload::EncryptedPayload payload) {
    using namespace api::workspace::versions;
    // The last version listed is the head and gives the basis: with cursors 4 and 7 the push
    // builds on 7, and on an empty ring it builds on 0.
    const auto versions = server_versions(server, token, ring);
    const PostWorkspaceVersionRequest push{
        api::id::WorkspaceVersionOperationId::generate(),
        {ring, versions.empty() ? Cursor(0) : versions.back().cursor},
        {WorkspaceVersionKind::Change, {ring, std::move(payload)}, {}}};
    const auto body = api::json::Codec<PostWorkspaceVersionRequest>::write(push).dump();
    const auto answer = testing::support::perform_http(
        {"POST",
         server.base_url() + "/v2/workspace/versions",
         {{"authorization", "Bearer " + token}, {"content-type", "application/json"}},
         {body.begin(), body.end()}});
    const auto* ok = orvella::get_if<effects::http::HttpResult::Ok>(&answer.value);
    // A request without an HTTP answer and any status but 200 end here, so the parse below sees
    // only a success body.
    if (ok == nullptr || ok->response.status != 200) {
        throw std::runtime_error("the server refused the pushed change");
    }
    const auto& reply = ok->response.body;
    return api::json::Codec<PostWorkspaceVersionResponse>::read(
               nlohmann::json::parse(reply.begin(), reply.end()))
        .cursor;
}

}  // namespace orvella::e2e
