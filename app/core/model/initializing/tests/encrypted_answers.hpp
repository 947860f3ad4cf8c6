// For the encrypted sub-state's tests: the answers to its five start-up requests, by request.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/core/effects/identity/request.hpp"
#include "app/core/effects/identity/response.hpp"
#include "app/core/effects/secret/secret.hpp"
#include "app/core/effects/storage/request.hpp"
#include "app/core/model/initializing/encrypted/initializing_encrypted_context.hpp"
#include "app/core/model/initializing/tests/fixtures.hpp"
#include "app/core/model/initializing/tests/machine.hpp"

namespace orvella::model::initializing::encrypted::testing {

using effects::identity::IdentityResponse;
using effects::identity::ValidateIdentityResponse;
using effects::secret::DeviceSecret;
using effects::secret::SecretResponse;
using effects::storage::files::LockIntent;
using effects::storage::files::LockIntentFile;
using effects::storage::files::PassphraseChangeIntentFile;
using effects::storage::payload::StoragePayload;
using effects::storage::response::StorageResponse;
using encryption::encrypted_payload::EncryptedPayload;
using initializing::testing::an_identity;
using initializing::testing::digest_of;
using initializing::testing::names;
using Machine = initializing::testing::Machine<InitializingEncryptedContext, EncryptedContextResult,
                                               InitializingEncryptedContextEvent>;

// The requests of the start, in their order.
enum Read : std::size_t { identity_read, pending_read, lock_read, change_read, passphrase_fetch };

// The five start requests are already issued when this returns, at indices 0 to 4 as in Read.
// Whatever the state asks next therefore has index 5, which the tests write as a plain number.
inline Machine started() {
    return Machine(InitializingEncryptedContext::start(initializing::testing::client_scope()),
                   &InitializingEncryptedContext::update);
}

inline StorageResponse found(std::vector<std::uint8_t> bytes) {
    return {StorageResponse::Found{StoragePayload{std::move(bytes)}}};
}
inline StorageResponse found(const EncryptedPayload& payload) {
    return found(payload.bytes());
}
const StorageResponse not_found{StorageResponse::NotFound{}};
// Serialised in the journal's own file format, so the state under test has to parse it like a file
// read from disk.
inline StorageResponse found_lock(LockIntent intent) {
    return found(LockIntentFile{1, std::move(intent)}.to_payload().value().bytes);
}
// The journal carries only the replacement's digest. The replacement itself reaches the state as
// the answer to pending_read, so a replay test builds both from the same payload.
inline StorageResponse found_change(const EncryptedPayload& replacement) {
    return found(PassphraseChangeIntentFile{1, digest_of(replacement)}.to_payload().value().bytes);
}
inline SecretResponse stored(std::string value) {
    return {SecretResponse::Fetched{DeviceSecret{{names.passphrase_key}, std::move(value)}}};
}
// Reads names while the test program is still initialising. That works because fixtures.hpp,
// included above, defines names earlier in each source file that has this constant.
const SecretResponse nothing_stored{SecretResponse::Missing{{names.passphrase_key}}};
inline IdentityResponse validation(ValidateIdentityResponse response) {
    return {std::move(response)};
}
const IdentityResponse opens = validation({ValidateIdentityResponse::Valid{}});
const IdentityResponse does_not_open = validation({ValidateIdentityResponse::WrongPassphrase{}});

// An answer to one of the start's requests.
using Step = std::function<void(Machine&)>;
// Keeps its own copy of the index and the response, so one Step can be run on many machines, as
// the test over all answer orders does.
template <class Response>
Step at(std::size_t request, Response response) {
    return [request, response](Machine& machine) { machine.answer(request, response); };
}

// Null when the run ended in something other than Failed. The text belongs to the machine's
// result, so ask after completed() and while the machine lives.
inline const std::string* failure(const Machine& machine) {
    const auto* failed = orvella::get_if<EncryptedContextResult::Failed>(&machine.result().value);
    return failed ? &failed->message : nullptr;
}

// Two levels of absence: a null pointer means the run did not end Ready, an empty optional means
// it ended Ready with no encrypted context, as when there is no identity file. Hence the tests
// check context && *context before they look inside.
inline const std::optional<initialized::encrypted::EncryptedContext>* readied(
    const Machine& machine) {
    const auto* done = orvella::get_if<EncryptedContextResult::Ready>(&machine.result().value);
    return done ? &done->value : nullptr;
}

}  // namespace orvella::model::initializing::encrypted::testing
