// libsodium must be initialised before the document library draws an actor or its process key.
#pragma once

namespace orvella::crdt::detail {

// Initialises libsodium on the first call, once whichever thread calls first; aborts when the
// library cannot be initialised.
void ensure_sodium();

}  // namespace orvella::crdt::detail
