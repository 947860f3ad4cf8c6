#include "app/core/model/testing/snapshots.hpp"

#include <stdexcept>
#include <string>

#include "app/core/api/json/document.hpp"

namespace orvella::model::testing {

api::client::ClientSnapshot sample_snapshot(
    api::client::ClientAccessState status,
    const effects::storage::files::layout::LocalClientScope& scope) {
    const std::string client =
        R"({"id":")" + api::id::to_string(scope.client) +
        R"(","details":{"shellType":"linux","osName":"Debian","osVersion":"12",)"
        R"("browserName":null,"browserVersion":null},)"
        R"("device":{"id":"00000000-0000-4000-8000-00000000000d","name":"Desk"}})";
    std::string text = R"({"client":)" + client;
    switch (status) {
        case api::client::ClientAccessState::Pending:
            text += R"(,"status":"pending"})";
            break;
        case api::client::ClientAccessState::Joined:
            text += R"(,"status":"joined"})";
            break;
        case api::client::ClientAccessState::Active:
            text += R"(,"status":"active","account":{"user":{"id":")" +
                    api::id::to_string(scope.user) +
                    R"(","profile":{"firstName":"Ada","lastName":"Li"},)"
                    R"("email":"ada@example.com"},"devices":[]},)"
                    R"("sync":{"ring":{"generation":2,"recipients":[]},)"
                    R"("workspace":{"ringGeneration":2,"cursor":5}}})";
            break;
    }
    auto decoded = api::json::decode<api::client::ClientSnapshot>(text);
    if (!decoded) {
        throw std::logic_error("sample snapshot: " + decoded.error());
    }
    return std::move(decoded).value();
}

effects::storage::files::CloudFile sample_cloud_file(api::client::ClientSnapshot snapshot) {
    return {temporal::time::Instant::from_rfc3339("2026-03-10T09:00:00Z").value(),
            std::move(snapshot)};
}

}  // namespace orvella::model::testing
