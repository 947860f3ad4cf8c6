#include "server/routes/routes.hpp"

namespace orvella::devserver::routes {

namespace {

Reply health(Context&, const Request&) {
    return Reply{200, "ok", "text/plain", {}, {}};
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
