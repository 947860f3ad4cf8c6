// Labels of document-worker requests: the worker session a request belongs to, the sync task
// that issued it and the request itself, and the heads texts that travel with them.
#pragma once

#include <compare>
#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "app/core/primitives/uuid.hpp"

namespace orvella::effects::document {

// A random UUID naming one thing of the document worker; Tag keeps the kinds apart.
template <class Tag>
class TraceUuid {
  public:
    using Uuid = primitives::uuid::Uuid;

    constexpr explicit TraceUuid(const Uuid& uuid) : uuid_(uuid) {}

    static TraceUuid generate() { return TraceUuid(Uuid::generate_v4()); }

    constexpr const Uuid& uuid() const { return uuid_; }

    friend constexpr auto operator<=>(const TraceUuid&, const TraceUuid&) = default;
    // The lower-case hyphenated text.
    friend std::string to_string(const TraceUuid& id) {
        return primitives::uuid::to_string(id.uuid_);
    }
    friend std::ostream& operator<<(std::ostream& out, const TraceUuid& id) {
        return out << Tag::name << '(' << to_string(id) << ')';
    }

  private:
    Uuid uuid_;
};

namespace tag {
struct Session {
    static constexpr std::string_view name = "SessionId";
};
struct DocumentRequest {
    static constexpr std::string_view name = "DocumentRequestId";
};
}  // namespace tag

// One session of the document worker: issued whenever it opens a workspace document.
using SessionId = TraceUuid<tag::Session>;
// One request to the document worker; drawn afresh for each.
using DocumentRequestId = TraceUuid<tag::DocumentRequest>;
// The sync task that issued a request.
using SyncTaskId = std::uint64_t;

struct DocumentTrace {
    SessionId session_id;
    SyncTaskId sync_task_id = 0;
    DocumentRequestId document_request_id;

    // The task's label within the session, for a new request.
    static DocumentTrace from_task(SyncTaskId task, const SessionId& session) {
        return {session, task, DocumentRequestId::generate()};
    }

    friend bool operator==(const DocumentTrace&, const DocumentTrace&) = default;
};

// "session …, task …, request …"
std::string to_string(const DocumentTrace& trace);
std::ostream& operator<<(std::ostream& out, const DocumentTrace& trace);

// The heads of a workspace document, each change hash as 64 lower-case hexadecimal digits, in
// the order the document worker gives them.
struct DocumentHeads {
    std::vector<std::string> texts;

    friend bool operator==(const DocumentHeads&, const DocumentHeads&) = default;
};

// DocumentHeads(["…", …])
std::string debug_string(const DocumentHeads& heads);
std::ostream& operator<<(std::ostream& out, const DocumentHeads& heads);

}  // namespace orvella::effects::document
