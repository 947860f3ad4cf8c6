// Opens outside bytes as a durable record whose body is any one CBOR item. Opening must never
// crash, and a record that opens must seal again to a record that opens to the same body.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "app/core/effects/storage/files/record.hpp"

namespace orvella::effects::storage::files::record {

struct AnyItem {
    friend bool operator==(const AnyItem&, const AnyItem&) = default;
};

template <>
struct CborCodec<AnyItem> {
    static AnyItem read(cbor::Reader& reader) {
        reader.skip();
        return {};
    }
};

}  // namespace orvella::effects::storage::files::record

using namespace orvella::effects::storage::files;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<std::uint8_t> bytes(data, data + size);
    auto body = record::open(1, bytes);
    if (!body) {
        return 0;
    }
    static_cast<void>(record::decode_exact<record::AnyItem>(*body, "durable record body"));
    auto sealed = record::seal(1, *body);
    if (!sealed || record::open(1, std::move(*sealed)) != body) {
        std::abort();
    }
    return 0;
}
