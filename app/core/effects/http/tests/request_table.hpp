// The table every server command's request test is written as: the command built for an
// environment and base URL, and the exact request it must emit. Bodies are read from their JSON
// text, so the bytes sent must be that text again.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/core/api/json/document.hpp"
#include "app/core/effects/http/command.hpp"
#include "app/core/effects/identity/tests/key_payload.hpp"
#include "app/core/runtime/testing/probe.hpp"

namespace orvella::effects::http::command::request_table {

using api::auth::authentication::ClientAuthentication;
using environment::ApiBaseUrl;
using environment::RuntimeKind;

// The probe's state keeps nothing: these tests look at the requests alone.
using Event = int;
inline constexpr auto ignore = [](auto&&) { return 0; };

template <class T>
T body(const std::string& text) {
    auto value = api::json::decode<T>(text);
    EXPECT_TRUE(value) << text << ": " << value.error();
    return *value;
}

inline const std::string client_id = "00000000-0000-4000-8000-0000000000c1";
inline const std::string device = "00000000-0000-4000-8000-0000000000a1";
inline const std::string operation = "00000000-0000-4000-8000-000000000001";
inline const std::string asset_text = "00000000-0000-4000-8000-0000000000a5";
inline const std::string document = "00000000-0000-4000-8000-0000000000d0";
inline const std::string challenge(64, 'c');
inline const std::string email = R"("email":"ada@example.test")";
inline const std::string details =
    R"({"shellType":"linux","osName":"Debian","osVersion":"12","browserName":null,)"
    R"("browserVersion":null})";

inline std::string quoted(const std::string& text) {
    return "\"" + text + "\"";
}

inline const std::string recipient =
    quoted(encryption::passphrase::Identity::generate().to_recipient().to_string());
inline const std::string payload = quoted(identity::testing::encrypted_to_a_key().to_string());
inline const auto asset = *api::id::WorkspaceAssetPublicId::from_str(asset_text);

inline ClientAuthentication bearer_client() {
    return ClientAuthentication{
        ClientAuthentication::Bearer{*api::token::ClientToken::try_from("ct_client")}};
}

struct Expected {
    std::string name;
    std::function<runtime::Command<Event>(RuntimeKind, const ApiBaseUrl&)> build;
    std::string method;
    std::string path;
    std::optional<std::string> bearer;
    std::optional<std::string> body;
    ResponseDependency dependency = ResponseDependency::Required;
};

inline HttpEffect expected_request(const Expected& command, RuntimeKind kind,
                                   const std::string& base) {
    HttpRequest request{command.method, base + "/" + command.path, {}, {}};
    if (command.body) {
        request.headers.push_back({"content-type", "application/json"});
        request.body.assign(command.body->begin(), command.body->end());
    }
    if (kind == RuntimeKind::Development) {
        request.headers.push_back({"x-forwarded-for", "127.0.0.1"});
    }
    if (command.bearer) {
        request.headers.push_back({"authorization", "Bearer " + *command.bearer});
    }
    return {std::move(request), command.dependency};
}

// Each command, built for production and for development with a base URL whose trailing slashes
// must change nothing, emits exactly its expected request.
inline void expect_exact_requests(const std::vector<Expected>& commands) {
    const std::vector<std::pair<RuntimeKind, std::string>> environments{
        {RuntimeKind::Production, "https://api.orvella.test"},
        {RuntimeKind::Development, "http://127.0.0.1:3000"}};
    for (const auto& command : commands) {
        for (const auto& [kind, base] : environments) {
            runtime::testing::Probe<Event> probe(
                command.build(kind, ApiBaseUrl::from_text(base + "//")));
            ASSERT_EQ(probe.request_count(), 1U) << command.name;
            EXPECT_EQ(probe.request<HttpEffect>(0), expected_request(command, kind, base))
                << command.name << " in " << environment::to_string(kind);
        }
    }
}

}  // namespace orvella::effects::http::command::request_table
