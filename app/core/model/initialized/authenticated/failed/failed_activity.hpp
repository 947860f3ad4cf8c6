// The failed kind of the signed-in session: the workspace stopped with a reason. The user may
// restart the workspace or log out, unless the workspace needs a newer app, in which case only
// the session's own logout remains. A damaged stored workspace, or one written for another
// client's keys, may also be downloaded again.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "app/core/documents/workspace/version.hpp"
#include "app/core/effects/storage/failure_kind.hpp"
#include "app/core/effects/storage/path.hpp"
#include "app/core/model/initialized/authenticated/session_events.hpp"
#include "app/core/state_machine/outcome/dual.hpp"
#include "lib/variant/variant.hpp"

namespace orvella::effects::document {
struct DocumentRuntimeError;
}  // namespace orvella::effects::document

namespace orvella::workspace_sync::conductor::scheduler {
struct WorkspaceFailure;
}  // namespace orvella::workspace_sync::conductor::scheduler

namespace orvella::model::initialized::authenticated::failed {

// What stopped the workspace, in the terms the stopped screen tells a person what to do; the
// message beside it keeps the detail for the log.
enum class StoppedCause : std::uint8_t {
    Unexplained,
    DiskFull,
    // The data folder refused the write for any reason but space.
    NotWritable,
    // Stored or downloaded data that did not read or decrypt.
    UnreadableData,
    // A server's final refusal, or a server out of reach through every retry.
    Server,
};

// A full disk, or a folder that cannot be written.
StoppedCause stopped_cause(effects::storage::StorageFailureKind refused);
// Unreadable data when the document did not decode or decrypt, else unexplained.
StoppedCause stopped_cause(const effects::document::DocumentRuntimeError& error);

struct FailureReason {
    struct Message {
        std::string text;
        StoppedCause cause = StoppedCause::Unexplained;
        friend bool operator==(const Message&, const Message&) = default;
    };
    // The stored workspace was written by a newer app: under a newer schema, or saved in a newer
    // format (`newer_save`, `found` then the supported schema).
    struct UnsupportedSchema {
        documents::workspace::WorkspaceDocumentVersion found;
        documents::workspace::WorkspaceDocumentVersion supported;
        bool newer_save = false;
        friend bool operator==(const UnsupportedSchema&, const UnsupportedSchema&) = default;
    };
    // A stored workspace file no longer decodes. The files are set aside, in order, never
    // deleted, before the workspace is opened again, from the server where nothing accepted
    // remains; the detail names them for the log only.
    struct DamagedWorkspace {
        std::string detail;
        std::vector<effects::storage::path::StorageFilePath> files;
        friend bool operator==(const DamagedWorkspace&, const DamagedWorkspace&) = default;
    };
    // The stored workspace is intact but encrypted to keys this client does not hold: another
    // client of the account wrote it. Its files are set aside, never deleted, under names that say
    // so and never meet a damaged copy's, before the workspace is downloaded again.
    struct KeyMismatch {
        std::string detail;
        std::vector<effects::storage::path::StorageFilePath> files;
        friend bool operator==(const KeyMismatch&, const KeyMismatch&) = default;
    };
    Variant<Message, UnsupportedSchema, DamagedWorkspace, KeyMismatch> value;

    static FailureReason from(std::string text, StoppedCause cause = StoppedCause::Unexplained) {
        return {Message{std::move(text), cause}};
    }
    // A workspace written by a newer app keeps both schema versions; any other sync failure
    // becomes its text and its cause.
    static FailureReason from(
        const workspace_sync::conductor::scheduler::WorkspaceFailure& failure);
    // The stored files to set aside before the workspace is downloaded again; none when the
    // reason is not one the stored copy causes.
    const std::vector<effects::storage::path::StorageFilePath>* set_aside_files() const;
    friend bool operator==(const FailureReason&, const FailureReason&) = default;
};

// The message, or "workspace schema {} requires a newer app (supported schema: {})".
std::string to_string(const FailureReason& reason);

class FailedActivity {
  public:
    // Continues unchanged, or completes with the event the session acts on.
    using Outcome = state_machine::outcome::dual::Outcome<FailedActivity, FailedEvent, FailedEvent>;

    explicit FailedActivity(FailureReason reason) : reason_(std::move(reason)) {}

    static Outcome update(FailedActivity activity, FailedEvent event);

    const FailureReason& reason() const { return reason_; }

  private:
    FailureReason reason_;
};

inline std::string to_string(const FailedActivity& activity) {
    return to_string(activity.reason());
}

}  // namespace orvella::model::initialized::authenticated::failed
