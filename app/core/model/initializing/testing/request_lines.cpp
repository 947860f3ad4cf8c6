/*
 * Turns an effect request of unknown kind into one short line of text, so that a test can compare
 * a whole list of issued requests as strings. The payload is tried against one capability's
 * request type after another, and the first match returns its line. Secret, storage and HTTP lines
 * carry the key, path or URL that tells requests apart; the others are fixed texts. The start-up
 * tests compare these lines literally, so a change of wording breaks their expectations.
 */
#include "app/core/model/initializing/testing/request_lines.hpp"

#include "app/core/effects/asset/request.hpp"
#include "app/core/effects/clipboard/clipboard.hpp"
#include "app/core/effects/device/device.hpp"
#include "app/core/effects/document/request.hpp"
#include "app/core/effects/http/http.hpp"
#include "app/core/effects/identity/request.hpp"
#include "app/core/effects/secret/secret.hpp"
#include "app/core/effects/storage/request.hpp"
#include "app/core/effects/time/time_request.hpp"
#include "lib/variant/overloaded.hpp"
#include "lib/variant/variant.hpp"

namespace orvella::model::initializing::testing {

std::string describe(const runtime::EffectPayload& request) {
    using namespace effects;
    if (const auto* secret = request.get_if<secret::SecretRequest>()) {
        // Names the case and the key alone, so a stored value does not show up in a test's output.
        // There is no catch-all, so a new secret case has to be given its line here before this
        // compiles.
        return orvella::visit(Overloaded{
                                  [](const secret::SecretRequest::Fetch& fetch) {
                                      return "fetch secret " + fetch.key.value;
                                  },
                                  [](const secret::SecretRequest::Store& store) {
                                      return "store secret " + store.secret.key.value;
                                  },
                                  [](const secret::SecretRequest::Delete& remove) {
                                      return "delete secret " + remove.key.value;
                                  },
                              },
                              secret->value);
    }
    if (const auto* storage = request.get_if<storage::StorageRequest>()) {
        using R = storage::StorageRequest;
        if (const auto* read = orvella::get_if<R::Read>(&storage->value)) {
            return "read " + read->path.value;
        }
        if (const auto* write = orvella::get_if<R::Write>(&storage->value)) {
            // Both paths appear because a write names a temporary file besides its target.
            return "write " + write->temporary_path.value + " -> " + write->path.value;
        }
        if (const auto* rename = orvella::get_if<R::Rename>(&storage->value)) {
            return "rename " + rename->source.value + " -> " + rename->destination.value;
        }
        if (const auto* removal = orvella::get_if<R::DeleteFile>(&storage->value)) {
            return "delete " + removal->path.value;
        }
        if (const auto* listing = orvella::get_if<R::ListDir>(&storage->value)) {
            return "list " + listing->path.value;
        }
        // Storage cases without a branch above end here instead of stopping the build, so two
        // different ones read alike in a test.
        return "other storage request";
    }
    if (const auto* identity = request.get_if<identity::IdentityRequest>()) {
        // Tells only the case. Which identity and passphrase a validation carries has to be
        // checked on the request itself, as the identity check tests do.
        return orvella::holds_alternative<identity::IdentityRequest::GenerateIdentity>(
                   identity->value)
                   ? "generate identity"
                   : "validate identity";
    }
    if (const auto* http = request.get_if<http::HttpEffect>()) {
        return http->request.method + " " + http->request.url;
    }
    if (const auto* document = request.get_if<document::DocumentRequest>()) {
        return orvella::holds_alternative<document::ResetRuntimeRequest>(document->value)
                   ? "reset document runtime"
                   : "document request";
    }
    if (const auto* asset = request.get_if<effects::asset::AssetRequest>()) {
        return orvella::holds_alternative<effects::asset::ForgetIdentityRequest>(asset->value)
                   ? "forget asset identity"
                   : "asset request";
    }
    if (request.holds<clipboard::ClipboardRequest>()) {
        return "copy to clipboard";
    }
    if (request.holds<time::TimeRequest>()) {
        return "time now";
    }
    if (const auto* device = request.get_if<device::DeviceRequest>()) {
        return *device == device::DeviceRequest::Identity ? "device identity" : "device context";
    }
    // Reached when the payload holds none of the types tried above, for instance a new capability
    // that has no branch yet.
    return "unknown request";
}

}  // namespace orvella::model::initializing::testing
