/*
 * Pins down how DocumentRuntimeError prints and how it tells a key mismatch from damage, then the
 * texts and identifiers of DocumentTrace and DocumentHeads. The error tests run over tables of
 * cases, each holding an error beside the results expected of it, so a new case is one more entry.
 */
#include "app/core/effects/document/runtime_error.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/core/effects/document/trace.hpp"

namespace orvella::effects::document {
namespace {

using primitives::uuid::Uuid;

TEST(DocumentRuntimeError, PrintsEachCaseInItsTextAndDebugForms) {
    struct Case {
        DocumentRuntimeError error;
        std::string text;
        std::string debug;
    };
    // The text form gives a message as it is, while the debug form quotes it and escapes the
    // quotes inside, as the stale session case shows. The last two cases differ by newer_save: it
    // changes the sentence, which then names only the supported schema, and it appears among the
    // debug fields only when true.
    const std::vector<Case> cases{
        {{DocumentRuntimeError::Decrypt{"NoMatchingKeys"}},
         "decrypt: NoMatchingKeys",
         R"(Decrypt("NoMatchingKeys"))"},
        {{DocumentRuntimeError::Hydrate{"bad"}}, "hydrate: bad", R"(Hydrate("bad"))"},
        {{DocumentRuntimeError::Reconcile{"x"}}, "reconcile: x", R"(Reconcile("x"))"},
        {{DocumentRuntimeError::Encrypt{"NoRecipients"}},
         "encrypt: NoRecipients",
         R"(Encrypt("NoRecipients"))"},
        {{DocumentRuntimeError::Runtime{"document runtime has not been hydrated"}},
         "runtime: document runtime has not been hydrated",
         R"(Runtime("document runtime has not been hydrated"))"},
        {{DocumentRuntimeError::StaleSession{"say \"hi\""}},
         "stale session: say \"hi\"",
         R"(StaleSession("say \"hi\""))"},
        {{DocumentRuntimeError::UnsupportedSchema{{3}, {2}}},
         "workspace schema 3 requires a newer app (supported schema: 2)",
         "UnsupportedSchema { required: WorkspaceDocumentVersion(3), supported: "
         "WorkspaceDocumentVersion(2) }"},
        {{DocumentRuntimeError::UnsupportedSchema{{1}, {1}, true}},
         "workspace saved in a format newer than this app reads (supported schema: 1)",
         "UnsupportedSchema { required: WorkspaceDocumentVersion(1), supported: "
         "WorkspaceDocumentVersion(1), newer_save: true }"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.error.to_string(), c.text);
        EXPECT_EQ(c.error.debug_string(), c.debug);
    }
}

// Bytes encrypted to other keys are intact, so they are no damage to set aside; any other
// decryption failure, or a load failure, is. The reason decides, whatever the message says.
TEST(DocumentRuntimeError, TellsAKeyMismatchFromDamage) {
    using Reason = DocumentRuntimeError::DecryptReason;
    struct Case {
        DocumentRuntimeError error;
        bool key_mismatch;
        bool undecodable;
    };
    // One message, "Decrypt(NoMatchingKeys)", recurs with different outcomes: a mismatch with that
    // reason, damage when refused or in a Hydrate, neither in a Runtime. The InvalidMac case names
    // no reason and so relies on the default, Refused.
    const std::vector<Case> cases{
        {{DocumentRuntimeError::Decrypt{"Decrypt(NoMatchingKeys)", Reason::NoMatchingKeys}},
         true,
         false},
        {{DocumentRuntimeError::Decrypt{"no stanza for this client", Reason::NoMatchingKeys}},
         true,
         false},
        {{DocumentRuntimeError::Decrypt{"Decrypt(NoMatchingKeys)", Reason::Refused}}, false, true},
        {{DocumentRuntimeError::Decrypt{"Decrypt(InvalidMac)"}}, false, true},
        {{DocumentRuntimeError::Hydrate{"Decrypt(NoMatchingKeys)"}}, false, true},
        {{DocumentRuntimeError::Runtime{"Decrypt(NoMatchingKeys)"}}, false, false},
    };
    for (const auto& c : cases) {
        // Names the case in a failure, since all cases share the two checks below.
        SCOPED_TRACE(c.error.debug_string());
        EXPECT_EQ(c.error.is_key_mismatch(), c.key_mismatch);
        EXPECT_EQ(c.error.is_undecodable(), c.undecodable);
    }
}

TEST(DocumentTrace, PrintsSessionTaskAndRequestInOrder) {
    // Fixed identifiers, so the printed text can be compared in full; both are well-formed, which
    // dereferencing the parse result requires.
    const auto session = *Uuid::parse("6f9619ff-8b86-4011-b42d-00c04fc964ff");
    const auto request = *Uuid::parse("0e1d2c3b-4a59-4687-9564-738291a0b1c2");
    const DocumentTrace task_trace{SessionId(session), 42, DocumentRequestId(request)};
    EXPECT_EQ(to_string(task_trace),
              "session 6f9619ff-8b86-4011-b42d-00c04fc964ff, task 42, request "
              "0e1d2c3b-4a59-4687-9564-738291a0b1c2");
}

// Two traces of the same task and session must still be told apart, so only the request identifier
// may differ between them.
TEST(DocumentTrace, FromTaskDrawsAFreshRequestIdentifier) {
    const auto session = SessionId::generate();
    const auto first = DocumentTrace::from_task(7, session);
    const auto second = DocumentTrace::from_task(7, session);
    EXPECT_EQ(first.session_id, session);
    EXPECT_EQ(first.sync_task_id, 7U);
    EXPECT_NE(first.document_request_id, second.document_request_id);
}

// The outer braces build the struct and the inner ones its vector. Without heads the brackets
// remain, with nothing between them.
TEST(DocumentHeads, DebugFormQuotesEachText) {
    EXPECT_EQ(debug_string(DocumentHeads{{"ab", "cd"}}), R"(DocumentHeads(["ab", "cd"]))");
    EXPECT_EQ(debug_string(DocumentHeads{}), "DocumentHeads([])");
}

}  // namespace
}  // namespace orvella::effects::document
