// Reads outside bytes as the workspace upload record, the upload metadata file and the re-key
// transition. None may crash, and a record that reads must write back to bytes that read as
// the same record (the metadata file is never written).
#include <cstddef>
#include <cstdint>

#include "app/core/effects/document/files/rekey_transition.hpp"
#include "app/core/effects/storage/files/upload.hpp"
#include "tests/support/read_back.hpp"

using orvella::effects::document::files::WorkspaceRekeyTransition;
using orvella::effects::storage::files::upload::WorkspaceUploadMetadataFile;
using orvella::effects::storage::files::upload::WorkspaceUploadRecord;
using orvella::effects::storage::payload::StoragePayload;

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
    switch (data[0] % 3) {
        case 0:
            read_back<WorkspaceUploadRecord>(data + 1, size - 1);
            break;
        case 1:
            (void)WorkspaceUploadMetadataFile::from_payload(
                StoragePayload{{data + 1, data + size}});
            break;
        default:
            read_back<WorkspaceRekeyTransition>(data + 1, size - 1);
            break;
    }
    return 0;
}
