/*
 * Collects the date, the shell's device context and the device file, requested together in `start`
 * and accepted in any order. `update` hands each answer to a handler that fills a slot and returns
 * the next command; `check_completion` then fails, completes or continues with that command. Where
 * no device file reads, a further chain asks the shell for an identity, stores it and retries a
 * failed write once. An id fetched this way does not complete the state until its write has
 * succeeded.
 */
#include "app/core/model/initializing/system/initializing_system_context.hpp"

#include <type_traits>
#include <utility>

#include "app/core/effects/request.hpp"
#include "app/core/effects/storage/command.hpp"
#include "app/core/effects/time/command.hpp"
#include "lib/log/log.hpp"
#include "lib/variant/overloaded.hpp"
#include "lib/wire/wire.hpp"

namespace orvella::model::initializing::system {

namespace {

constexpr auto target = "model::initializing::system";

using effects::device::DeviceRequest;
using effects::storage::files::DeviceFile;
using effects::storage::response::StorageReadResponse;
using effects::storage::response::StorageWriteResponse;
using S = InitializingSystemContext;
using Event = InitializingSystemContextEvent;
using Command = S::Command;
using DeviceFileSlot = InitializationValue<std::optional<DeviceFile>>;

// Serves both the context and the identity request, whose answers arrive as the same event;
// `on_device_response` tells them apart.
Event device_answer(effects::device::DeviceResponse response) {
    return Event{Event::DeviceResponse{std::move(response)}};
}

}  // namespace

std::string to_string(const InitializingSystemContextEvent& event) {
    return orvella::visit(
        [](const auto& payload) -> std::string {
            using P = std::remove_cvref_t<decltype(payload)>;
            using effects::storage::response::to_string;
            // The last branch takes whatever the tests above it leave, which is the
            // DeviceFileWrite payload; a new alternative needs a test of its own before it.
            if constexpr (std::is_same_v<P, Event::TimeFetched>) {
                return "time fetched: " + temporal::time::debug_string(payload.instant);
            } else if constexpr (std::is_same_v<P, Event::DeviceResponse>) {
                return "device response: " + wire::debug_string(payload.response);
            } else if constexpr (std::is_same_v<P, Event::DeviceFileRead>) {
                return "device file read: " + to_string(payload.response);
            } else {
                return "device file write: " + to_string(payload.response);
            }
        },
        event.value);
}

S::Continuing S::start(std::string api_base_url, initialized::system::LaunchValues launch,
                       initialized::system::SelectedTimezone selected_zone) {
    ORVELLA_LOG_INFO(target, "starting system context initialization");
    // Nothing here waits for another answer. The identity is not requested yet, because it is
    // needed only if the device file turns out missing or damaged.
    auto command = Command::all(
        effects::time::command::now_instant<Event>(
            [](temporal::time::Instant now) { return Event{Event::TimeFetched{now}}; }),
        effects::request_once<Event>(DeviceRequest::Context, &device_answer),
        effects::storage::command::load<Event>(
            DeviceFile::path(launch.environment),
            [](StorageReadResponse r) { return Event{Event::DeviceFileRead{std::move(r)}}; }),
        effects::render<Event>());
    return Continuing{S(std::move(api_base_url), launch, std::move(selected_zone)),
                      std::move(command)};
}

Command S::write_device_file() const {
    const auto* file = device_file_.ready_value();
    // Two cases are caught: a null pointer means the slot is not ready, and an empty optional
    // means the disk was read and gave no usable file. Past this test `**file` is valid.
    if (file == nullptr || !*file) {
        ORVELLA_LOG_ERROR(target, "no device file available to write");
        return Command::done();
    }
    // The first write and the retry both answer with DeviceFileWrite, so `on_device_file_written`
    // handles either.
    return effects::storage::command::save<Event>(
        launch_.environment, **file,
        [](StorageWriteResponse r) { return Event{Event::DeviceFileWrite{std::move(r)}}; });
}

Command S::fetch_device_identity() {
    ORVELLA_LOG_INFO(target, "fresh install, fetching device identity from shell");
    return effects::request_once<Event>(DeviceRequest::Identity, &device_answer);
}

S::Outcome S::update(S state, Event event) {
    return orvella::visit(
        Overloaded{
            [&](const Event::TimeFetched& fetched) -> Outcome {
                // The day depends on the selected zone: 23:30 UTC is already the next day in a
                // zone two hours ahead.
                auto today = state.timezone_.zone().date_at(fetched.instant);
                if (!today) {
                    // Without a date the start fails at once, whatever the other slots hold.
                    return Outcome::Completing::rendering(SystemContextResult::failed(
                        "Could not determine today's date: " + to_string(today.error())));
                }
                ORVELLA_LOG_INFO(target,
                                 "initializing today as " + today.value().into_iso_string());
                state.today_ = InitializationValue<temporal::date::Date>::ready(today.value());
                return check_completion(std::move(state), effects::render<Event>());
            },
            [&](Event::DeviceResponse& device) -> Outcome {
                // The handler runs in a statement of its own because it changes `state`, which the
                // next line moves away. Within a single call the move could come first.
                auto command = state.on_device_response(std::move(device.response));
                return check_completion(std::move(state), std::move(command));
            },
            [&](Event::DeviceFileRead& read) -> Outcome {
                auto command = state.on_device_file_read(std::move(read.response));
                return check_completion(std::move(state), std::move(command));
            },
            [&](Event::DeviceFileWrite& written) -> Outcome {
                auto command = state.on_device_file_written(std::move(written.response));
                return check_completion(std::move(state), std::move(command));
            },
        },
        event.value);
}

Command S::on_device_response(effects::device::DeviceResponse response) {
    if (auto* context =
            orvella::get_if<effects::device::DeviceResponse::Context>(&response.value)) {
        ORVELLA_LOG_INFO(target, "device context fetched: " + context->context.device_name);
        device_context_ =
            InitializationValue<effects::device::DeviceContext>::ready(std::move(context->context));
        return effects::render<Event>();
    }
    // Whatever is not a context is read as an identity, the answer to `fetch_device_identity`.
    const auto& text =
        orvella::get<effects::device::DeviceResponse::Identity>(response.value).identity.value;
    ORVELLA_LOG_INFO(target, "device identity fetched: " + text);
    auto id = api::id::DevicePublicId::from_str(text);
    if (!id) {
        const auto reason = primitives::error::to_string(id.error());
        ORVELLA_LOG_ERROR(target, "shell returned invalid device id " + text + ": " + reason);
        // `check_completion` sees this failure in the same update and ends the start with
        // `reason`.
        device_file_ = DeviceFileSlot::failed(reason);
        return effects::render<Event>();
    }
    device_file_ = DeviceFileSlot::ready(DeviceFile{id.value()});
    // The id is ready from here on, but Writing keeps `check_completion` from completing until the
    // write's answer sets Stored.
    storage_ = Storage::Writing;
    return write_device_file();
}

Command S::on_device_file_read(StorageReadResponse response) {
    auto read =
        effects::storage::response::FileReadResult<DeviceFile>::from_read(std::move(response));
    using Read = decltype(read);
    if (auto* found = orvella::get_if<Read::Found>(&read.value)) {
        ORVELLA_LOG_INFO(target,
                         "device file found: " + api::id::to_string(found->record.device_id));
        device_file_ = DeviceFileSlot::ready(std::move(found->record));
        // The id came from the disk, so no write is needed and completion waits only for the date
        // and the context.
        storage_ = Storage::Stored;
        return effects::render<Event>();
    }
    if (const auto* failed = orvella::get_if<Read::Failed>(&read.value)) {
        // A damaged file is replaced by a fresh identity rather than stopping the start.
        ORVELLA_LOG_ERROR(
            target, "device file parse error: " + failed->message + ", treating as fresh install");
    } else {
        ORVELLA_LOG_INFO(target, "no device file found, fresh install");
    }
    // Ready with none records that the disk was read and gave no id, as opposed to pending, where
    // no answer has come. `storage_` stays NotStored until the identity arrives.
    device_file_ = DeviceFileSlot::ready(std::nullopt);
    return fetch_device_identity();
}

Command S::on_device_file_written(StorageWriteResponse response) {
    const auto* error = orvella::get_if<StorageWriteResponse::WriteError>(&response.value);
    if (error == nullptr) {
        ORVELLA_LOG_INFO(target, "device file written successfully");
        storage_ = Storage::Stored;
        // No further step is needed: `check_completion` runs next and completes if the date and
        // context are in, or else waits for them.
        return Command::done();
    }
    // One retry in all: the first error sets the flag and writes the same id again, the second
    // falls through to the failure below.
    if (!write_retried_) {
        write_retried_ = true;
        storage_ = Storage::Writing;
        ORVELLA_LOG_WARN(target, "device file write error: " + error->message + ", retrying");
        return write_device_file();
    }
    ORVELLA_LOG_ERROR(target, "device file write failed after retry: " + error->message);
    // Replaces the ready id with the error, so the start fails rather than going on with an id
    // that the disk does not hold.
    device_file_ = DeviceFileSlot::failed(error->message);
    return effects::render<Event>();
}

// Runs after every handled answer, except where the date could not be determined. A failure is
// tested first, so it ends the start without waiting for outstanding answers.
S::Outcome S::check_completion(S state, Command command) {
    if (const auto* error = state.device_file_.failure()) {
        ORVELLA_LOG_ERROR(target, "system context initialization failed: " + *error);
        return Outcome::Completing::rendering(SystemContextResult::failed(*error));
    }
    const auto* file = state.device_file_.ready_value();
    const auto* today = state.today_.ready_value();
    auto* device_context = state.device_context_.ready_value();
    // `*file` rejects the ready-with-none slot, and Stored rejects an id still being written. If
    // the file is found first, then the context and then the time arrive, two updates continue and
    // the third completes.
    if (file != nullptr && *file && state.storage_ == Storage::Stored && today != nullptr &&
        device_context != nullptr) {
        ORVELLA_LOG_INFO(target, "system context ready");
        // `command` is dropped here. That loses no work, because a pending identity request or
        // write leaves the test above false, so only a render or an empty command can be
        // discarded.
        return Outcome::Completing::rendering(
            SystemContextResult::ready(initialized::system::SystemContext{
                std::move(state.api_base_url_), state.launch_, (*file)->device_id,
                std::move(*device_context), std::move(state.timezone_), *today}));
    }
    return Continuing{std::move(state), std::move(command)};
}

}  // namespace orvella::model::initializing::system
