#include "lib/crdt/src/keyed_hash.hpp"

#include <sodium.h>

#include "lib/crdt/src/sodium.hpp"

namespace orvella::crdt::detail {

namespace {

// A key of random bytes, for a process to draw once.
template <class Key>
Key drawn_key() noexcept {
    ensure_sodium();
    Key drawn{};
    randombytes_buf(&drawn, sizeof drawn);
    return drawn;
}

}  // namespace

const SipKey& process_key() noexcept {
    static const SipKey key = drawn_key<SipKey>();
    return key;
}

const DigestKey& digest_key() noexcept {
    static const DigestKey key = drawn_key<DigestKey>();
    return key;
}

}  // namespace orvella::crdt::detail
