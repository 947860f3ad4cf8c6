#include "lib/crdt/src/keyed_hash.hpp"

#include <sodium.h>

#include "lib/crdt/src/sodium.hpp"

namespace orvella::crdt::detail {

const SipKey& process_key() noexcept {
    static const SipKey key = [] {
        ensure_sodium();
        SipKey drawn{};
        randombytes_buf(drawn.data(), sizeof drawn);
        return drawn;
    }();
    return key;
}

const DigestKey& digest_key() noexcept {
    static const DigestKey key = [] {
        ensure_sodium();
        DigestKey drawn;
        randombytes_buf(&drawn, sizeof drawn);
        return drawn;
    }();
    return key;
}

}  // namespace orvella::crdt::detail
