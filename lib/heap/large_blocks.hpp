// How the process's allocator serves blocks of megabytes.
#pragma once

namespace orvella::heap {

// Serves blocks of up to 128 MiB from the heap and keeps up to 256 MiB of freed memory at its
// top, instead of mapping every large block afresh and unmapping it when freed. A view model of
// tens of megabytes is encoded, copied across the byte interface and read again on every render;
// fresh mappings must be faulted in page by page each time, which costs more than the work
// itself. The price is memory held after a large view is gone. Call once, first thing in main.
void keep_large_blocks_for_reuse();

}  // namespace orvella::heap
