// Reads outside bytes as every reply body of the server API. None may crash, and a body that reads
// must write back to a document that reads as the same value.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "app/core/api/account/account.hpp"
#include "app/core/api/auth/recover.hpp"
#include "app/core/api/auth/register.hpp"
#include "app/core/api/auth/rotate.hpp"
#include "app/core/api/auth/verify.hpp"
#include "app/core/api/client/admit.hpp"
#include "app/core/api/client/snapshot.hpp"
#include "app/core/api/json/document.hpp"
#include "app/core/api/workspace/asset.hpp"
#include "app/core/api/workspace/refusals.hpp"
#include "app/core/api/workspace/version.hpp"

namespace {

using namespace orvella::api;

// A body that fails to decode is an acceptable outcome and ends here. For one that decodes, values
// are compared and not bytes, since the input may differ from the encoder's compact form in white
// space or key order.
template <class T>
void read_back(std::span<const std::uint8_t> bytes) {
    const auto value = json::decode<T>(bytes);
    // Aborting turns a lost or altered value into a crash, which the fuzzer records along with its
    // input.
    if (value && json::decode<T>(json::encode(*value)) != *value) {
        std::abort();
    }
}

}  // namespace

// The first byte picks the reply type and the rest is the body: a first byte of 15 gives 15 % 13 =
// 2, the verify response.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Without this, data[0] would read past the input and size - 1 would wrap round.
    if (size == 0) {
        return 0;
    }
    const std::span<const std::uint8_t> body(data + 1, size - 1);
    // The divisor equals the number of branches, so a new case needs a larger divisor to be
    // reached.
    switch (data[0] % 13) {
        case 0:
            read_back<client::ClientSnapshot>(body);
            break;
        case 1:
            read_back<client::session::GetClientSessionResponse>(body);
            break;
        case 2:
            read_back<auth::verify::PostAuthVerifyResponse>(body);
            break;
        case 3:
            read_back<auth::register_::PostAuthRegisterResponse>(body);
            break;
        case 4:
            read_back<auth::recover::PostAuthRecoverVerifyEmailResponse>(body);
            break;
        case 5:
            read_back<auth::rotate::PostAuthRotateVerifyEmailResponse>(body);
            break;
        case 6:
            read_back<client::admit::PostClientAdmitResponse>(body);
            break;
        case 7:
            read_back<account::PostAccountDeleteVerifyResponse>(body);
            break;
        case 8:
            read_back<workspace::versions::PostWorkspaceVersionResponse>(body);
            break;
        case 9:
            read_back<workspace::versions::GetWorkspaceVersionsResponse>(body);
            break;
        case 10:
            read_back<workspace::versions::PostWorkspaceVersionError>(body);
            break;
        case 11:
            read_back<workspace::asset::PutWorkspaceAssetError>(body);
            break;
        // Only remainder 12 arrives here.
        default:
            read_back<workspace::asset::GetWorkspaceAssetResponse>(body);
            break;
    }
    return 0;
}
