/*
 * Turns the state structs into storage payloads and back through toml_record. On the way out,
 * to_payload pairs stored key names with values made by the JSON codecs; on the way in,
 * from_payload passes toml_record a lambda that pulls the same keys from an ObjectReader and
 * builds the struct. Values that need more than a codec, such as the receipt time, the session
 * status and the asset extension, are converted or checked inside that lambda, where
 * api::json::fail reports a bad one. The key strings are the stored format, so a key changed on
 * one side has to change on the other and stay readable under its old name.
 */
#include "app/core/effects/storage/files/state_files.hpp"

#include <array>

#include "app/core/api/json/document.hpp"
#include "app/core/api/json/foundation_codecs.hpp"
#include "app/core/api/json/leaf_codecs.hpp"
#include "app/core/effects/storage/files/toml_record.hpp"

namespace orvella::effects::storage::files {

namespace {

using api::json::ObjectReader;
using api::json::Value;
using api::json::Written;

// Position is meaning here: the names stand in the order of the CurrentSessionStatus enumerators,
// so Active (0) pairs with "active" and Invalidated (2) with "invalidated". A new status needs its
// name at the same position and a larger array.
constexpr std::array<std::string_view, 3> status_names = {"active", "loggedOut", "invalidated"};

// Exactly three fraction digits, truncated: the instant as the time effect reported it.
std::string received_at_text(const temporal::time::Instant& instant) {
    // Zero nanoseconds give a text of whole seconds, whose last character, the "Z", is cut off
    // below to make room for the fraction.
    const std::string whole = temporal::time::Instant{instant.seconds, 0}.to_rfc3339();
    // The cap at 999 keeps the number to three digits. A fourth digit would make the unsigned 3 -
    // fraction.size() below wrap around to a huge padding count.
    const std::uint32_t millis = std::min<std::uint32_t>(instant.nanos / 1'000'000, 999);
    std::string fraction = std::to_string(millis);
    // For 7'900'000 nanoseconds the division gives 7, the padding makes it "007", and the text
    // ends in ".007Z".
    fraction.insert(0, 3 - fraction.size(), '0');
    return whole.substr(0, whole.size() - 1) + "." + fraction + "Z";
}

// Any offset, since the file may have been written by other means than received_at_text.
temporal::time::Instant read_received_at(const Value& value) {
    auto instant =
        temporal::time::Instant::from_rfc3339_at_any_offset(api::json::read_string(value));
    // The dereference below relies on fail not returning.
    if (!instant) {
        api::json::fail(temporal::error::to_string(instant.error()));
    }
    return *instant;
}

}  // namespace

layout::DeviceMetadataFilePath DeviceFile::path(environment::RuntimeKind kind) {
    return layout::device_metadata_file(kind);
}

Result<StoragePayload, FileError> DeviceFile::to_payload() const {
    return toml_record::to_payload({{"device_id", api::json::write(device_id)}});
}

Result<DeviceFile, FileError> DeviceFile::from_payload(StoragePayload payload) {
    return toml_record::from_payload<DeviceFile>(payload, [](ObjectReader& object) {
        return DeviceFile{object.required<api::id::DevicePublicId>("device_id")};
    });
}

Result<StoragePayload, FileError> CurrentSessionFile::to_payload() const {
    // These keys are camelCase while device.toml uses snake_case; both spellings are part of files
    // already stored.
    return toml_record::to_payload({{"userPublicId", api::json::write(user_public_id)},
                                    {"clientPublicId", api::json::write(client_public_id)},
                                    {"status", api::json::write_name(status, status_names)}});
}

Result<CurrentSessionFile, FileError> CurrentSessionFile::from_payload(StoragePayload payload) {
    return toml_record::from_payload<CurrentSessionFile>(payload, [](ObjectReader& object) {
        CurrentSessionFile file{object.required<api::id::UserPublicId>("userPublicId"),
                                object.required<api::id::ClientPublicId>("clientPublicId")};
        // Read as plain text first, so that the old name can be compared before the lookup in
        // status_names, which does not contain it. Since to_payload writes from status_names, such
        // a file turns to "invalidated" the next time its record is saved.
        const auto status_text = object.required<std::string>("status");
        // "deleting" is what older versions wrote for an invalidated client.
        file.status = status_text == "deleting"
                          ? CurrentSessionStatus::Invalidated
                          : api::json::read_name<CurrentSessionStatus>(
                                Value(status_text), status_names, "enum CurrentSessionStatus");
        return file;
    });
}

Result<StoragePayload, FileError> CloudFile::to_payload() const {
    // Precision below a millisecond is lost here: 123'456'789 nanoseconds come back as
    // 123'000'000, so a CloudFile with a finer received_at does not compare equal after a round
    // trip.
    return toml_record::to_payload(
        {{"receivedAt", received_at_text(received_at)}, {"snapshot", api::json::write(snapshot)}});
}

Result<CloudFile, FileError> CloudFile::from_payload(StoragePayload payload) {
    return toml_record::from_payload<CloudFile>(payload, [](ObjectReader& object) {
        return CloudFile{read_received_at(object.required_value("receivedAt")),
                         object.required<api::client::ClientSnapshot>("snapshot")};
    });
}

Result<StoragePayload, FileError> RingFile::to_payload() const {
    return toml_record::to_payload({{"generation", api::json::write(generation)},
                                    {"recipients", api::json::write(recipients)}});
}

Result<RingFile, FileError> RingFile::from_payload(StoragePayload payload) {
    return toml_record::from_payload<RingFile>(payload, [](ObjectReader& object) {
        // Older files call this key "version". Only the reader knows that name; to_payload writes
        // "generation".
        auto stored_generation = toml_record::required_with_alias<api::ring::RingGeneration>(
            object, "generation", "version");
        return RingFile{
            stored_generation,
            object.required<std::vector<encryption::recipient::Recipient>>("recipients")};
    });
}

Result<StoragePayload, FileError> WorkspaceAssetReferenceFile::to_payload() const {
    Written document = {{"ring_generation", api::json::write(ring_generation)},
                        {"document_id", api::json::write(document_id)},
                        {"content_hash", api::json::write(content_hash.digest())}};
    // Without an extension the key is left out altogether, as TOML has no null; the reader's
    // optional lookup then leaves the field empty.
    if (content_extension) {
        document["content_extension"] = content_extension->text();
    }
    return toml_record::to_payload(document);
}

Result<WorkspaceAssetReferenceFile, FileError> WorkspaceAssetReferenceFile::from_payload(
    StoragePayload payload) {
    return toml_record::from_payload<WorkspaceAssetReferenceFile>(
        payload, [](ObjectReader& object) {
            // The extension starts empty and is filled in below once its text has been checked.
            WorkspaceAssetReferenceFile file{
                toml_record::required_with_alias<api::ring::RingGeneration>(
                    object, "ring_generation", "ring_version"),
                object.required<api::id::WorkspaceAssetDocumentId>("document_id"),
                documents::assets::AssetContentHash(
                    object.required<encryption::hash::HashValue>("content_hash")),
                std::nullopt};
            if (auto extension = object.optional<std::string>("content_extension")) {
                // The extension becomes part of a file name: only the allow-list's texts pass.
                auto checked =
                    documents::assets::AssetContentExtension::from(std::move(*extension));
                if (!checked) {
                    api::json::fail(std::string(documents::assets::to_string(checked.error())));
                }
                file.content_extension = std::move(checked).value();
            }
            return file;
        });
}

}  // namespace orvella::effects::storage::files
