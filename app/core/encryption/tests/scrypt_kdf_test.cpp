/*
 * Checks the scrypt derivation against published vectors on each supported kernel, against
 * libsodium over varied costs and lengths, and against a stored age file that has to stay
 * readable. scrypt_with names its kernel, while the other tests go through scrypt or
 * unwrap_scrypt, which take none. The last test covers costs that must come back as errors. A
 * derivation that gave other bytes would leave identities already on disk unreadable, so the
 * expected values here are fixed points.
 */
#include "app/core/encryption/age/scrypt_kdf.hpp"

#include <gtest/gtest.h>
#include <sodium.h>

#include <string>
#include <vector>

#include "app/core/encryption/age/file.hpp"
#include "app/core/encryption/age/hkdf.hpp"
#include "app/core/encryption/age/scrypt.hpp"
#include "app/core/encryption/codec/hex.hpp"

namespace orvella::encryption::age {
namespace {

// Asks for support first, because running AVX2 code on a processor without it would kill the
// process. On such a machine the vector test covers SSE2 alone.
std::vector<RomixKernel> supported_kernels() {
    std::vector<RomixKernel> kernels;
    for (const RomixKernel kernel : {RomixKernel::Sse2, RomixKernel::Avx2}) {
        if (romix_kernel_supported(kernel)) {
            kernels.push_back(kernel);
        }
    }
    return kernels;
}

// Whatever is not Avx2 is named sse2, so a further kernel needs a change here and in the list
// above.
std::string kernel_name(RomixKernel kernel) {
    return kernel == RomixKernel::Avx2 ? "avx2" : "sse2";
}

// The cost holds log2 of N, then r, then p: {10, 8, 16} is N = 1024, r = 8, p = 16. The expected
// value is 64 bytes written as 128 hex digits, the length the test asks for.
struct Vector {
    std::string passphrase;
    std::string salt;
    ScryptCost cost;
    std::string expected;
};

// RFC 7914, section 12; the fourth vector (N = 2^20, 1 GiB) is left out for its memory.
TEST(Scrypt, MatchesTheRfc7914VectorsOnEveryKernel) {
    const std::vector<Vector> vectors = {
        {"",
         "",
         {4, 1, 1},
         "77d6576238657b203b19ca42c18a0497f16b4844e3074ae8dfdffa3fede21442fcd0069ded0948f8326a753a"
         "0fc81f17e8d3e0fb2e0d3628cf35e20c38d18906"},
        {"password",
         "NaCl",
         {10, 8, 16},
         "fdbabe1c9d3472007856e7190d01e9fe7c6ad7cbc8237830e77376634b3731622eaf30d92e22a3886ff10927"
         "9d9830dac727afb94a83ee6d8360cbdfa2cc0640"},
        {"pleaseletmein",
         "SodiumChloride",
         {14, 8, 1},
         "7023bdcb3afd7348461c06cd81fd38ebfda8fbba904f8e3ea9b543f6545da1f2d5432955613f0fcf62d49705"
         "242a9af9e61e85dc0d651e40dfcf017b45575887"},
    };
    for (const RomixKernel kernel : supported_kernels()) {
        for (const auto& vector : vectors) {
            const auto derived = scrypt_with(kernel, text_bytes(vector.passphrase),
                                             text_bytes(vector.salt), vector.cost, 64);
            ASSERT_TRUE(derived) << derived.error();
            EXPECT_EQ(codec::encode_hex(derived->span()), vector.expected)
                << kernel_name(kernel) << " " << vector.passphrase;
        }
    }
}

// The keys of every identity written so far came from libsodium's scrypt; they must not change.
TEST(Scrypt, DerivesTheBytesLibsodiumDerived) {
    // age puts this label in front of the 16 salt bytes of a stanza; the last 16 characters take
    // the place of those bytes.
    const std::string salt = "age-encryption.org/v1/scrypt0123456789abcdef";
    const std::vector<std::pair<std::string, ScryptCost>> cases = {
        {"correct horse battery staple", {18, 8, 1}},  // the identity's own cost
        {"", {2, 8, 1}},
        {std::string(200, 'p'), {5, 3, 2}},  // a passphrase longer than an HMAC block
        {"\xff\x00\x01 bytes", {1, 1, 3}},
    };
    for (const auto& [passphrase, cost] : cases) {
        // The output comes from PBKDF2 in 32-byte blocks: 1 byte cuts the first block short, 32
        // fill it, and 77 need a third block of which 13 bytes are used.
        for (const std::size_t length : {std::size_t{1}, std::size_t{32}, std::size_t{77}}) {
            std::vector<std::uint8_t> expected(length);
            // An empty text may have a null data pointer, so libsodium gets the address of a real
            // byte together with length 0.
            static constexpr std::uint8_t nothing = 0;
            // libsodium takes N itself and not its logarithm, so log2_n becomes a 64-bit shift: 18
            // gives 262144.
            ASSERT_EQ(crypto_pwhash_scryptsalsa208sha256_ll(
                          passphrase.empty() ? &nothing : text_bytes(passphrase).data(),
                          passphrase.size(), text_bytes(salt).data(), salt.size(),
                          std::uint64_t{1} << cost.log2_n, cost.block_size, cost.parallelism,
                          expected.data(), expected.size()),
                      0);
            const auto derived = scrypt(text_bytes(passphrase), text_bytes(salt), cost, length);
            ASSERT_TRUE(derived) << derived.error();
            EXPECT_EQ(codec::encode_hex(derived->span()), codec::encode_hex(expected))
                << "2^" << cost.log2_n << " r=" << cost.block_size << " p=" << cost.parallelism
                << " length " << length;
            if (cost.log2_n == 18) {
                break;  // one length is enough for the slow case
            }
        }
    }
}

// An age file the fuzz corpus holds, written before the derivation was ours: "hello" to the
// passphrase "fuzz" at work factor 2.
TEST(Scrypt, OpensAnAgeFileWrittenBeforeWithItsPassphraseOnly) {
    const std::string header =
        "age-encryption.org/v1\n-> scrypt xN3aRnYLa2zFcwtpfKmU5g 2\n"
        "n4ChtScmXCLzKdVFU21LTF28E2Nw4yZNCraU+qZR43Q\n"
        "--- Z4rK251UIMIHrWGTA4a/TZo0XPkYfR72WowCgECp9e4\n";
    std::vector<std::uint8_t> file(header.begin(), header.end());
    const auto payload = *codec::decode_hex(
        "05f88335934b0c8fb0493c0f0ae3fbe20cbdf51b769dc28d23cc1b072af8b51380f099faa7");
    // The payload follows the header's last line feed directly. It has 37 bytes: 16 of nonce, 5 of
    // text and 16 of tag.
    file.insert(file.end(), payload.begin(), payload.end());
    const auto open_with = [&](std::string_view passphrase) {
        // decrypt_file hands the stanza to the callback, which turns it into the file key. The 2
        // matches the work factor written in the stanza.
        return decrypt_file(file, [passphrase](const Stanza& stanza) {
            return unwrap_scrypt(stanza, passphrase, 2);
        });
    };
    const auto opened = open_with("fuzz");
    ASSERT_TRUE(opened);
    EXPECT_EQ(std::string(opened->begin(), opened->end()), "hello");
    EXPECT_FALSE(open_with("fuzzy"));
}

TEST(Scrypt, RefusesCostsItCannotRun) {
    // log2_n = 0 would mean N = 1, and scrypt needs more than 1. 2^15 times 2^15 makes r * p =
    // 2^30, just over what RFC 7914 allows, while 2^29 stays under it and is caught by its size.
    // Scratch memory is 128 * r * N, so the last case comes to 2^7 * 2^20 * 2^22 = 2^49 bytes.
    const std::vector<std::pair<ScryptCost, std::string_view>> cases = {
        {{0, 8, 1}, "scrypt cost out of range"},
        {{32, 8, 1}, "scrypt cost out of range"},
        {{10, 0, 1}, "scrypt cost out of range"},
        {{10, 8, 0}, "scrypt cost out of range"},
        {{10, 1 << 15, 1 << 15}, "scrypt cost out of range"},
        // 2^67 bytes of scratch: more than a size can say.
        {{31, 1 << 29, 1}, "scrypt cost out of range"},
        // 2^49 bytes: more than the address space holds, so the mapping fails.
        {{22, 1 << 20, 1}, "scrypt could not map its scratch memory"},
    };
    for (const auto& [cost, message] : cases) {
        const auto derived = scrypt(text_bytes("pw"), text_bytes("salt"), cost, 32);
        ASSERT_FALSE(derived) << cost.log2_n << " " << cost.block_size;
        // The text tells a cost refused by the range checks from one that passed them and failed
        // when the memory was requested.
        EXPECT_EQ(derived.error(), message);
    }
}

}  // namespace
}  // namespace orvella::encryption::age
