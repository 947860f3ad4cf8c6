// Workspace versions and assets: the exact request of each command in production and development.
#include "app/core/effects/http/workspace_requests.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/core/effects/http/tests/request_table.hpp"

namespace orvella::effects::http::command {
namespace {

using namespace request_table;

// Builds the table that expect_exact_requests walks: a name, a callable taking kind and base, then
// the expected method, path, credential text, body and dependency. The lambdas capture by copy
// because they run after this function's locals are gone.
std::vector<Expected> workspace_commands() {
    const auto signed_in = bearer_client();
    // This text both builds the typed body and is the body expected on the wire, so key order and
    // spacing must match what the command writes.
    const std::string push_text = R"({"operationId":")" + operation +
                                  R"(","basis":{"ringGeneration":3,"cursor":0},)"
                                  R"("version":{"kind":"change","payload":{"ringGeneration":3,)"
                                  R"("encryptedPayload":)" +
                                  payload + R"(},"assetBindings":[]}})";
    const std::string put_text = R"({"documentId":")" + document +
                                 R"(","payload":{"ringGeneration":2,"encryptedPayload":)" +
                                 payload + "}}";
    using Versions = api::workspace::versions::Cursor;
    // A row without a body holds nullopt, as for the GET requests. A row that stops there, like
    // the first pull, is checked against the dependency Expected has by default.
    return {
        {"push_version",
         [=](auto kind, const auto& base) {
             return workspace::push_version<Event>(
                 kind, base, signed_in,
                 body<api::workspace::versions::PostWorkspaceVersionRequest>(push_text), ignore);
         },
         "POST", "v2/workspace/versions", "ct_client", push_text, ResponseDependency::Independent},
        {"pull_versions",
         [=](auto kind, const auto& base) {
             return workspace::pull_versions<Event>(kind, base, signed_in,
                                                    api::ring::RingGeneration(7), std::nullopt,
                                                    ResponseDependency::Required, ignore);
         },
         "GET", "v2/workspace/versions?ringGeneration=7", "ct_client", std::nullopt},
        {"pull_versions_after",
         [=](auto kind, const auto& base) {
             // The largest 32-bit generation must print unsigned and whole. Cursor 0 is a present
             // cursor, so the address gains afterCursor=0, whereas nullopt in the row above leaves
             // the parameter out.
             return workspace::pull_versions<Event>(
                 kind, base, signed_in, api::ring::RingGeneration(4294967295U), Versions(0),
                 ResponseDependency::Independent, ignore);
         },
         "GET", "v2/workspace/versions?ringGeneration=4294967295&afterCursor=0", "ct_client",
         std::nullopt, ResponseDependency::Independent},
        {"get_asset",
         [=](auto kind, const auto& base) {
             return workspace::get_asset<Event>(kind, base, signed_in, asset, ignore);
         },
         "GET", "v2/workspace/assets/" + asset_text, "ct_client", std::nullopt,
         ResponseDependency::Independent},
        {"put_asset",
         [=](auto kind, const auto& base) {
             // The upload shares its path with get_asset, so the method and the body are what tell
             // the two rows apart.
             return workspace::put_asset<Event>(
                 kind, base, signed_in, asset,
                 body<api::workspace::asset::PutWorkspaceAssetRequest>(put_text), ignore);
         },
         "PUT", "v2/workspace/assets/" + asset_text, "ct_client", put_text,
         ResponseDependency::Independent},
    };
}

TEST(ServerRequests, WorkspaceSyncAreExact) {
    expect_exact_requests(workspace_commands());
}

}  // namespace
}  // namespace orvella::effects::http::command
