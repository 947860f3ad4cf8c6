// The table every server command's request test is written as: the command built for an
// environment and base URL, and the exact request it must emit. Bodies are read from their JSON
// text, so the bytes sent must be that text again.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/core/api/auth/authentication.hpp"
#include "app/core/api/id.hpp"
#include "app/core/effects/http/command.hpp"

namespace orvella::effects::http::command::request_table {

using api::auth::authentication::ClientAuthentication;
using environment::ApiBaseUrl;
using environment::RuntimeKind;

// The probe's state keeps nothing: these tests look at the requests alone.
using Event = int;
inline constexpr auto ignore = [](auto&&) { return 0; };

// The request value read from its JSON text; a text that does not read fails the test. Defined,
// with the JSON reader, in request_table.cpp for the request types the tables send.
template <class T>
T body(const std::string& text);

extern const std::string client_id;
extern const std::string device;
extern const std::string operation;
extern const std::string asset_text;
extern const std::string document;
extern const std::string challenge;
extern const std::string email;
extern const std::string details;
// A fresh identity's recipient and a real encrypted payload, each as a JSON string.
extern const std::string recipient;
extern const std::string payload;
extern const api::id::WorkspaceAssetPublicId asset;

ClientAuthentication bearer_client();

struct Expected {
    std::string name;
    std::function<runtime::Command<Event>(RuntimeKind, const ApiBaseUrl&)> build;
    std::string method;
    std::string path;
    std::optional<std::string> bearer;
    std::optional<std::string> body;
    ResponseDependency dependency = ResponseDependency::Required;
};

// Each command, built for production and for development with a base URL whose trailing slashes
// must change nothing, emits exactly its expected request.
void expect_exact_requests(const std::vector<Expected>& commands);

}  // namespace orvella::effects::http::command::request_table
