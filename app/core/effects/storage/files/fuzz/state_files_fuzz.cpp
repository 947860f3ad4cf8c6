// Reads outside bytes as every TOML state file. None may crash, and a file that reads must write
// back to bytes that read as the same record.
#include <cstddef>
#include <cstdint>

#include "app/core/effects/storage/files/state_files.hpp"
#include "tests/support/read_back.hpp"

using namespace orvella::effects::storage::files;

namespace {

template <class R>
void read_back(const std::uint8_t* data, std::size_t size) {
    orvella::fuzz::read_back<R>(StoragePayload{{data, data + size}});
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    switch (data[0] % 5) {
        case 0:
            read_back<DeviceFile>(data + 1, size - 1);
            break;
        case 1:
            read_back<CurrentSessionFile>(data + 1, size - 1);
            break;
        case 2:
            read_back<CloudFile>(data + 1, size - 1);
            break;
        case 3:
            read_back<RingFile>(data + 1, size - 1);
            break;
        default:
            read_back<WorkspaceAssetReferenceFile>(data + 1, size - 1);
            break;
    }
    return 0;
}
