/*
 * Turns the workspace version types into JSON and back, one Codec specialization for each type.
 * The codecs nest: a request or a listed version reads its members through the codecs of the
 * smaller types, down to the ring generation and the encrypted payload. A read takes its members
 * through an ObjectReader and calls finish before it returns the value; a write builds the object
 * under the same member names. The listing differs: a version whose only trouble is its payload
 * text is set aside with its raw text instead of failing the whole read, and is written back from
 * that text.
 */
#include "app/core/api/workspace/version.hpp"

#include <optional>
#include <string>
#include <utility>

#include "app/core/api/json/document.hpp"
#include "app/core/api/json/foundation_codecs.hpp"
#include "app/core/api/json/leaf_codecs.hpp"

namespace orvella::api::json {

using encryption::encrypted_payload::EncryptedPayload;
using ring::RingGeneration;
using workspace::RingEncryptedPayload;
using workspace::asset::WorkspaceAssetBinding;
using namespace workspace::versions;

RingEncryptedPayload Codec<RingEncryptedPayload>::read(const Value& value) {
    ObjectReader object(value, "struct RingEncryptedPayload");
    // Braced initialisation evaluates its items from left to right, so the ring generation is read
    // first and is the one reported when both members are wrong. The items fill the struct by
    // position and must follow the order of its fields.
    RingEncryptedPayload payload{object.required<RingGeneration>("ringGeneration"),
                                 object.required<EncryptedPayload>("encryptedPayload")};
    object.finish();
    return payload;
}

Written Codec<RingEncryptedPayload>::write(const RingEncryptedPayload& value) {
    return {{"ringGeneration", json::write(value.ring_generation)},
            {"encryptedPayload", json::write(value.encrypted_payload)}};
}

// Also used for each element of a version's "assetBindings", both in the ordinary read and when a
// version is set aside, so a malformed binding is refused on either path.
WorkspaceAssetBinding Codec<WorkspaceAssetBinding>::read(const Value& value) {
    ObjectReader object(value, "struct WorkspaceAssetBinding");
    WorkspaceAssetBinding binding{object.required<id::WorkspaceAssetPublicId>("assetId"),
                                  object.required<id::WorkspaceAssetDocumentId>("documentId")};
    object.finish();
    return binding;
}

Written Codec<WorkspaceAssetBinding>::write(const WorkspaceAssetBinding& value) {
    return {{"assetId", json::write(value.asset_id)},
            {"documentId", json::write(value.document_id)}};
}

WorkspaceVersionBasis Codec<WorkspaceVersionBasis>::read(const Value& value) {
    ObjectReader object(value, "struct WorkspaceVersionBasis");
    // The basis goes with a push only; a listed version has its own cursor beside the version
    // instead.
    WorkspaceVersionBasis basis{object.required<RingGeneration>("ringGeneration"),
                                object.required<Cursor>("cursor")};
    object.finish();
    return basis;
}

Written Codec<WorkspaceVersionBasis>::write(const WorkspaceVersionBasis& value) {
    return {{"ringGeneration", json::write(value.ring_generation)},
            {"cursor", json::write(value.cursor)}};
}

namespace {
// The names stand in the order of the enumerators, Snapshot being 0 and Change 1. Reading and
// writing share this table, so both directions change together, and a new enumerator needs its
// name at the matching place and a larger array size.
constexpr std::array<std::string_view, 2> kind_names = {"snapshot", "change"};
}

WorkspaceVersionKind Codec<WorkspaceVersionKind>::read(const Value& value) {
    return read_name<WorkspaceVersionKind>(value, kind_names, "enum WorkspaceVersionKind");
}

Written Codec<WorkspaceVersionKind>::write(const WorkspaceVersionKind& value) {
    return write_name(value, kind_names);
}

EncryptedWorkspaceVersion Codec<EncryptedWorkspaceVersion>::read(const Value& value) {
    ObjectReader object(value, "struct EncryptedWorkspaceVersion");
    // A payload that is no age file makes the second item throw, so the bindings after it are not
    // read here. That is why unparsable_version reads them itself.
    EncryptedWorkspaceVersion version{
        object.required<WorkspaceVersionKind>("kind"),
        object.required<RingEncryptedPayload>("payload"),
        object.required<std::vector<WorkspaceAssetBinding>>("assetBindings")};
    object.finish();
    return version;
}

Written Codec<EncryptedWorkspaceVersion>::write(const EncryptedWorkspaceVersion& value) {
    return {{"kind", json::write(value.kind)},
            {"payload", json::write(value.payload)},
            {"assetBindings", json::write(value.asset_bindings)}};
}

// The cursor sits outside the nested version object, so the pushed and the listed form share one
// codec for the version itself.
WorkspaceVersion Codec<WorkspaceVersion>::read(const Value& value) {
    ObjectReader object(value, "struct WorkspaceVersion");
    WorkspaceVersion version{object.required<Cursor>("cursor"),
                             object.required<EncryptedWorkspaceVersion>("version")};
    object.finish();
    return version;
}

Written Codec<WorkspaceVersion>::write(const WorkspaceVersion& value) {
    return {{"cursor", json::write(value.cursor)}, {"version", json::write(value.version)}};
}

PostWorkspaceVersionRequest Codec<PostWorkspaceVersionRequest>::read(const Value& value) {
    ObjectReader object(value, "struct PostWorkspaceVersionRequest");
    PostWorkspaceVersionRequest request{
        object.required<id::WorkspaceVersionOperationId>("operationId"),
        object.required<WorkspaceVersionBasis>("basis"),
        object.required<EncryptedWorkspaceVersion>("version")};
    object.finish();
    return request;
}

Written Codec<PostWorkspaceVersionRequest>::write(const PostWorkspaceVersionRequest& value) {
    return {{"operationId", json::write(value.operation_id)},
            {"basis", json::write(value.basis)},
            {"version", json::write(value.version)}};
}

PostWorkspaceVersionResponse Codec<PostWorkspaceVersionResponse>::read(const Value& value) {
    ObjectReader object(value, "struct PostWorkspaceVersionResponse");
    PostWorkspaceVersionResponse response{object.required<Cursor>("cursor")};
    object.finish();
    return response;
}

Written Codec<PostWorkspaceVersionResponse>::write(const PostWorkspaceVersionResponse& value) {
    return {{"cursor", json::write(value.cursor)}};
}

namespace {

// The listed version as an unparsable one when every member is of its shape but the payload's
// text is no age file; nothing when something else is wrong with it.
std::optional<UnparsableWorkspaceVersion> unparsable_version(const Value& value) {
    // Walks the same nesting as the ordinary read, but by hand, so that it can stop short of
    // parsing the payload. The three objects are opened from the outside in and finished from the
    // inside out.
    try {
        ObjectReader listed(value, "struct WorkspaceVersion");
        const auto cursor = listed.required<Cursor>("cursor");
        ObjectReader version(listed.required_value("version"), "struct EncryptedWorkspaceVersion");
        const auto kind = version.required<WorkspaceVersionKind>("kind");
        ObjectReader payload(version.required_value("payload"), "struct RingEncryptedPayload");
        const auto ring_generation = payload.required<RingGeneration>("ringGeneration");
        // Taken as a plain string, since reading it as an EncryptedPayload would fail again and
        // lose the text. A member that is missing or no string still throws, and the listing is
        // then refused.
        auto text = payload.required<std::string>("encryptedPayload");
        payload.finish();
        auto bindings = version.required<std::vector<WorkspaceAssetBinding>>("assetBindings");
        version.finish();
        listed.finish();
        // Parsed only after all three readers have finished, so a payload error counts only once
        // the rest has been accepted. The text is passed without a move because it is still needed
        // for the result.
        auto parsed = EncryptedPayload::from_string(text);
        // A payload that parses can't be the reason the version failed, so it must not be reported
        // as unparsable.
        if (parsed) {
            return std::nullopt;
        }
        return UnparsableWorkspaceVersion{cursor,
                                          kind,
                                          ring_generation,
                                          std::move(text),
                                          std::move(bindings),
                                          parsed.error().to_string()};
    } catch (const DecodeFailure&) {
        // Some other member is wrong. This second failure is dropped, and the caller rethrows the
        // first one.
        return std::nullopt;
    }
}

}  // namespace

GetWorkspaceVersionsResponse Codec<GetWorkspaceVersionsResponse>::read(const Value& value) {
    ObjectReader object(value, "struct GetWorkspaceVersionsResponse");
    // Kept as a raw value: reading it as a vector of WorkspaceVersion would let one damaged
    // payload end the whole read before the versions could be sorted apart.
    const Value& listed = object.required_value("versions");
    object.finish();
    // Checked by hand because no vector codec does it here. An empty array passes and gives a
    // response with both lists empty.
    if (!listed.is_array()) {
        invalid_type(listed, "a sequence");
    }
    GetWorkspaceVersionsResponse response;
    // Each item ends in one of the two lists or ends the read. With A good, B damaged in its
    // payload only and C good, versions becomes A, C and unparsable becomes B; the cursors still
    // tell where B was listed.
    for (const Value& item : listed) {
        try {
            // The read completes before push_back runs, so an item that fails leaves nothing
            // behind in versions.
            response.versions.push_back(json::read<WorkspaceVersion>(item));
        } catch (const DecodeFailure&) {
            auto kept_out = unparsable_version(item);
            if (!kept_out) {
                // Rethrows the failure of the ordinary read. The one caught inside
                // unparsable_version is already over by now, so it can't take its place.
                throw;
            }
            response.unparsable.push_back(std::move(*kept_out));
        }
    }
    return response;
}

Written Codec<GetWorkspaceVersionsResponse>::write(const GetWorkspaceVersionsResponse& value) {
    // The good versions come first and the damaged ones are appended, so A, B, C with B damaged is
    // written as A, C, B. Reading that back yields the same two lists, as each keeps its own
    // order.
    auto versions = json::write(value.versions);
    for (const auto& listed : value.unparsable) {
        Written payload = Written::object();
        payload["ringGeneration"] = json::write(listed.ring_generation);
        // Written as the raw text it was listed with, since no EncryptedPayload exists for it. The
        // stored error is not written; a later read gets it anew from the parse.
        payload["encryptedPayload"] = listed.encrypted_payload;
        Written version = Written::object();
        version["kind"] = json::write(listed.kind);
        version["payload"] = std::move(payload);
        version["assetBindings"] = json::write(listed.asset_bindings);
        Written item = Written::object();
        item["cursor"] = json::write(listed.cursor);
        // Moved in only once complete, from the inside out: payload into version, version into
        // item, item into the list.
        item["version"] = std::move(version);
        versions.push_back(std::move(item));
    }
    return {{"versions", std::move(versions)}};
}

}  // namespace orvella::api::json
