// effects::document::DocumentRuntimeError: why the document worker could not serve a request.
// Every failure reaches the requesting state as a value; the texts are fixed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <ostream>
#include <string>

#include "app/core/documents/workspace/version.hpp"
#include "lib/variant/variant.hpp"

namespace orvella::effects::document {

struct DocumentRuntimeError {
    // The cases that carry a message, told apart by their place in the case order.
    template <std::size_t Index>
    struct Message {
        std::string message;
        friend bool operator==(const Message&, const Message&) = default;
    };
    // Why the bytes did not open, told where decryption failed.
    enum class DecryptReason : std::uint8_t {
        // Every key tried found no stanza for itself: the bytes are intact, encrypted for
        // another client, whose keys this one does not hold.
        NoMatchingKeys,
        // Damaged bytes, a wrong passphrase or an unreadable key.
        Refused,
    };
    struct Decrypt {
        std::string message;
        DecryptReason reason = DecryptReason::Refused;
        friend bool operator==(const Decrypt&, const Decrypt&) = default;
    };
    using Hydrate = Message<1>;
    using Reconcile = Message<2>;
    using Encrypt = Message<3>;
    using Runtime = Message<4>;
    using StaleSession = Message<5>;
    // The document was written under a newer workspace schema than this program reads, or
    // saved in a newer format (`newer_save`), whose schema is then unread and `required` the
    // supported one.
    struct UnsupportedSchema {
        documents::workspace::WorkspaceDocumentVersion required;
        documents::workspace::WorkspaceDocumentVersion supported;
        bool newer_save = false;
        friend bool operator==(const UnsupportedSchema&, const UnsupportedSchema&) = default;
    };

    Variant<Decrypt, Hydrate, Reconcile, Encrypt, Runtime, StaleSession, UnsupportedSchema> value;

    // The stored bytes did not decrypt or did not load as a workspace: the stored copy is
    // damaged, and the server's copy can replace it. A key mismatch is not damage.
    bool is_undecodable() const;
    // A decryption that found no stanza for any key it tried (DecryptReason::NoMatchingKeys).
    bool is_key_mismatch() const;
    // For example "hydrate: …", or "workspace schema 3 requires a newer app (supported
    // schema: 2)", or "workspace saved in a format newer than this app reads (supported
    // schema: 1)".
    std::string to_string() const;
    // The case name with its message in parentheses, or its fields in braces.
    std::string debug_string() const;

    friend bool operator==(const DocumentRuntimeError&, const DocumentRuntimeError&) = default;
    friend std::ostream& operator<<(std::ostream& out, const DocumentRuntimeError& error) {
        return out << error.debug_string();
    }
};

}  // namespace orvella::effects::document
