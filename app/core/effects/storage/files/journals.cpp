/*
 * Stores and recovers the journals of two operations, a lock and a passphrase change, as TOML
 * records. Each to_payload writes the version and the operation's details, and a matching decoder
 * reads them back. When a journal is loaded, reconcile sorts the storage response into present,
 * missing or unreadable, so a caller can tell an absent journal from one that exists but cannot be
 * used. Key names are spelled separately in writer and decoder and must stay identical.
 */
#include "app/core/effects/storage/files/journals.hpp"

#include "app/core/api/json/document.hpp"
#include "app/core/api/json/foundation_codecs.hpp"
#include "app/core/effects/storage/files/toml_record.hpp"

namespace orvella::effects::storage::files {

namespace {

using api::json::ObjectReader;
using api::json::Written;
using encryption::hash::HashValue;

// The version is read wide and checked after decoding, so another version is named, not refused
// as a number out of range.
std::uint32_t read_version(ObjectReader& object) {
    const auto version = object.required<std::uint64_t>("version");
    // Only a number that cannot fit the field fails here, such as 4294967296; smaller unknown
    // versions go through and are judged in reconcile.
    if (version > UINT32_MAX) {
        api::json::fail("invalid value: integer `" + std::to_string(version) + "`, expected u32");
    }
    return static_cast<std::uint32_t>(version);
}

Result<LockIntentFile, FileError> decode_lock(const StoragePayload& payload) {
    return toml_record::from_payload<LockIntentFile>(payload, [](ObjectReader& object) {
        const auto version = read_version(object);
        const auto& intent_value = object.required_value("intent");
        ObjectReader intent(intent_value, "internally tagged enum LockIntent");
        // The operation tag decides which fields are read: reuse carries nothing more, while
        // replace also needs the digest of the payload it expects to find.
        if (intent.tag("operation", {"reuse", "replace"}) == "reuse") {
            return LockIntentFile{version, {LockIntent::Reuse{}}};
        }
        return LockIntentFile{
            version,
            {LockIntent::Replace{intent.required<HashValue>("expected_encrypted_payload_digest")}}};
    });
}

Result<PassphraseChangeIntentFile, FileError> decode_passphrase_change(
    const StoragePayload& payload) {
    return toml_record::from_payload<PassphraseChangeIntentFile>(payload, [](ObjectReader& object) {
        const auto version = read_version(object);
        return PassphraseChangeIntentFile{
            version, object.required<HashValue>("expectedEncryptedPayloadDigest")};
    });
}

// Shared by both journals: the decoder and the message prefix are the parts that differ. The
// prefix must end in a space, because the version number is appended directly to it.
template <class Journal, class Decode>
IntentReconciliation<Journal> reconcile(response::StorageReadResponse read, Decode decode,
                                        std::string_view unsupported) {
    using R = IntentReconciliation<Journal>;
    if (auto* error = orvella::get_if<response::StorageReadResponse::ReadError>(&read.value)) {
        return {typename R::Unreadable{std::move(error->message)}};
    }
    const auto* found = orvella::get_if<response::StorageReadResponse::Found>(&read.value);
    // A response that is neither an error nor a found payload counts as no journal, which is
    // distinct from a failure to read one.
    if (found == nullptr) {
        return {typename R::Missing{}};
    }
    auto journal = decode(found->payload);
    if (!journal) {
        return {typename R::Unreadable{stored::to_string(journal.error())}};
    }
    // Runs after decoding, so the file must first have the fields the decoder expects. A
    // well-formed journal of another version ends up unreadable, with its number in the message,
    // and is not passed on as present.
    if (journal->version != Journal::current_version) {
        return {typename R::Unreadable{"decode: " + std::string(unsupported) +
                                       std::to_string(journal->version)}};
    }
    return {typename R::Present{std::move(journal).value()}};
}

}  // namespace

const LockIntentFile& LockIntentFile::reuse() {
    // Built on the first call and kept for the life of the program, so the returned reference
    // stays valid.
    static const LockIntentFile shared{current_version, {LockIntent::Reuse{}}};
    return shared;
}

// Writes the intent as a nested table whose operation names the variant; the digest is added only
// for replace, mirroring what decode_lock asks for.
Result<StoragePayload, FileError> LockIntentFile::to_payload() const {
    Written intent_table = Written::object();
    if (const auto* replace = orvella::get_if<LockIntent::Replace>(&intent.value)) {
        intent_table["operation"] = "replace";
        intent_table["expected_encrypted_payload_digest"] =
            api::json::write(replace->expected_encrypted_payload_digest);
    } else {
        intent_table["operation"] = "reuse";
    }
    // The record's own version is written, not current_version, so a record holding another number
    // would be reported as unsupported when loaded.
    return toml_record::to_payload({{"version", version}, {"intent", intent_table}});
}

Result<StoragePayload, FileError> PassphraseChangeIntentFile::to_payload() const {
    // This digest key is in camel case, unlike the lock journal's snake case; both spellings are
    // part of the stored format.
    return toml_record::to_payload(
        {{"version", version},
         {"expectedEncryptedPayloadDigest", api::json::write(expected_encrypted_payload_digest)}});
}

template <>
LockIntentReconciliation LockIntentReconciliation::from(response::StorageReadResponse read) {
    return reconcile<LockIntentFile>(std::move(read), decode_lock,
                                     "unsupported lock intent version ");
}

template <>
PassphraseChangeIntentReconciliation PassphraseChangeIntentReconciliation::from(
    response::StorageReadResponse read) {
    return reconcile<PassphraseChangeIntentFile>(std::move(read), decode_passphrase_change,
                                                 "unsupported passphrase change intent version ");
}

}  // namespace orvella::effects::storage::files
