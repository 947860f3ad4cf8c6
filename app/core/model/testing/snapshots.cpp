/*
 * Builds client snapshots by writing their JSON as text and decoding it, so a sample holds just
 * what `api::json::decode` makes of that text.
 */
#include "app/core/model/testing/snapshots.hpp"

#include <stdexcept>
#include <string>

#include "app/core/api/json/document.hpp"

namespace orvella::model::testing {

std::string snapshot_json(std::string_view status, const api::id::ClientPublicId& client,
                          const api::id::UserPublicId& user) {
    // The outer object stays open until the last line, so that the active members can be appended.
    // `status` goes in unescaped and must need no escaping.
    std::string text =
        R"({"client":{"id":")" + api::id::to_string(client) +
        R"(","details":{"shellType":"linux","osName":"Debian","osVersion":"12",)"
        R"("browserName":null,"browserVersion":null},)"
        R"("device":{"id":"00000000-0000-4000-8000-00000000000d","name":"Desk"}},"status":")" +
        std::string(status) + '"';
    // Only here does `user` go in; both ring generations are 2, so the workspace is at the ring's
    // generation.
    if (status == "active") {
        text += R"(,"account":{"user":{"id":")" + api::id::to_string(user) +
                R"(","profile":{"firstName":"Ada","lastName":"Li"},)"
                R"("email":"ada@example.com"},"devices":[]},)"
                R"("sync":{"ring":{"generation":2,"recipients":[]},)"
                R"("workspace":{"ringGeneration":2,"cursor":5}})";
    }
    return text + "}";
}

api::client::ClientSnapshot sample_snapshot(
    api::client::ClientAccessState status,
    const effects::storage::files::layout::LocalClientScope& scope) {
    auto decoded = api::json::decode<api::client::ClientSnapshot>(
        snapshot_json(api::client::to_string(status), scope.client, scope.user));
    if (!decoded) {
        // A sample that does not fit the decoder throws, which fails the test with the decoder's
        // reason.
        throw std::logic_error("sample snapshot: " + decoded.error());
    }
    return std::move(decoded).value();
}

effects::storage::files::CloudFile sample_cloud_file(api::client::ClientSnapshot snapshot) {
    return {temporal::time::Instant::from_rfc3339("2026-03-10T09:00:00Z").value(),
            std::move(snapshot)};
}

}  // namespace orvella::model::testing
