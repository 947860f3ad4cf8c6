/*
 * Turns the server's refusals of a version upload and of an asset upload into typed errors and
 * back. Reading takes the `error` tag first, and the tag decides which members are then read from
 * the same object; writing goes from the alternative held to its tag and members. The tag texts
 * stand in the reader and again in the writer, so a change has to be made in both, or a written
 * refusal would no longer read back as itself.
 */
#include "app/core/api/workspace/refusals.hpp"

#include "app/core/api/json/document.hpp"

namespace orvella::api::json {

using client::WorkspaceHead;
using ring::RingGeneration;
using workspace::asset::PutWorkspaceAssetError;
using workspace::versions::PostWorkspaceVersionError;

namespace {

// Reads the members of a refusal that carries them, refusing any other member.
template <class Shape, class Read>
Shape with_members(ObjectReader& object, Read read) {
    // The members are read first, as finish() refuses the keys that nothing has asked for by then.
    Shape shape = read(object);
    object.finish();
    return shape;
}

Written tagged(const char* error) {
    return {{"error", error}};
}

}  // namespace

PostWorkspaceVersionError Codec<PostWorkspaceVersionError>::read(const Value& value) {
    using Error = PostWorkspaceVersionError;
    ObjectReader object(value, "internally tagged enum PostWorkspaceVersionError");
    // This list and the branches below must agree. The last return has no test of its own and
    // stands for storageQuotaExceeded, so a name added here without a branch would be read as a
    // quota refusal.
    const auto error =
        object.tag("error", {"ringGenerationConflict", "workspaceBasisSuperseded",
                             "snapshotRequired", "rekeySnapshotRequired", "rekeyNotRequired",
                             "operationIdConflict", "storageQuotaExceeded"});
    if (error == "ringGenerationConflict") {
        return {with_members<Error::RingGenerationConflict>(object, [](ObjectReader& members) {
            return Error::RingGenerationConflict{
                members.required<RingGeneration>("currentRingGeneration")};
        })};
    }
    if (error == "workspaceBasisSuperseded") {
        return {with_members<Error::WorkspaceBasisSuperseded>(object, [](ObjectReader& members) {
            return Error::WorkspaceBasisSuperseded{members.required<WorkspaceHead>("currentHead")};
        })};
    }
    if (error == "snapshotRequired") {
        return {with_members<Error::SnapshotRequired>(object, [](ObjectReader& members) {
            return Error::SnapshotRequired{members.required<WorkspaceHead>("currentHead")};
        })};
    }
    if (error == "rekeySnapshotRequired") {
        return {with_members<Error::RekeySnapshotRequired>(object, [](ObjectReader& members) {
            // A braced list is evaluated from left to right, so the ring generation is looked up
            // before the head.
            return Error::RekeySnapshotRequired{
                members.required<RingGeneration>("currentRingGeneration"),
                members.required<WorkspaceHead>("currentHead")};
        })};
    }
    if (error == "rekeyNotRequired") {
        return {with_members<Error::RekeyNotRequired>(object, [](ObjectReader& members) {
            return Error::RekeyNotRequired{
                members.required<RingGeneration>("currentRingGeneration"),
                members.required<WorkspaceHead>("currentHead")};
        })};
    }
    // This refusal and the one after it carry no members, so they are returned without
    // with_members.
    if (error == "operationIdConflict") {
        return {Error::OperationIdConflict{}};
    }
    return {Error::StorageQuotaExceeded{}};
}

Written Codec<PostWorkspaceVersionError>::write(const PostWorkspaceVersionError& value) {
    using Error = PostWorkspaceVersionError;
    // The lambda's return type is spelled out because the branches return braced lists, from which
    // none can be deduced.
    return orvella::visit(
        [](const auto& shape) -> Written {
            using Shape = std::decay_t<decltype(shape)>;
            // The choice is made at compile time because the shapes have different fields: with a
            // plain `if`, current_head would have to exist even in a shape that lacks it.
            if constexpr (std::is_same_v<Shape, Error::RingGenerationConflict>) {
                return {{"error", "ringGenerationConflict"},
                        {"currentRingGeneration", json::write(shape.current_ring_generation)}};
            } else if constexpr (std::is_same_v<Shape, Error::WorkspaceBasisSuperseded>) {
                return {{"error", "workspaceBasisSuperseded"},
                        {"currentHead", json::write(shape.current_head)}};
            } else if constexpr (std::is_same_v<Shape, Error::SnapshotRequired>) {
                return {{"error", "snapshotRequired"},
                        {"currentHead", json::write(shape.current_head)}};
            } else if constexpr (std::is_same_v<Shape, Error::RekeySnapshotRequired> ||
                                 std::is_same_v<Shape, Error::RekeyNotRequired>) {
                // These two shapes have the same members and differ in the tag alone.
                return {{"error", std::is_same_v<Shape, Error::RekeyNotRequired>
                                      ? "rekeyNotRequired"
                                      : "rekeySnapshotRequired"},
                        {"currentRingGeneration", json::write(shape.current_ring_generation)},
                        {"currentHead", json::write(shape.current_head)}};
            } else if constexpr (std::is_same_v<Shape, Error::OperationIdConflict>) {
                return tagged("operationIdConflict");
            } else {
                // Reached by StorageQuotaExceeded, and by any alternative added later without a
                // branch above.
                return tagged("storageQuotaExceeded");
            }
        },
        value.value);
}

PutWorkspaceAssetError Codec<PutWorkspaceAssetError>::read(const Value& value) {
    using Error = PutWorkspaceAssetError;
    ObjectReader object(value, "internally tagged enum PutWorkspaceAssetError");
    // Asset uploads have their own list of tags: assetIdConflict is known here and not for
    // versions. The quota refusal is again the last return, reached without a test.
    const auto error =
        object.tag("error", {"ringGenerationConflict", "assetIdConflict", "storageQuotaExceeded"});
    if (error == "ringGenerationConflict") {
        return {with_members<Error::RingGenerationConflict>(object, [](ObjectReader& members) {
            return Error::RingGenerationConflict{
                members.required<RingGeneration>("currentRingGeneration")};
        })};
    }
    if (error == "assetIdConflict") {
        return {Error::AssetIdConflict{}};
    }
    return {Error::StorageQuotaExceeded{}};
}

Written Codec<PutWorkspaceAssetError>::write(const PutWorkspaceAssetError& value) {
    using Error = PutWorkspaceAssetError;
    // Handled first because it is the one alternative written with a member; what remains is a
    // bare tag.
    if (const auto* conflict = orvella::get_if<Error::RingGenerationConflict>(&value.value)) {
        return {{"error", "ringGenerationConflict"},
                {"currentRingGeneration", json::write(conflict->current_ring_generation)}};
    }
    return tagged(orvella::holds_alternative<Error::AssetIdConflict>(value.value)
                      ? "assetIdConflict"
                      : "storageQuotaExceeded");
}

}  // namespace orvella::api::json
