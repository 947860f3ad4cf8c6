// Builders of storage requests. Each emits at most one request; the shell's answer reaches the
// continuation as the typed answer of the request's own kind. Writes always go through the final
// path's temporary sibling, and a record that cannot be serialized is never written: its caller
// receives the write failure at once, with no request issued.
#pragma once

#include <concepts>
#include <string>
#include <utility>

#include "app/core/effects/environment.hpp"
#include "app/core/effects/request.hpp"
#include "app/core/effects/storage/path.hpp"
#include "app/core/effects/storage/request.hpp"
#include "app/core/effects/storage/response.hpp"
#include "lib/result/result.hpp"

namespace orvella::effects::storage::command {

using path::StorageDirectoryPath;
using path::StorageFilePath;
using payload::StoragePayload;
using response::StorageDeleteResponse;
using response::StorageListResponse;
using response::StorageReadResponse;
using response::StorageRenameResponse;
using response::StorageResponse;
using response::StorageWriteResponse;

// A record that turns itself into the bytes of its file.
template <class R>
concept SerializableRecord = requires(const R& record) {
    { record.to_payload() } -> std::same_as<Result<StoragePayload, stored::FileError>>;
};

namespace detail {

template <class E, class Typed, class F>
runtime::Command<E> ask(StorageRequest request, F continuation) {
    return request_once<E>(std::move(request), [continuation = std::move(continuation)](
                                                   StorageResponse response) mutable {
        return continuation(Typed::from(std::move(response)));
    });
}

// The continuation's result as a command: an event is sent at once.
template <class E, class Returned>
runtime::Command<E> to_command(Returned returned) {
    if constexpr (std::same_as<Returned, runtime::Command<E>>) {
        return returned;
    } else {
        return runtime::Command<E>::event(std::move(returned));
    }
}

// Logs "failed to serialize stored file" with the path and the error; returns the error's text.
std::string report_unserializable(const StorageFilePath& path, const stored::FileError& error);

}  // namespace detail

template <class E, class F>
runtime::Command<E> read(const StorageFilePath& path, F continuation) {
    return detail::ask<E, StorageReadResponse>(StorageRequest{StorageRequest::Read{path}},
                                               std::move(continuation));
}

template <class E, class F>
runtime::Command<E> write(const StorageFilePath& path, StoragePayload payload, F continuation) {
    return detail::ask<E, StorageWriteResponse>(
        StorageRequest{StorageRequest::Write{path.temporary(), path, std::move(payload)}},
        std::move(continuation));
}

template <class E, class F>
runtime::Command<E> rename(const StorageFilePath& source, const StorageFilePath& destination,
                           F continuation) {
    return detail::ask<E, StorageRenameResponse>(
        StorageRequest{StorageRequest::Rename{source, destination}}, std::move(continuation));
}

// Deleting a file that does not exist succeeds. An empty path names no file: it is refused at
// once, without a request.
template <class E, class F>
runtime::Command<E> delete_file(const StorageFilePath& path, F continuation) {
    if (path.value.empty()) {
        return detail::to_command<E>(continuation(StorageDeleteResponse{
            StorageDeleteResponse::DeleteError{"refusing to delete an empty path"}}));
    }
    return detail::ask<E, StorageDeleteResponse>(StorageRequest{StorageRequest::DeleteFile{path}},
                                                 std::move(continuation));
}

// Removes the directory and everything in it; a missing directory counts as deleted. The empty
// path is the whole storage area: it is refused at once, without a request.
template <class E, class F>
runtime::Command<E> remove_dir(const StorageDirectoryPath& path, F continuation) {
    if (path.value.empty()) {
        return detail::to_command<E>(continuation(StorageDeleteResponse{
            StorageDeleteResponse::DeleteError{"refusing to remove the storage area"}}));
    }
    return detail::ask<E, StorageDeleteResponse>(StorageRequest{StorageRequest::DeleteDir{path}},
                                                 std::move(continuation));
}

// A missing directory lists as empty.
template <class E, class F>
runtime::Command<E> list_dir(const StorageDirectoryPath& path, F continuation) {
    return detail::ask<E, StorageListResponse>(StorageRequest{StorageRequest::ListDir{path}},
                                               std::move(continuation));
}

// Reads a record's file without parsing it: the state classifies the answer with its record
// type's FileReadResult::from_read when it handles the event.
template <class E, class F>
runtime::Command<E> load(const StorageFilePath& path, F continuation) {
    return read<E>(path, std::move(continuation));
}

template <class E, SerializableRecord R, class F>
runtime::Command<E> save_to(const StorageFilePath& path, const R& record, F continuation) {
    auto payload = record.to_payload();
    if (!payload) {
        return detail::to_command<E>(
            continuation(StorageWriteResponse{StorageWriteResponse::WriteError{
                detail::report_unserializable(path, payload.error())}}));
    }
    return write<E>(path, std::move(payload).value(), std::move(continuation));
}

// As save_to, but a record that cannot be encoded reaches `unencodable` with its typed error
// instead of a write failure's text, so the caller can tell the record's own fault, which every
// attempt repeats, from the shell's.
template <class E, SerializableRecord R, class F, class U>
runtime::Command<E> save_to(const StorageFilePath& path, const R& record, F continuation,
                            U unencodable) {
    auto payload = record.to_payload();
    if (!payload) {
        static_cast<void>(detail::report_unserializable(path, payload.error()));
        return detail::to_command<E>(unencodable(std::move(payload).error()));
    }
    return write<E>(path, std::move(payload).value(), std::move(continuation));
}

// Saves a record that lives at its own fixed place in the environment (R::path).
template <class E, SerializableRecord R, class F>
runtime::Command<E> save(environment::RuntimeKind environment, const R& record, F continuation) {
    return save_to<E>(R::path(environment), record, std::move(continuation));
}

// As save_to, but the continuation receives the record back beside the answer, unchanged, on
// success and on a serialization failure alike.
template <class E, SerializableRecord R, class F>
runtime::Command<E> save_returning_to(const StorageFilePath& path, R record, F continuation) {
    auto payload = record.to_payload();
    if (!payload) {
        auto failed = StorageWriteResponse{
            StorageWriteResponse::WriteError{detail::report_unserializable(path, payload.error())}};
        return detail::to_command<E>(continuation(std::move(failed), std::move(record)));
    }
    return write<E>(path, std::move(payload).value(),
                    [continuation = std::move(continuation),
                     record = std::move(record)](StorageWriteResponse response) mutable {
                        return continuation(std::move(response), std::move(record));
                    });
}

}  // namespace orvella::effects::storage::command
