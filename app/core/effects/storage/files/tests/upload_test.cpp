/*
 * Tests the stored form of a workspace upload, once as a CBOR record with the encrypted payload
 * and once as a TOML file with the metadata alone. For the record, a sound upload is broken down
 * into map entries by `entries_of`, one entry is changed, and `map_of` encodes the result, so each
 * failure has a single cause. For the metadata, `MetadataText` does the same with pieces of text.
 * Other tests fix the size limit, the request built from an upload and its debug output.
 */
#include "app/core/effects/storage/files/upload.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/core/effects/storage/files/accepted.hpp"
#include "app/core/effects/storage/files/cbor_fields.hpp"
#include "app/core/effects/storage/files/testing/samples.hpp"

namespace orvella::effects::storage::files::upload {
namespace {

using namespace testing;
using api::ring::RingGeneration;
using api::workspace::versions::Cursor;
using api::workspace::versions::WorkspaceVersionKind;

// Success gives the word `read`, which no expected error text equals, so a record accepted by
// mistake fails its test.
std::string failure(std::vector<std::uint8_t> bytes) {
    const auto read = WorkspaceUploadRecord::from_payload(StoragePayload{std::move(bytes)});
    return read ? "read" : storage::stored::to_string(read.error());
}

// One map entry written by hand: its key and how its value is written.
struct Entry {
    std::uint64_t key;
    // The value is a function and not a number, so that a test can put a value of another type or
    // size under the key.
    std::function<void(cbor::Writer&)> value;
};

// The eight entries of a sound upload, in key order, for a test to change one.
std::vector<Entry> entries_of(const WorkspaceUpload& upload) {
    const auto& metadata = upload.metadata;
    const auto number = [](std::uint64_t n) {
        return [n](cbor::Writer& w) { w.unsigned_integer(n); };
    };
    // The phase is fixed to 0, which is `Pending`, and both lists are fixed to empty, whatever the
    // given upload holds. The bytes therefore match `to_payload` only for a pending upload without
    // heads and bindings. Keys 2 and 7 are both ring generations: the first belongs to the basis,
    // the second to the upload itself.
    return {{0, number(0)},
            {1, [id = metadata.operation_id](cbor::Writer& w) { cbor::write_id(w, id); }},
            {2, number(metadata.basis.ring_generation.value())},
            {3, [](cbor::Writer& w) { w.array(0); }},
            {4, [](cbor::Writer& w) { w.array(0); }},
            {5, [bytes = upload.encrypted_payload.bytes()](cbor::Writer& w) { w.bytes(bytes); }},
            {6, number(metadata.basis.cursor.value())},
            {7, number(metadata.ring_generation.value())}};
}

std::vector<std::uint8_t> map_of(const std::vector<Entry>& entries) {
    cbor::Writer writer;
    // The map head takes its count from the list, so after an entry is removed the CBOR is still
    // well formed and just lacks a key.
    writer.map(entries.size());
    for (const auto& entry : entries) {
        writer.unsigned_integer(entry.key);
        entry.value(writer);
    }
    return std::move(writer).output();
}

TEST(WorkspaceUploadRecord, ReadsBackEqualInBothPhasesWithEmptyAndFilledLists) {
    for (const auto phase : {WorkspaceUploadPhase::Pending, WorkspaceUploadPhase::Inflight}) {
        for (const auto& record : {WorkspaceUploadRecord{workspace_upload(phase, {}, {})},
                                   WorkspaceUploadRecord{workspace_upload(
                                       phase, {std::string(64, 'c'), std::string(64, 'd')},
                                       {binding('1'), binding('2')})}}) {
            const auto stored = record.to_payload().value();
            // 0xA8 is the CBOR head of a map with eight entries; the count stays the same when the
            // lists are empty.
            EXPECT_EQ(stored.bytes.front(), 0xA8);
            EXPECT_EQ(WorkspaceUploadRecord::from_payload(stored), record);
        }
    }
    // Empty lists are written as empty arrays.
    const auto empty =
        WorkspaceUploadRecord{workspace_upload(WorkspaceUploadPhase::Pending, {}, {})};
    const auto bytes = empty.to_payload().value().bytes;
    // Equality with the hand-written map ties the helper to the real writer. Without it the damage
    // tests below could fail for a reason other than the one they intend.
    EXPECT_EQ(bytes, map_of(entries_of(empty.upload)));
}

TEST(WorkspaceUploadRecord, RefusesEachDamageWithItsText) {
    const auto sound = workspace_upload(WorkspaceUploadPhase::Pending, {}, {});
    const auto with = [&](std::uint64_t key, std::function<void(cbor::Writer&)> value) {
        auto entries = entries_of(sound);
        // The key serves as an index here, which works because the entries are stored in key order
        // without a gap, starting at 0.
        entries[key].value = std::move(value);
        return map_of(entries);
    };
    auto without_ring = entries_of(sound);
    // Drops the last entry, key 7, which is the upload's own ring generation.
    without_ring.pop_back();
    auto trailing = map_of(entries_of(sound));
    trailing.push_back(0);

    // Each case differs from a sound record in one place. Phase 2 fits its field but names no
    // phase, and three bytes are a valid byte string but no encrypted payload, so these two get
    // messages of their own.
    const struct {
        const char* name;
        std::vector<std::uint8_t> bytes;
        std::string text;
    } cases[] = {
        {"phase_2", with(0, [](cbor::Writer& w) { w.unsigned_integer(2); }),
         "decode: workspace upload record has an invalid phase"},
        {"missing_ring_generation", map_of(without_ring),
         "decode: missing value: StoredWorkspaceUpload::ring_generation"},
        {"trailing_byte", trailing, "decode: workspace upload contains trailing data"},
        {"few_payload_bytes",
         with(5,
              [](cbor::Writer& w) {
                  w.bytes(std::vector<std::uint8_t>{1, 2, 3});
              }),
         "decode: workspace upload record has invalid encrypted bytes"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(failure(c.bytes), c.text) << c.name;
    }

    // Values too large for their fields fail in the decoder itself, with its own description.
    for (const auto& [key, value] : {std::pair<std::uint64_t, std::uint64_t>{0, 256},
                                     {2, 4'294'967'296},
                                     {6, 4'294'967'296},
                                     {7, 4'294'967'296}}) {
        // 256 is one more than a byte holds and 4294967296 one more than 32 bits hold. The phase
        // 256 is thus refused earlier than the phase 2 above, and its message has none of the
        // record's own wording.
        const auto text =
            failure(with(key, [value](cbor::Writer& w) { w.unsigned_integer(value); }));
        EXPECT_TRUE(text.starts_with("decode: ")) << key;
        EXPECT_EQ(text.find("workspace upload"), std::string::npos) << key << ": " << text;
    }
}

TEST(WorkspaceUploadRecord, LimitsTheFileToExactly5242880Bytes) {
    auto record = WorkspaceUploadRecord{workspace_upload(WorkspaceUploadPhase::Pending, {}, {})};
    // A head text long enough to bring the encoding to the limit (its length takes 5 bytes).
    const auto base = record.to_payload().value().bytes.size();
    // Going from an empty list to a list of one keeps the array head at one byte, so only the text
    // and its five-byte head are added: `base` + 5 + (`maximum_upload_size` - `base` - 5) is
    // exactly the limit.
    record.upload.metadata.heads.texts = {std::string(maximum_upload_size - base - 5, 'h')};
    const auto at_limit = record.to_payload();
    ASSERT_TRUE(at_limit.has_value());
    ASSERT_EQ(at_limit->bytes.size(), maximum_upload_size);
    EXPECT_EQ(WorkspaceUploadRecord::from_payload(*at_limit), record);

    // One more character pushes the encoding one byte over, and it is the writer that refuses it.
    record.upload.metadata.heads.texts[0].push_back('h');
    EXPECT_EQ(storage::stored::to_string(record.to_payload().error()),
              "encode: workspace upload exceeds the storage limit");
    // One byte over is refused before anything is parsed.
    EXPECT_EQ(failure(std::vector<std::uint8_t>(maximum_upload_size + 1, 0xFF)),
              "decode: workspace upload exceeds the storage limit");
    // With exactly the permitted size the same bytes pass the size check and fail for another
    // reason, which shows that the limit itself is still allowed.
    EXPECT_NE(failure(std::vector<std::uint8_t>(maximum_upload_size, 0xFF)),
              "decode: workspace upload exceeds the storage limit");
}

TEST(WorkspaceUpload, PushesAChangeWithoutItsHeadsOrPhase) {
    const auto sent = workspace_upload(WorkspaceUploadPhase::Inflight, {std::string(64, 'e')},
                                       {binding('2'), binding('1')});
    const auto request = sent.request();
    EXPECT_EQ(request.operation_id, sent.metadata.operation_id);
    // The basis has generation 3 and the new version generation 4, so mixing up the two fields
    // would be noticed.
    EXPECT_EQ(request.basis.ring_generation, RingGeneration(3));
    EXPECT_EQ(request.basis.cursor, Cursor(41));
    EXPECT_EQ(request.version.kind, WorkspaceVersionKind::Change);
    EXPECT_EQ(request.version.payload.ring_generation, RingGeneration(4));
    EXPECT_EQ(request.version.payload.encrypted_payload, sent.encrypted_payload);
    // The bindings were given as 2, 1 and must arrive in that order, unsorted.
    EXPECT_EQ(request.version.asset_bindings, sent.metadata.asset_bindings);
}

TEST(WorkspaceUpload, PrintsItsPayloadOnlyAsALength) {
    const auto printed = debug_string(workspace_upload(WorkspaceUploadPhase::Pending, {"ab"}, {}));
    EXPECT_TRUE(printed.starts_with("WorkspaceUpload { encrypted_payload: "));
    EXPECT_NE(printed.find(" bytes, metadata: WorkspaceUploadMetadata { phase: Pending, "),
              std::string::npos)
        << printed;
    // The byte count of the payload is not compared, but everything printed after the phase and
    // operation id is fixed word for word.
    EXPECT_NE(printed.find("basis: WorkspaceUploadBasis { ring_generation: RingGeneration(3), "
                           "cursor: Cursor(41) }, ring_generation: RingGeneration(4), heads: "
                           "DocumentHeads([\"ab\"]), asset_bindings: [] } }"),
              std::string::npos)
        << printed;
}

const std::string sound_phase = "phase = \"inflight\"\n";
const std::string sound_ring = "ring_generation = 4\n";
// The unknown key `note` sits inside the table on purpose, so each test that reads this text also
// shows that extra keys in the basis are ignored.
const std::string sound_basis = "[basis]\nring_generation = 3\ncursor = 41\nnote = \"ignored\"\n";

// A metadata file in four parts, which the tests replace one at a time.
struct MetadataText {
    std::string phase;
    std::string ring;
    std::string extra;
    std::string basis;

    // Joins the parts in a fixed order, with `basis` last, because keys after its table header
    // would belong to that table. Each part brings its own line end. The operation id and the
    // single head are the same in each document.
    Result<WorkspaceUploadMetadataFile, FileError> read() const {
        const std::string text =
            phase + "operation_id = \"00000000-0000-4000-8000-000000000001\"\n" + ring +
            "heads = [\"" + std::string(64, 'f') + "\"]\n" + extra + basis;
        return WorkspaceUploadMetadataFile::from_payload(
            StoragePayload{{text.begin(), text.end()}});
    }
};

// The inline table is left open: a test closes it with ` }` for a sound binding or first adds a
// third key.
const std::string a_binding = R"({ assetId = "00000000-0000-4000-8000-0000000000a1", )"
                              R"(documentId = "00000000-0000-4000-8000-0000000000d1")";

TEST(WorkspaceUploadMetadataFile, ReadsLenientlyAroundStrictBindings) {
    const auto read = MetadataText{sound_phase, sound_ring, "comment = 1\n", sound_basis}.read();
    ASSERT_TRUE(read.has_value()) << storage::stored::to_string(read.error());
    const auto& m = read->metadata;
    EXPECT_EQ(m.phase, WorkspaceUploadPhase::Inflight);
    EXPECT_EQ(api::id::to_string(m.operation_id), "00000000-0000-4000-8000-000000000001");
    EXPECT_EQ(m.basis, (WorkspaceUploadBasis{RingGeneration(3), Cursor(41)}));
    EXPECT_EQ(m.ring_generation, RingGeneration(4));
    EXPECT_EQ(m.heads.texts, std::vector{std::string(64, 'f')});
    // The document has no `asset_bindings` key, and an absent list is read as an empty one.
    EXPECT_TRUE(m.asset_bindings.empty());

    const auto with_binding = MetadataText{sound_phase, sound_ring,
                                           "asset_bindings = [" + a_binding + " }]\n", sound_basis}
                                  .read();
    ASSERT_TRUE(with_binding.has_value()) << storage::stored::to_string(with_binding.error());
    EXPECT_EQ(with_binding->metadata.asset_bindings.size(), 1U);
}

TEST(WorkspaceUploadMetadataFile, RefusesWhatItCannotRead) {
    // In `basis_not_a_table` the number goes into the extra part and the table is left out,
    // because TOML does not allow `basis` to be defined twice. `binding_with_third_key` is the
    // strict counterpart to the ignored top-level `comment` above: inside a binding an unknown key
    // is an error.
    const struct {
        const char* name;
        MetadataText text;
        std::string refusal;
    } cases[] = {
        {"binding_with_third_key",
         {sound_phase, sound_ring, "asset_bindings = [" + a_binding + ", x = 1 }]\n", sound_basis},
         "decode: unknown field `x`"},
        {"phase_unknown",
         {"phase = \"done\"\n", sound_ring, "", sound_basis},
         "decode: unknown variant `done`, expected one of `pending`, `inflight`"},
        {"basis_not_a_table",
         {sound_phase, sound_ring, "basis = 3\n", ""},
         "decode: invalid type: integer `3`, expected struct WorkspaceUploadBasis"},
        {"basis_without_cursor",
         {sound_phase, sound_ring, "", "[basis]\nring_generation = 3\n"},
         "decode: missing field `cursor`"},
        {"negative_ring",
         {sound_phase, "ring_generation = -1\n", "", sound_basis},
         "decode: invalid integer: -1 is not a valid ring generation"},
    };
    for (const auto& c : cases) {
        const auto read = c.text.read();
        // The error may be taken only from a failed read, so a document that is accepted ends the
        // test here.
        ASSERT_FALSE(read.has_value()) << c.name;
        // Only the start of the message is compared, so that further detail after it does not
        // matter.
        EXPECT_TRUE(storage::stored::to_string(read.error()).starts_with(c.refusal))
            << c.name << ": " << storage::stored::to_string(read.error());
    }
}

}  // namespace
}  // namespace orvella::effects::storage::files::upload
