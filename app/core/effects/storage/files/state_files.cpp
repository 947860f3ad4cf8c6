#include "app/core/effects/storage/files/state_files.hpp"

#include <array>

#include "app/core/api/json/document.hpp"
#include "app/core/api/json/foundation_codecs.hpp"
#include "app/core/api/json/leaf_codecs.hpp"
#include "app/core/effects/storage/files/toml_document.hpp"

namespace orvella::effects::storage::files {

namespace {

using api::json::ObjectReader;
using api::json::Value;
using api::json::Written;

Result<StoragePayload, FileError> to_toml(const Written& document) {
    auto text = toml_document::write(document);
    if (!text) {
        return Unexpected(FileError{FileError::Encode{std::move(text).error()}});
    }
    return StoragePayload{{text->begin(), text->end()}};
}

// Parses the payload and reads its top-level table with `read`; unknown keys stay unread.
template <class R, class Read>
Result<R, FileError> from_toml(const StoragePayload& payload, Read read) {
    auto document = toml_document::parse(payload.bytes);
    if (!document) {
        return Unexpected(FileError{FileError::Decode{std::move(document).error()}});
    }
    try {
        ObjectReader object(*document, "a table");
        return read(object);
    } catch (const api::json::DecodeFailure& failure) {
        return Unexpected(FileError{FileError::Decode{failure.what()}});
    }
}

// A required value that may also stand under an older key.
template <class T>
T required_with_alias(ObjectReader& object, std::string_view key, std::string_view alias) {
    if (auto value = object.optional<T>(key)) {
        return std::move(*value);
    }
    if (auto value = object.optional<T>(alias)) {
        return std::move(*value);
    }
    api::json::fail("missing field `" + std::string(key) + "`");
}

constexpr std::array<std::string_view, 3> status_names = {"active", "loggedOut", "invalidated"};

// Exactly three fraction digits, truncated: the instant as the time effect reported it.
std::string received_at_text(const temporal::time::Instant& instant) {
    const std::string whole = temporal::time::Instant{instant.seconds, 0}.to_rfc3339();
    const std::uint32_t millis = std::min<std::uint32_t>(instant.nanos / 1'000'000, 999);
    std::string fraction = std::to_string(millis);
    fraction.insert(0, 3 - fraction.size(), '0');
    return whole.substr(0, whole.size() - 1) + "." + fraction + "Z";
}

}  // namespace

layout::DeviceMetadataFilePath DeviceFile::path(environment::RuntimeKind kind) {
    return layout::device_metadata_file(kind);
}

Result<StoragePayload, FileError> DeviceFile::to_payload() const {
    return to_toml({{"device_id", api::json::write(device_id)}});
}

Result<DeviceFile, FileError> DeviceFile::from_payload(StoragePayload payload) {
    return from_toml<DeviceFile>(payload, [](ObjectReader& object) {
        return DeviceFile{object.required<api::id::DevicePublicId>("device_id")};
    });
}

Result<StoragePayload, FileError> CurrentSessionFile::to_payload() const {
    return to_toml({{"userPublicId", api::json::write(user_public_id)},
                    {"clientPublicId", api::json::write(client_public_id)},
                    {"status", api::json::write_name(status, status_names)}});
}

Result<CurrentSessionFile, FileError> CurrentSessionFile::from_payload(StoragePayload payload) {
    return from_toml<CurrentSessionFile>(payload, [](ObjectReader& object) {
        CurrentSessionFile file{object.required<api::id::UserPublicId>("userPublicId"),
                                object.required<api::id::ClientPublicId>("clientPublicId")};
        const auto status = object.required<std::string>("status");
        // "deleting" is what older versions wrote for an invalidated client.
        file.status = status == "deleting"
                          ? CurrentSessionStatus::Invalidated
                          : api::json::read_name<CurrentSessionStatus>(Value(status), status_names,
                                                                       "enum CurrentSessionStatus");
        return file;
    });
}

Result<StoragePayload, FileError> CloudFile::to_payload() const {
    return to_toml(
        {{"receivedAt", received_at_text(received_at)}, {"snapshot", api::json::write(snapshot)}});
}

Result<CloudFile, FileError> CloudFile::from_payload(StoragePayload payload) {
    return from_toml<CloudFile>(payload, [](ObjectReader& object) {
        return CloudFile{object.required<temporal::time::Instant>("receivedAt"),
                         object.required<api::client::ClientSnapshot>("snapshot")};
    });
}

Result<StoragePayload, FileError> RingFile::to_payload() const {
    return to_toml({{"generation", api::json::write(generation)},
                    {"recipients", api::json::write(recipients)}});
}

Result<RingFile, FileError> RingFile::from_payload(StoragePayload payload) {
    return from_toml<RingFile>(payload, [](ObjectReader& object) {
        auto generation =
            required_with_alias<api::ring::RingGeneration>(object, "generation", "version");
        return RingFile{generation, object.required<std::vector<encryption::recipient::Recipient>>(
                                        "recipients")};
    });
}

Result<StoragePayload, FileError> WorkspaceAssetReferenceFile::to_payload() const {
    Written document = {{"ring_generation", api::json::write(ring_generation)},
                        {"document_id", api::json::write(document_id)},
                        {"content_hash", api::json::write(content_hash.digest())}};
    if (content_extension) {
        document["content_extension"] = content_extension->text();
    }
    return to_toml(document);
}

Result<WorkspaceAssetReferenceFile, FileError> WorkspaceAssetReferenceFile::from_payload(
    StoragePayload payload) {
    return from_toml<WorkspaceAssetReferenceFile>(payload, [](ObjectReader& object) {
        WorkspaceAssetReferenceFile file{
            required_with_alias<api::ring::RingGeneration>(object, "ring_generation",
                                                           "ring_version"),
            object.required<api::id::WorkspaceAssetDocumentId>("document_id"),
            documents::assets::AssetContentHash(
                object.required<encryption::hash::HashValue>("content_hash")),
            std::nullopt};
        if (auto extension = object.optional<std::string>("content_extension")) {
            // The extension becomes part of a file name: only the allow-list's texts pass.
            auto checked = documents::assets::AssetContentExtension::from(std::move(*extension));
            if (!checked) {
                api::json::fail(std::string(documents::assets::to_string(checked.error())));
            }
            file.content_extension = std::move(checked).value();
        }
        return file;
    });
}

}  // namespace orvella::effects::storage::files
