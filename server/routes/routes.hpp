// The endpoints of the server API: method, path, what a request may carry, and the handler.
#pragma once

#include <string>
#include <vector>

#include "server/context.hpp"
#include "server/exchange.hpp"

namespace orvella::devserver::routes {

using Handler = Reply (*)(Context& context, const Request& request);
// Turns the parsed body into what the handler reads, before the server's lock is taken
// (bodies::decode<T> for most).
using Decode = void (*)(Request& request);

struct Route {
    std::string method;
    // Relative to the root, without the leading "/". With `has_parameter`, the path is a prefix
    // followed by one more element (an identifier).
    std::string path;
    Handler handler;
    bool takes_body = true;
    bool takes_query = false;
    bool has_parameter = false;
    Decode decode = nullptr;
};

// Each group's file keeps its handlers in a namespace of its own (auth_handlers, ...): the groups
// name their handlers alike, and a unity build (ORVELLA_UNITY_BUILD) compiles several files as one.
std::vector<Route> auth_routes();
std::vector<Route> recovery_routes();
std::vector<Route> rotation_routes();
std::vector<Route> client_routes();
std::vector<Route> account_routes();
std::vector<Route> workspace_routes();

// Every route above, and the health probe. The event stream is served by the server itself.
std::vector<Route> all_routes();

}  // namespace orvella::devserver::routes
