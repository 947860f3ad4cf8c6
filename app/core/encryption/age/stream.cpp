#include "app/core/encryption/age/stream.hpp"

#include <sodium.h>

#include <algorithm>
#include <array>
#include <atomic>

#include "app/core/encryption/age/hkdf.hpp"
#include "app/core/encryption/age/output_buffer.hpp"
#include "lib/parallel/parallel.hpp"

namespace orvella::encryption::age {

namespace {

constexpr std::size_t sealed_chunk_size = chunk_size + chunk_tag_size;
constexpr std::size_t payload_key_size = crypto_aead_chacha20poly1305_ietf_KEYBYTES;
// A thread costs tens of microseconds to start and join, a chunk about as much to seal or open:
// a thread pays once it takes over several chunks, so a payload is split from 1 MiB on.
constexpr std::size_t chunks_per_thread = 8;
constexpr std::size_t most_threads = 4;

using ChunkNonce = std::array<std::uint8_t, crypto_aead_chacha20poly1305_ietf_NPUBBYTES>;

ChunkNonce chunk_nonce(std::uint64_t counter, bool last) {
    ChunkNonce nonce{};
    // Bytes 0 to 10 hold the counter, big-endian; its top three bytes stay zero.
    for (std::size_t i = 0; i < sizeof counter; ++i) {
        nonce[10 - i] = static_cast<std::uint8_t>(counter >> (8 * i));
    }
    nonce[11] = last ? 1 : 0;
    return nonce;
}

std::size_t chunk_count(std::size_t plaintext_size) {
    return std::max<std::size_t>(1, (plaintext_size + chunk_size - 1) / chunk_size);
}

IoError stream_error(std::string message) {
    return IoError{std::move(message)};
}

}  // namespace

SecretBytes payload_key(const SecretBytes& file_key, std::span<const std::uint8_t> nonce) {
    return hkdf_sha256(file_key.span(), nonce, "payload", payload_key_size);
}

std::size_t sealed_payload_size(std::size_t plaintext_size) {
    return payload_nonce_size + plaintext_size + chunk_count(plaintext_size) * chunk_tag_size;
}

void seal_chunk(const SecretBytes& key, std::uint64_t counter, bool last,
                std::span<const std::uint8_t> plaintext, std::uint8_t* out) {
    const ChunkNonce nonce = chunk_nonce(counter, last);
    crypto_aead_chacha20poly1305_ietf_encrypt(out, nullptr, plaintext.data(), plaintext.size(),
                                              nullptr, 0, nullptr, nonce.data(), key.data());
}

void seal_payload(const SecretBytes& file_key, std::span<const std::uint8_t> plaintext,
                  std::span<std::uint8_t> out) {
    const SecretBytes nonce = SecretBytes::random(payload_nonce_size);
    std::copy(nonce.data(), nonce.data() + nonce.size(), out.data());
    const SecretBytes key = payload_key(file_key, nonce.span());
    const std::size_t count = chunk_count(plaintext.size());
    std::uint8_t* chunks = out.data() + payload_nonce_size;
    parallel::for_each_slice(
        count, chunks_per_thread, most_threads, [&](std::size_t first, std::size_t end) {
            for (std::size_t index = first; index < end; ++index) {
                const auto chunk =
                    plaintext.subspan(index * chunk_size,
                                      std::min(chunk_size, plaintext.size() - index * chunk_size));
                seal_chunk(key, index, index + 1 == count, chunk,
                           chunks + index * sealed_chunk_size);
            }
        });
}

Result<std::vector<std::uint8_t>, IoError> open_payload(const SecretBytes& file_key,
                                                        std::span<const std::uint8_t> payload) {
    if (payload.size() < payload_nonce_size) {
        return Unexpected{stream_error("payload nonce is truncated")};
    }
    const auto chunks = payload.subspan(payload_nonce_size);
    if (chunks.empty()) {
        return Unexpected{stream_error("payload has no final chunk")};
    }
    const std::size_t count = (chunks.size() + sealed_chunk_size - 1) / sealed_chunk_size;
    const std::size_t last_size = chunks.size() - (count - 1) * sealed_chunk_size;
    if (last_size < chunk_tag_size) {
        return Unexpected{stream_error("payload chunk is truncated")};
    }
    if (last_size == chunk_tag_size && count > 1) {
        return Unexpected{stream_error("payload ends with an empty chunk after data")};
    }

    const SecretBytes key = payload_key(file_key, payload.first(payload_nonce_size));
    std::vector<std::uint8_t> plaintext = allocate_output(chunks.size() - count * chunk_tag_size);
    // Each slice stops at its first chunk that fails; the lowest of their failures is the
    // payload's first.
    std::atomic<std::size_t> first_failure = count;
    parallel::for_each_slice(
        count, chunks_per_thread, most_threads, [&](std::size_t first, std::size_t end) {
            for (std::size_t index = first; index < end; ++index) {
                const bool last = index + 1 == count;
                const auto sealed =
                    chunks.subspan(index * sealed_chunk_size, last ? last_size : sealed_chunk_size);
                const ChunkNonce nonce = chunk_nonce(index, last);
                if (crypto_aead_chacha20poly1305_ietf_decrypt(
                        plaintext.data() + index * chunk_size, nullptr, nullptr, sealed.data(),
                        sealed.size(), nullptr, 0, nonce.data(), key.data()) != 0) {
                    std::size_t known = first_failure.load();
                    while (index < known && !first_failure.compare_exchange_weak(known, index)) {
                    }
                    return;
                }
            }
        });
    const std::size_t failure = first_failure.load();
    if (failure < count) {
        // Whatever opened is not handed out, nor left in freed memory.
        wipe(plaintext);
        return Unexpected{
            stream_error("payload chunk " + std::to_string(failure) + " failed to authenticate")};
    }
    return plaintext;
}

}  // namespace orvella::encryption::age
