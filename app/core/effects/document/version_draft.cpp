/*
 * Defines the JSON form of heads, drafts and submissions. Heads are a bare array of strings with
 * no object around it, and a submission nests its draft as a record of its own.
 */
#include "app/core/effects/document/version_draft.hpp"

#include "app/core/api/json/leaf_codecs.hpp"
#include "app/core/api/json/record.hpp"

namespace orvella::api::json {

using effects::document::DocumentHeads;

DocumentHeads Codec<DocumentHeads>::read(const Value& value) {
    return DocumentHeads{json::read<std::vector<std::string>>(value)};
}

Written Codec<DocumentHeads>::write(const DocumentHeads& value) {
    return json::write(value.texts);
}

}  // namespace orvella::api::json

// Keys and members pair up by position, so both lists must change together. The checkpoint is
// written here although a push leaves it out.
ORVELLA_API_JSON_RECORD(orvella::effects::document::WorkspaceVersionDraft, "WorkspaceVersionDraft",
                        ("version", "checkpoint"),
                        &effects::document::WorkspaceVersionDraft::version,
                        &effects::document::WorkspaceVersionDraft::checkpoint);
ORVELLA_API_JSON_RECORD(orvella::effects::document::WorkspaceVersionSubmission,
                        "WorkspaceVersionSubmission", ("operation_id", "basis", "draft"),
                        &effects::document::WorkspaceVersionSubmission::operation_id,
                        &effects::document::WorkspaceVersionSubmission::basis,
                        &effects::document::WorkspaceVersionSubmission::draft);
