/*
 * Checks how accepted workspaces and accepted assets are stored, by writing records with
 * to_payload, reading them back and comparing the bytes with bodies encoded directly. Damaged
 * input is made one layer lower, from a V1 body with a wrong field or from CBOR put together by
 * hand, and then wrapped by record::encode or record::seal. The envelope around a damaged body is
 * therefore valid, and the expected text shows which later check refused it. The last test fixes
 * the byte layout of a single asset binding.
 */
#include "app/core/effects/storage/files/accepted.hpp"

#include <gtest/gtest.h>

#include <string>

#include "app/core/effects/storage/files/testing/samples.hpp"

namespace orvella::effects::storage::files {
namespace {

using accepted::AcceptedWorkspaceRecord;
using accepted::AcceptedWorkspaceV1;
using asset_binding::AcceptedWorkspaceAssetRecord;
using asset_binding::AcceptedWorkspaceAssetV1;
using testing::encrypted;

// The manifest's generation is 3 and the record's own is 2, so a codec that mixed up the two would
// not read back equal.
AcceptedWorkspaceRecord workspace(
    std::vector<api::workspace::asset::WorkspaceAssetBinding> bindings,
    std::vector<std::string> heads) {
    return {
        document::DocumentHeads{std::move(heads)}, encrypted(3),
        manifest::AcceptedWorkspaceVersion{
            api::ring::RingGeneration(3), api::workspace::versions::WorkspaceVersionKind::Change,
            api::workspace::versions::Cursor(9), std::move(bindings)},
        api::ring::RingGeneration(2)};
}

template <class R>
std::string failure(std::vector<std::uint8_t> bytes) {
    // An empty string means the payload was accepted, which then fails the comparison with the
    // expected text.
    const auto read = R::from_payload(StoragePayload{std::move(bytes)});
    return read ? "" : stored::to_string(read.error());
}

// A body without the key `omitted`, keys 0 to 6 otherwise as written.
std::vector<std::uint8_t> body_without(const AcceptedWorkspaceV1& body, std::uint64_t omitted) {
    // Copies the encoded body entry by entry and leaves one out. The values are taken over as raw
    // bytes, so they stay exactly as the real encoder wrote them.
    const auto full = record::encode_item(body);
    cbor::Reader reader(full);
    cbor::Writer writer;
    // The head must announce one entry fewer than the seven of the full body, or the result would
    // be malformed rather than short of a key. This holds only if `omitted` is one of the keys
    // present.
    writer.map(6);
    std::vector<std::uint8_t> out = std::move(writer).output();
    reader.map([&](std::int64_t key) {
        // The key has already been consumed here, so the bytes from this offset to the one after
        // skip() are exactly the value.
        const auto start = reader.offset();
        reader.skip();
        if (static_cast<std::uint64_t>(key) != omitted) {
            // CBOR writes an unsigned integer below 24 as the single byte of that value, so keys 0
            // to 6 can be pushed directly.
            out.push_back(static_cast<std::uint8_t>(key));
            out.insert(out.end(), full.begin() + static_cast<std::ptrdiff_t>(start),
                       full.begin() + static_cast<std::ptrdiff_t>(reader.offset()));
        }
    });
    return out;
}

TEST(AcceptedWorkspaceRecord, ReadsBackEqualWithOrWithoutBindingsAndHeads) {
    const api::workspace::asset::WorkspaceAssetBinding binding{
        api::id::WorkspaceAssetPublicId::generate(), api::id::WorkspaceAssetDocumentId::generate()};
    // The same binding twice checks that duplicates are kept, not merged.
    for (const auto& record : {workspace({}, {}), workspace({binding, binding}, {"a1", "b2"})}) {
        const auto stored = record.to_payload().value();
        // 0xA7 is the CBOR head of a map with seven entries (0xA0 + 7).
        EXPECT_EQ(record::open(1, stored.bytes).value().front(), 0xA7);
        EXPECT_EQ(AcceptedWorkspaceRecord::from_payload(stored), record);
        // Byte for byte the stored body of version 1, however the record writes it.
        const AcceptedWorkspaceV1 body{2,
                                       1,
                                       9,
                                       record.manifest.asset_bindings,
                                       record.heads.texts,
                                       record.encrypted_snapshot.bytes(),
                                       3};
        // In the body, 2 is the record's own ring generation, 1 stands for Change, 9 is the cursor
        // and the closing 3 is the manifest's generation.
        EXPECT_EQ(stored.bytes, record::encode(1, body).value());
    }
}

TEST(AcceptedWorkspaceRecord, RefusesEachDamageWithItsText) {
    const auto record = workspace({}, {"h"});
    AcceptedWorkspaceV1 body{2, 2, 9, {}, {"h"}, record.encrypted_snapshot.bytes(), 3};
    EXPECT_EQ(failure<AcceptedWorkspaceRecord>(record::encode(1, body).value()),
              "decode: accepted workspace record has an invalid version type");
    // Mended before the next case, so that the missing key 6 is the one fault left.
    body.version_type = 1;
    EXPECT_EQ(failure<AcceptedWorkspaceRecord>(record::seal(1, body_without(body, 6)).value()),
              "decode: invalid durable record body: missing value: "
              "AcceptedWorkspaceV1::manifest_ring_generation");
    body.encrypted_snapshot.assign(250, 0);
    EXPECT_EQ(failure<AcceptedWorkspaceRecord>(record::encode(1, body).value()),
              "decode: accepted workspace record has invalid encrypted snapshot bytes");
    // The snapshot is still the invalid one from the case before, yet the version is what gets
    // reported: it is checked before the body's fields.
    EXPECT_EQ(failure<AcceptedWorkspaceRecord>(record::encode(2, body).value()),
              "decode: unsupported durable record format version 2");
}

TEST(AcceptedWorkspaceAssetRecord, ReadsBackAndRefusesBadIdentifiersAndBytes) {
    const AcceptedWorkspaceAssetRecord record{
        api::ring::RingGeneration(1), api::id::WorkspaceAssetDocumentId::generate(),
        api::id::WorkspaceAssetPublicId::generate(), encrypted(3)};
    const auto stored = record.to_payload().value();
    EXPECT_EQ(record::open(1, stored.bytes).value().front(), 0xA4);
    EXPECT_EQ(AcceptedWorkspaceAssetRecord::from_payload(stored), record);

    // A hand-written body whose key 1 holds 17 bytes where a 16-byte id belongs; the other entries
    // have valid sizes.
    cbor::Writer writer;
    writer.map(4);
    writer.unsigned_integer(0);
    writer.unsigned_integer(1);
    writer.unsigned_integer(1);
    writer.bytes(std::vector<std::uint8_t>(17, 0));
    writer.unsigned_integer(2);
    writer.bytes(std::vector<std::uint8_t>(16, 0));
    writer.unsigned_integer(3);
    writer.bytes(record.encrypted_bytes.bytes());
    // Only the start is compared, since the reader's message goes on to name an offset.
    EXPECT_TRUE(
        failure<AcceptedWorkspaceAssetRecord>(record::seal(1, std::move(writer).output()).value())
            .starts_with("decode: invalid durable record body: byte slice length"));
    EXPECT_EQ(failure<AcceptedWorkspaceAssetRecord>(
                  record::encode(1, AcceptedWorkspaceAssetV1{1, record.document_id, record.asset_id,
                                                             std::vector<std::uint8_t>(210, 1)})
                      .value()),
              "decode: accepted workspace asset record has invalid encrypted bytes");
}

TEST(StoredWorkspaceAssetBinding, HasItsGoldenLayout) {
    const api::workspace::asset::WorkspaceAssetBinding binding{
        api::id::WorkspaceAssetPublicId::generate(), api::id::WorkspaceAssetDocumentId::generate()};
    const auto bytes = record::encode_item(binding);
    // One map head, then twice a key, a string head and 16 id bytes: 1 + 18 + 18 = 37. The
    // assertion stops the test before the indexing below could run past the end.
    ASSERT_EQ(bytes.size(), 37U);
    EXPECT_EQ(bytes[0], 0xA2);
    EXPECT_EQ(bytes[1], 0x00);
    // 0x50 is the head of a byte string of 16 bytes (0x40 + 16), so the asset id fills bytes 3 to
    // 18 and the document id bytes 21 to 36.
    EXPECT_EQ(bytes[2], 0x50);
    EXPECT_EQ(bytes[19], 0x01);
    EXPECT_EQ(bytes[20], 0x50);
    EXPECT_TRUE(
        std::equal(bytes.begin() + 3, bytes.begin() + 19, binding.asset_id.uuid().bytes().begin()));
    EXPECT_EQ(record::decode_exact<api::workspace::asset::WorkspaceAssetBinding>(bytes, "binding"),
              binding);
}

}  // namespace
}  // namespace orvella::effects::storage::files
