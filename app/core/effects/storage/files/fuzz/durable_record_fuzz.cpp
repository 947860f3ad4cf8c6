// Reads outside bytes as a durable record: the envelope around any one CBOR item, or each stored
// record type. Reading must never crash; what reads must write back to bytes that read the same.
//
// Input: one selector byte, then the file's bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "app/core/effects/storage/files/accepted.hpp"
#include "app/core/effects/storage/files/asset_upload.hpp"
#include "app/core/effects/storage/files/record.hpp"
#include "tests/support/read_back.hpp"

namespace orvella::effects::storage::files::record {

struct AnyItem {};

template <>
struct CborCodec<AnyItem> {
    static AnyItem read(cbor::Reader& reader) {
        reader.skip();
        return {};
    }
};

}  // namespace orvella::effects::storage::files::record

using namespace orvella::effects::storage::files;

namespace {

void envelope(std::vector<std::uint8_t> bytes) {
    auto body = record::open(1, std::move(bytes));
    if (!body) {
        return;
    }
    static_cast<void>(record::decode_exact<record::AnyItem>(*body, "durable record body"));
    auto sealed = record::seal(1, *body);
    if (!sealed || record::open(1, std::move(*sealed)) != body) {
        std::abort();
    }
}

template <class R>
void read_back(std::vector<std::uint8_t> bytes) {
    orvella::fuzz::read_back<R>(StoragePayload{std::move(bytes)});
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    std::vector<std::uint8_t> bytes(data + 1, data + size);
    switch (data[0] % 4) {
        case 0:
            envelope(std::move(bytes));
            break;
        case 1:
            read_back<accepted::AcceptedWorkspaceRecord>(std::move(bytes));
            break;
        case 2:
            read_back<asset_binding::AcceptedWorkspaceAssetRecord>(std::move(bytes));
            break;
        default:
            read_back<asset_upload::WorkspaceAssetUploadRecord>(std::move(bytes));
            break;
    }
    return 0;
}
