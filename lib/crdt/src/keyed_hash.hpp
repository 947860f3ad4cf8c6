// Hashes for the document's in-memory indexes, keyed with a secret drawn once per process: ids,
// keys and counters come from other devices, and crafted ones must not crowd one bucket.
#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <string_view>

namespace orvella::crdt::detail {

using SipKey = std::array<std::uint64_t, 2>;

// SipHash with `Rounds` rounds per 8-byte word and `FinalRounds` at the end, words read little
// endian. Inline: a load hashes a key, an id or a change hash for nearly every operation, and a
// call into a library per hash was a sixth of a load's time.
template <int Rounds, int FinalRounds>
std::uint64_t siphash(const SipKey& key, std::span<const std::uint8_t> bytes) noexcept {
    std::uint64_t v0 = key[0] ^ 0x736f6d6570736575;
    std::uint64_t v1 = key[1] ^ 0x646f72616e646f6d;
    std::uint64_t v2 = key[0] ^ 0x6c7967656e657261;
    std::uint64_t v3 = key[1] ^ 0x7465646279746573;
    const auto round = [&] {
        v0 += v1;
        v1 = std::rotl(v1, 13) ^ v0;
        v0 = std::rotl(v0, 32);
        v2 += v3;
        v3 = std::rotl(v3, 16) ^ v2;
        v0 += v3;
        v3 = std::rotl(v3, 21) ^ v0;
        v2 += v1;
        v1 = std::rotl(v1, 17) ^ v2;
        v2 = std::rotl(v2, 32);
    };
    const auto absorb = [&](std::uint64_t word) {
        v3 ^= word;
        for (int done = 0; done < Rounds; ++done) {
            round();
        }
        v0 ^= word;
    };
    const std::size_t whole = bytes.size() / 8 * 8;
    for (std::size_t at = 0; at < whole; at += 8) {
        std::uint64_t word = 0;
        std::memcpy(&word, bytes.data() + at, 8);
        if constexpr (std::endian::native == std::endian::big) {
            word = std::byteswap(word);
        }
        absorb(word);
    }
    std::uint64_t last = static_cast<std::uint64_t>(bytes.size()) << 56;
    for (std::size_t at = whole; at < bytes.size(); ++at) {
        last |= std::uint64_t{bytes[at]} << (8 * (at - whole));
    }
    absorb(last);
    v2 ^= 0xff;
    for (int done = 0; done < FinalRounds; ++done) {
        round();
    }
    return v0 ^ v1 ^ v2 ^ v3;
}

// The process's secret key, drawn on first use.
const SipKey& process_key() noexcept;

// SipHash-1-3 of the bytes under the process's secret key: the variant hash tables keyed against
// flooding commonly use, at about half the cost of SipHash-2-4.
inline std::uint64_t keyed_hash(std::span<const std::uint8_t> bytes) noexcept {
    return siphash<1, 3>(process_key(), bytes);
}

inline std::uint64_t keyed_hash(std::string_view text) noexcept {
    return keyed_hash(std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

// Hashes an id's first 16 bytes: all of an actor id, and half of a change hash. A change hash is
// a SHA-256 digest, so two changes sharing those 16 bytes cost about 2^64 hashes to find: the
// other half adds nothing against crowding a bucket, and hashing it was a tenth of a merge.
template <class Id>
struct IdBytesHasher {
    std::size_t operator()(const Id& id) const noexcept {
        constexpr std::size_t hashed = std::min<std::size_t>(sizeof(Id::bytes), 16);
        return static_cast<std::size_t>(keyed_hash(std::span(id.bytes).template first<hashed>()));
    }
};

// The multipliers and addend of `DigestHasher`, drawn once per process.
__extension__ using HashWord = unsigned __int128;
struct DigestKey {
    HashWord first = 0;
    HashWord second = 0;
    HashWord added = 0;
};
const DigestKey& digest_key() noexcept;

// Hashes a digest's first 16 bytes, as two words, by multiply-add-shift under the process's key:
// bits 63 to 126 of the sum of each word times its multiplier and the addend. The family is
// strongly universal (any two digests take any two hashes alike, whatever the digests), so
// digests drawn by a device that does not know the key crowd no bucket beyond chance; and it is a
// few multiplications where SipHash was a hundred instructions, which the change log's index pays
// for each change it holds each time it grows.
template <class Id>
struct DigestHasher {
    std::size_t operator()(const Id& id) const noexcept {
        static_assert(sizeof(Id::bytes) >= 16);
        std::uint64_t first = 0;
        std::uint64_t second = 0;
        std::memcpy(&first, id.bytes.data(), 8);
        std::memcpy(&second, id.bytes.data() + 8, 8);
        const DigestKey& key = digest_key();
        return static_cast<std::size_t>((key.first * first + key.second * second + key.added) >>
                                        63);
    }
};

struct TextHasher {
    std::size_t operator()(std::string_view text) const noexcept {
        return static_cast<std::size_t>(keyed_hash(text));
    }
};

}  // namespace orvella::crdt::detail
