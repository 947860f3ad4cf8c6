// The workspace versions and assets of an active client's account.
#include <any>
#include <charconv>
#include <memory>

#include "app/core/api/workspace/asset.hpp"
#include "app/core/api/workspace/version.hpp"
#include "server/accounts.hpp"
#include "server/bodies.hpp"
#include "server/event_hub.hpp"
#include "server/routes/routes.hpp"
#include "server/workspace.hpp"

namespace orvella::devserver::routes {

namespace workspace_handlers {
namespace {

namespace versions = api::workspace::versions;

// Plain decimal within 32 bits, as the client prints its generations and cursors.
std::uint32_t query_number(const Request& request, const std::string& name) {
    // Throws if the parameter is absent, so callers check with contains first.
    const auto& text = request.query.at(name);
    std::uint32_t number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    // from_chars stops at the first character that does not fit, so the end is compared too. "0"
    // and "4294967295" pass; "12a" fails on the end, "-1" and "4294967296" on the error, and "07"
    // on its leading zero.
    if (text.empty() || error != std::errc() || end != text.data() + text.size() ||
        (text.size() > 1 && text.front() == '0')) {
        refuse_bad_request(name + " is not a decimal number within 32 bits: " + text);
    }
    return number;
}

template <class T>
const T& prepared(const Request& request) {
    // The cast gives null if decoded holds another type, so the route's decoder must have stored a
    // shared_ptr to const of exactly this T. The reference lives only as long as the request keeps
    // it.
    return **std::any_cast<std::shared_ptr<const T>>(&request.decoded);
}

// Does the preparation in the decode step, before the server's lock is taken. The shared_ptr also
// satisfies std::any, which holds only copyable values.
void decode_push(Request& request) {
    request.decoded = std::make_shared<const workspace::PreparedPush>(
        workspace::prepare_push(bodies::read<versions::PostWorkspaceVersionRequest>(request)));
}

void decode_asset(Request& request) {
    request.decoded = std::make_shared<const workspace::PreparedAsset>(workspace::prepare_asset(
        bodies::read<api::workspace::asset::PutWorkspaceAssetRequest>(request)));
}

Reply push_version(Context& context, const Request& request) {
    const auto client = accounts::authenticate(context, request, accounts::Access::Active);
    // Kept to tell whether the push moved the head. If it did not and no client was activated,
    // nobody is poked.
    const auto before = workspace::head(context, client.user_id);
    const auto pushed =
        workspace::push(context, client.user_id, prepared<workspace::PreparedPush>(request));
    if (pushed.activated_clients) {
        // The pusher's own record of the account still lists the activated clients as joined.
        context.hub.poke_account(client.user_id, std::nullopt);
    } else if (workspace::head(context, client.user_id) != before) {
        // The pusher learns the outcome from its reply, so its own id is passed along.
        context.hub.poke_account(client.user_id, client.id);
    }
    return json_reply(bodies::write(pushed.response));
}

Reply pull_versions(Context& context, const Request& request) {
    const auto client = accounts::authenticate(context, request, accounts::Access::Active);
    for (const auto& [name, value] : request.query) {
        if (name != "ringGeneration" && name != "afterCursor") {
            refuse_bad_request("unknown query parameter " + name);
        }
    }
    // Has to come before query_number reads the parameter below.
    if (!request.query.contains("ringGeneration")) {
        refuse_bad_request("missing query parameter ringGeneration");
    }
    // Stays empty without afterCursor, which keeps "no cursor" distinct from a cursor of 0.
    std::optional<std::uint32_t> after;
    if (request.query.contains("afterCursor")) {
        after = query_number(request, "afterCursor");
    }
    // Starts with an empty body; the content is handed over as segments.
    auto reply = json_reply({});
    reply.segments = workspace::list_segments(context, client.user_id,
                                              query_number(request, "ringGeneration"), after);
    return reply;
}

std::string asset_id_of(const Request& request) {
    const auto id = api::id::WorkspaceAssetPublicId::from_str(request.path_parameter);
    if (!id) {
        refuse_bad_request("the asset identifier is not a UUID");
    }
    // Prints the parsed identifier instead of passing on the path text, so put_asset and get_asset
    // name an asset in one spelling.
    return api::id::to_string(*id);
}

Reply put_asset(Context& context, const Request& request) {
    const auto client = accounts::authenticate(context, request, accounts::Access::Active);
    const auto asset_id = asset_id_of(request);
    // Reads what decode_asset stored for this route.
    workspace::put_asset(context, client.user_id, asset_id,
                         prepared<workspace::PreparedAsset>(request));
    context.hub.poke_account(client.user_id, client.id);
    return no_content();
}

Reply get_asset(Context& context, const Request& request) {
    const auto client = accounts::authenticate(context, request, accounts::Access::Active);
    return json_reply(workspace::get_asset_body(context, client.user_id, asset_id_of(request)));
}

}  // namespace
}  // namespace workspace_handlers

// The asset paths end in "/" because has_parameter makes them prefixes, with the identifier
// following. The decoders of the push and put routes must store the types their handlers ask
// prepared for.
std::vector<Route> workspace_routes() {
    using namespace workspace_handlers;
    return {
        {"POST", "v2/workspace/versions", push_version, true, false, false, decode_push},
        {"GET", "v2/workspace/versions", pull_versions, false, true},
        {"PUT", "v2/workspace/assets/", put_asset, true, false, true, decode_asset},
        {"GET", "v2/workspace/assets/", get_asset, false, false, true},
    };
}

}  // namespace orvella::devserver::routes
