#include "tests/e2e/uploads/server_versions.hpp"

#include <nlohmann/json.hpp>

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

}  // namespace orvella::e2e
