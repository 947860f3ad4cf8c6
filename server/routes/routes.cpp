#include "server/routes/routes.hpp"

namespace orvella::devserver::routes {

namespace {

// Names itself, so that a second application's run command can tell it uses this server.
Reply health(Context&, const Request&) {
    return Reply{200, "ok", "text/plain", {{"X-Orvella-Devserver", "1"}}, {}};
}

}  // namespace

std::vector<Route> all_routes() {
    std::vector<Route> routes{{"GET", "healthz", health, false}};
    for (auto group : {auth_routes(), recovery_routes(), rotation_routes(), client_routes(),
                       account_routes(), workspace_routes()}) {
        routes.insert(routes.end(), group.begin(), group.end());
    }
    return routes;
}

}  // namespace orvella::devserver::routes
