/*
 * Turns one effect payload into a short text by testing it against the known request kinds in turn
 * and building the text for the kind that matches. The helpers visit the request's variant and
 * keep only what identifies the request, such as a path, a key or a duration; the rest is left
 * out, such as the secret being stored. A payload that matches no kind ends as "other". Tests
 * compare these texts literally, so a changed word or space here changes what they must expect.
 */
#include "app/core/model/testing/request_text.hpp"

#include <type_traits>

#include "app/core/effects/asset/request.hpp"
#include "app/core/effects/device/device.hpp"
#include "app/core/effects/document/request.hpp"
#include "app/core/effects/http/http.hpp"
#include "app/core/effects/identity/request.hpp"
#include "app/core/effects/render.hpp"
#include "app/core/effects/secret/secret.hpp"
#include "app/core/effects/sse/sse.hpp"
#include "app/core/effects/storage/request.hpp"
#include "app/core/effects/time/time_request.hpp"
#include "app/core/effects/time/timezone.hpp"
#include "lib/variant/variant.hpp"

namespace orvella::model::testing {

namespace {

std::string storage_text(const effects::storage::StorageRequest& request) {
    using Request = effects::storage::StorageRequest;
    return orvella::visit(
        [](const auto& operation) -> std::string {
            using Operation = std::remove_cvref_t<decltype(operation)>;
            if constexpr (std::is_same_v<Operation, Request::Read>) {
                return "read " + operation.path.value;
            } else if constexpr (std::is_same_v<Operation, Request::Write>) {
                return "write " + operation.path.value;
            } else if constexpr (std::is_same_v<Operation, Request::Rename>) {
                return "rename " + operation.source.value + " " + operation.destination.value;
            } else if constexpr (std::is_same_v<Operation, Request::ListDir>) {
                return "list " + operation.path.value;
            } else if constexpr (std::is_same_v<Operation, Request::DeleteFile>) {
                return "delete " + operation.path.value;
            } else {
                // Catches each alternative not named above, so a new storage operation would read
                // as "remove" and would need a `path` to compile.
                return "remove " + operation.path.value;
            }
        },
        request.value);
}

std::string secret_text(const effects::secret::SecretRequest& request) {
    using Request = effects::secret::SecretRequest;
    return orvella::visit(
        [](const auto& operation) -> std::string {
            using Operation = std::remove_cvref_t<decltype(operation)>;
            if constexpr (std::is_same_v<Operation, Request::Fetch>) {
                return "secret fetch " + operation.key.value;
            } else if constexpr (std::is_same_v<Operation, Request::Store>) {
                // Names the key alone; the secret itself stays out of the test's output.
                return "secret store " + operation.secret.key.value;
            } else {
                return "secret delete " + operation.key.value;
            }
        },
        request.value);
}

std::string time_text(const effects::time::TimeRequest& request) {
    using Request = effects::time::TimeRequest;
    return orvella::visit(
        [](const auto& operation) -> std::string {
            using Operation = std::remove_cvref_t<decltype(operation)>;
            if constexpr (std::is_same_v<Operation, Request::Now>) {
                return "now";
            } else if constexpr (std::is_same_v<Operation, Request::NotifyAfter>) {
                // Nanoseconds: a wait of 15 minutes reads "timer 900000000000".
                return "timer " + std::to_string(operation.duration.nanos);
            } else if constexpr (std::is_same_v<Operation, Request::NotifyAt>) {
                // The instant is not in the text, so two requests for different instants read
                // alike.
                return "timer at";
            } else {
                return "clear";
            }
        },
        request.value);
}

std::string http_text(const effects::http::HttpEffect& effect) {
    const auto& url = effect.request.url;
    const auto authority = url.find("://");
    const auto path = url.find('/', authority == std::string::npos ? 0 : authority + 3);
    return effect.request.method + " " +
           (path == std::string::npos ? std::string() : url.substr(path + 1));
}

std::string sse_text(const effects::sse::SseRequest& request) {
    // `open` is null for any other alternative, which then reads "sse close".
    const auto* open = orvella::get_if<effects::sse::SseRequest::Open>(&request.value);
    return open ? "sse open " + open->url : "sse close";
}

}  // namespace

std::string request_text(const runtime::EffectPayload& request) {
    if (request.holds<effects::RenderOperation>()) {
        return "render";
    }
    if (request.holds<effects::time::timezone::TimezoneRequest>()) {
        return "timezone";
    }
    if (const auto* time = request.get_if<effects::time::TimeRequest>()) {
        return time_text(*time);
    }
    if (const auto* secret = request.get_if<effects::secret::SecretRequest>()) {
        return secret_text(*secret);
    }
    if (const auto* storage = request.get_if<effects::storage::StorageRequest>()) {
        return storage_text(*storage);
    }
    if (const auto* http = request.get_if<effects::http::HttpEffect>()) {
        return http_text(*http);
    }
    // Only a reset has its own text; the other document requests read alike, so a test can tell
    // that one was made but not which.
    if (const auto* document = request.get_if<effects::document::DocumentRequest>()) {
        return orvella::holds_alternative<effects::document::ResetRuntimeRequest>(document->value)
                   ? "document reset"
                   : "document";
    }
    // Both conditions sit in the `if`, so an asset request other than forgetting the identity goes
    // on through the checks below, matches none and ends as "other".
    if (const auto* asset = request.get_if<effects::asset::AssetRequest>();
        asset != nullptr &&
        orvella::holds_alternative<effects::asset::ForgetIdentityRequest>(asset->value)) {
        return "asset forget";
    }
    if (const auto* sse = request.get_if<effects::sse::SseRequest>()) {
        return sse_text(*sse);
    }
    if (request.holds<effects::identity::IdentityRequest>()) {
        return "identity";
    }
    if (const auto* device = request.get_if<effects::device::DeviceRequest>()) {
        return *device == effects::device::DeviceRequest::Identity ? "device identity"
                                                                   : "device context";
    }
    return "other";
}

}  // namespace orvella::model::testing
