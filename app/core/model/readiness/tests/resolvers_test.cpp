/*
 * Runs the readiness resolvers on made-up answers and compares the whole slot afterwards. Answers
 * without a value are applied over several earlier slot states, to show that nothing of the old
 * state remains. Stored reads go through the optional and the required resolver with the same
 * answer, which should differ only when the file is absent.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/core/model/readiness/fallible_operation_ext.hpp"
#include "app/core/model/readiness/stored_file_read_ext.hpp"

namespace orvella::model::readiness {
namespace {

using effects::http::types::CloudError;
using effects::http::types::EmptyCloudResponse;
using effects::secret::DeviceSecretKey;
using effects::secret::SecretDeleteResponse;
using effects::storage::payload::StoragePayload;
using effects::storage::response::StorageDeleteResponse;
using effects::storage::response::StorageReadResponse;
using effects::storage::response::StorageWriteResponse;
using effects::storage::stored::FileError;

// A stored record that parses from "note:<text>".
struct Note {
    std::string text;

    // Gives the read resolvers both outcomes of parsing: content with the prefix becomes a record,
    // anything else a decode error.
    static Result<Note, FileError> from_payload(StoragePayload payload) {
        std::string content(payload.bytes.begin(), payload.bytes.end());
        if (!content.starts_with("note:")) {
            return Unexpected{FileError{FileError::Decode{"expected a note"}}};
        }
        // Skips the five characters of "note:", so "note:ring 3" gives "ring 3". A bare "note:" is
        // accepted and gives an empty text.
        return Note{content.substr(5)};
    }
    // Needed to compare slots that hold a `Note`.
    friend bool operator==(const Note&, const Note&) = default;
};

StorageReadResponse found(std::string content) {
    return StorageReadResponse{
        StorageReadResponse::Found{StoragePayload{{content.begin(), content.end()}}}};
}

// One slot in progress, one done and one failed, so that a resolver which only fills an unfinished
// slot, or keeps an old failure, is caught.
const OperationSlot earlier_slots[] = {OperationSlot::in_progress(), OperationSlot::done({}),
                                       OperationSlot::failed("earlier failure")};

TEST(ReadinessResolvers, AnswersWithoutValueCompleteOrFailWithTheirText) {
    struct Case {
        std::string name;
        // Hides the resolver and its response type, so that four functions with different
        // parameters fit in one table. Each call builds a fresh response, as the resolvers take
        // theirs over.
        std::function<void(OperationSlot&)> resolve;
        OperationSlot expected;
    };
    const Case cases[] = {
        {"secret deleted",
         [](OperationSlot& slot) {
             resolve_secret_delete(slot, {SecretDeleteResponse::Deleted{DeviceSecretKey{"k"}}});
         },
         OperationSlot::done({})},
        {"secret delete error",
         [](OperationSlot& slot) {
             resolve_secret_delete(slot, {SecretDeleteResponse::DeleteError{"keychain locked"}});
         },
         OperationSlot::failed("keychain locked")},
        {"written",
         [](OperationSlot& slot) {
             resolve_storage_write(slot, {StorageWriteResponse::Written{}});
         },
         OperationSlot::done({})},
        {"write error",
         [](OperationSlot& slot) {
             resolve_storage_write(slot, {StorageWriteResponse::WriteError{"disk full"}});
         },
         OperationSlot::failed("disk full")},
        {"deleted",
         [](OperationSlot& slot) {
             resolve_storage_delete(slot, {StorageDeleteResponse::Deleted{}});
         },
         OperationSlot::done({})},
        {"delete error",
         [](OperationSlot& slot) {
             resolve_storage_delete(slot, {StorageDeleteResponse::DeleteError{"busy"}});
         },
         OperationSlot::failed("busy")},
        {"server accepted",
         [](OperationSlot& slot) { resolve_empty_cloud_response(slot, EmptyCloudResponse()); },
         OperationSlot::done({})},
        {"server failure keeps only its display text",
         [](OperationSlot& slot) {
             // The carried "Server timed out" is lost on purpose; the slot gets the fixed sentence
             // for the error's case.
             resolve_empty_cloud_response(
                 slot, Unexpected{CloudError{CloudError::NetworkError{"Server timed out"}}});
         },
         OperationSlot::failed("an unexpected network error occurred")},
        {"throttled",
         [](OperationSlot& slot) {
             resolve_empty_cloud_response(slot,
                                          Unexpected{CloudError{CloudError::TooManyRequests{30}}});
         },
         OperationSlot::failed(
             "the user performed this action too many times during a time period")},
    };
    // Nine cases over three earlier states make 27 checks; the trace names both, since the
    // comparison alone would not tell which pair failed.
    for (const Case& c : cases) {
        for (const OperationSlot& earlier : earlier_slots) {
            SCOPED_TRACE(c.name + " over " + to_string(earlier));
            // A copy, because the earlier states are shared by all cases.
            OperationSlot slot = earlier;
            c.resolve(slot);
            EXPECT_EQ(slot, c.expected);
        }
    }
}

// Only "not found" separates the two resolvers: the optional slot is done without a record, the
// required one fails. A damaged or unreadable file fails both with the same text.
TEST(ReadinessResolvers, StoredReadsTellMissingFromDamagedFiles) {
    using Optional = state_machine::readiness::FallibleOperation<std::optional<Note>>;
    using Required = state_machine::readiness::FallibleOperation<Note>;
    constexpr auto label = "accepted workspace ring";
    struct Case {
        std::string name;
        StorageReadResponse response;
        Optional optional;
        Required required;
    };
    // "garbage" lacks the prefix, so parsing gives "decode: expected a note", and the label with a
    // colon is put in front. A read error adds only its own message after the label, while the
    // text for a missing file has no colon.
    const Case cases[] = {
        {"found", found("note:ring 3"), Optional::done(Note{"ring 3"}),
         Required::done(Note{"ring 3"})},
        {"not found", StorageReadResponse{StorageReadResponse::NotFound{}},
         Optional::done(std::nullopt), Required::failed("accepted workspace ring missing locally")},
        {"does not parse", found("garbage"),
         Optional::failed("accepted workspace ring: decode: expected a note"),
         Required::failed("accepted workspace ring: decode: expected a note")},
        {"read error", StorageReadResponse{StorageReadResponse::ReadError{"permission denied"}},
         Optional::failed("accepted workspace ring: permission denied"),
         Required::failed("accepted workspace ring: permission denied")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The two slots start from opposite states: success has to replace an old failure here,
        // and failure has to replace an old record below.
        auto optional = Optional::failed("earlier failure");
        // The response is passed as a copy, so the required resolver below gets the same answer
        // intact.
        resolve_storage_read_optional(optional, label, c.response);
        EXPECT_EQ(optional, c.optional);

        auto required = Required::done(Note{"earlier record"});
        resolve_storage_read_required(required, label, c.response);
        EXPECT_EQ(required, c.required);
    }
}

}  // namespace
}  // namespace orvella::model::readiness
