/*
 * Narrows the shell's one broad answer into the typed answer a caller expects. Each `from` passes
 * its answer to `typed` with the kinds it accepts, a function that builds the success value, and a
 * fixed text for any other kind. A mismatch therefore comes back as an ordinary failure value.
 */
#include "app/core/effects/storage/response.hpp"

#include <utility>

#include "app/core/effects/storage/request.hpp"

namespace orvella::effects::storage::response {

namespace {

// The typed answer `View` made of `response`: `success` when the shell answered with one of
// `Kinds`, its failure with the shell's text and kind, else its failure with `unexpected`.
template <class View, class Failure, class... Kinds>
View typed(StorageResponse response, auto success, const char* unexpected) {
    // Tested before the accepted kinds, as `Error` is never among `Kinds`: without this step the
    // shell's text and kind would give way to the fixed text.
    if (auto* error = orvella::get_if<StorageResponse::Error>(&response.value)) {
        return View{Failure{std::move(error->message), error->kind}};
    }
    // True if any one of `Kinds` matches; `response` is still whole here, since only the error
    // branch moves out of it.
    if ((orvella::holds_alternative<Kinds>(response.value) || ...)) {
        return success(std::move(response));
    }
    // No kind is given, so the failure keeps its default, `NotWritable`.
    return View{Failure{unexpected}};
}

}  // namespace

StorageReadResponse StorageReadResponse::from(StorageResponse response) {
    return typed<StorageReadResponse, ReadError, StorageResponse::Found, StorageResponse::NotFound>(
        std::move(response),
        [](StorageResponse answer) {
            if (auto* found = orvella::get_if<StorageResponse::Found>(&answer.value)) {
                return StorageReadResponse{Found{std::move(found->payload)}};
            }
            // Only `NotFound` can be left, because `typed` lets just the two read kinds through.
            return StorageReadResponse{NotFound{}};
        },
        "unexpected non-read response from shell");
}

StorageWriteResponse StorageWriteResponse::from(StorageResponse response) {
    return typed<StorageWriteResponse, WriteError, StorageResponse::Written>(
        std::move(response), [](StorageResponse) { return StorageWriteResponse{Written{}}; },
        "unexpected non-write response from shell");
}

StorageDeleteResponse StorageDeleteResponse::from(StorageResponse response) {
    return typed<StorageDeleteResponse, DeleteError, StorageResponse::Deleted,
                 StorageResponse::Removed>(
        std::move(response), [](StorageResponse) { return StorageDeleteResponse{Deleted{}}; },
        "unexpected non-delete response from shell");
}

StorageRenameResponse StorageRenameResponse::from(StorageResponse response) {
    return typed<StorageRenameResponse, RenameError, StorageResponse::Renamed>(
        std::move(response), [](StorageResponse) { return StorageRenameResponse{Renamed{}}; },
        "unexpected non-rename response from shell");
}

StorageListResponse StorageListResponse::from(StorageResponse response) {
    return typed<StorageListResponse, ListError, StorageResponse::Listed>(
        std::move(response),
        [](StorageResponse listed) {
            // `get` needs no check of its own: `typed` calls this only for `Listed`.
            return StorageListResponse{
                Listed{orvella::get<StorageResponse::Listed>(std::move(listed.value)).entries}};
        },
        "unexpected non-list response from shell");
}

}  // namespace orvella::effects::storage::response
