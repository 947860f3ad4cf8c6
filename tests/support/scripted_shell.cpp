/*
 * Runs the core behind its C interface and plays the shell it talks to. The core's requests enter
 * through `receive` and stream answers through `deliver`; both append to one queue under `mutex_`.
 * The test's own calls (`settle`, `run_until`, `advance`) take arrivals off it one at a time
 * through `answer_next`, and `answer` carries each request out and hands the result back with
 * `resolve`. Calls into the core are made without holding the mutex, since the core may call
 * `receive` during them. Timers bypass the queue: they are resolved directly when the scripted
 * clock reaches them.
 */
#include "tests/support/scripted_shell.hpp"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>

#include "lib/variant/variant.hpp"
#include "lib/wire/wire.hpp"
#include "tests/support/http_transport.hpp"

namespace orvella::testing::support {

namespace {

// Puts the payload's size in front as four bytes, lowest first: 300 bytes of payload become 2C 01
// 00 00 followed by the payload, 304 bytes in all.
std::vector<std::uint8_t> framed(const std::vector<std::uint8_t>& payload) {
    std::vector<std::uint8_t> bytes(4 + payload.size());
    const auto size = static_cast<std::uint32_t>(payload.size());
    for (std::size_t index = 0; index < 4; ++index) {
        bytes[index] = static_cast<std::uint8_t>(size >> (8 * index));
    }
    std::copy(payload.begin(), payload.end(), bytes.begin() + 4);
    return bytes;
}

// The payload of a returned buffer, which the core frames like its inputs.
std::vector<std::uint8_t> take(CoreBuffer buffer) {
    // A null buffer is how a failed call shows; the reason is fetched separately and may itself be
    // null.
    if (buffer.data == nullptr) {
        const char* reason = core_last_error_message();
        throw std::runtime_error(std::string("core call failed: ") + (reason ? reason : "?"));
    }
    // The payload is copied out past the four size bytes before the buffer goes back to the core,
    // which owns its memory.
    std::vector<std::uint8_t> payload(buffer.data + 4, buffer.data + buffer.length);
    core_buffer_free(buffer);
    return payload;
}

// The core may copy and release its reference to the shell, but the test owns the shell, so
// neither changes a count. The shell must therefore outlive the core and stay at one address.
void release(void*) {}
void* same(void* object) {
    return object;
}

view::ViewModel decode_view(const std::vector<std::uint8_t>& bytes) {
    auto decoded = wire::decode<view::ViewModel>(bytes, wire::Side::shell);
    if (!decoded) {
        throw std::runtime_error("undecodable view model: " + decoded.error().message);
    }
    return std::move(decoded).value();
}

// The address with its origin replaced: the same request target at another server.
std::string served_at(const std::string& url, const std::string& origin) {
    const auto address = http_address(url);
    // An address that cannot be taken apart is returned unchanged.
    return address ? origin + address->target : url;
}

}  // namespace

ScriptedShell::ScriptedShell(temporal::time::Instant now, DeviceFacts device)
    : ScriptedShell(now, std::move(device), false, std::nullopt) {}

ScriptedShell::ScriptedShell(const LocalServer& server, DeviceFacts device)
    : ScriptedShell(server.now(), std::move(device), true, std::nullopt) {}

ScriptedShell::ScriptedShell(const LocalServer& server, DeviceFacts device,
                             std::filesystem::path folder)
    : ScriptedShell(server.now(), std::move(device), true, std::move(folder)) {}

ScriptedShell::ScriptedShell(temporal::time::Instant now, DeviceFacts device, bool network,
                             std::optional<std::filesystem::path> folder)
    : disk(folder ? FolderDisk(std::move(*folder)) : FolderDisk()),
      clock_(now),
      device_(std::move(device)),
      network_(network) {
    // Started in the body, when the queue and its mutex already exist, because requests may arrive
    // as soon as the core runs.
    start_core();
}

ScriptedShell::~ScriptedShell() {
    // The core holds a bare pointer to this shell, so it is released before the members go.
    quit();
}

void ScriptedShell::start_core() {
    // Static, so the table outlives the registration; all shells share it, and the object pointer
    // passed to `receive` tells them apart.
    static const CoreShellCallbacks table{release, same, &ScriptedShell::receive};
    core_shell_callback_register(&table);
    core_ = core_ffi_new(core_shell_callback_create(this));
    progressed_at_ = view_changed_at_ = std::chrono::steady_clock::now();
}

// The order matters. Forgetting the live stream first makes `deliver` drop late answers. The
// stream and the core are then let go without the mutex, which their callbacks need in order to
// finish. The queue is cleared last, so that requests made during the release are dropped too.
void ScriptedShell::quit() {
    {
        const std::lock_guard lock(mutex_);
        live_stream_.reset();
    }
    stream_.reset();
    core_ffi_release(core_);
    core_ = nullptr;
    const std::lock_guard lock(mutex_);
    queue_.clear();
    clock_.clear_all();
    unanswered_.clear();
}

void ScriptedShell::restart() {
    quit();
    // Without this, `run_until` could be satisfied by a view the old core drew. The clock's time,
    // the scripts and the recorded exchanges carry over.
    drawn_.reset();
    crash_.reset();
    crashed_ = false;
    start_core();
}

void ScriptedShell::receive(void* object, const std::uint8_t* data, std::size_t length) {
    auto* shell = static_cast<ScriptedShell*>(object);
    // Skips the four size bytes, so `length` must be at least 4. One call may bring several
    // requests, which keep their order in the queue.
    auto requests = wire::decode<shared::ffi::Requests>({data + 4, length - 4}, wire::Side::shell);
    if (!requests) {
        throw std::runtime_error("undecodable requests: " + requests.error().message);
    }
    const std::lock_guard lock(shell->mutex_);
    for (auto& request : requests.value().value) {
        shell->queue_.emplace_back(std::move(request));
    }
    shell->arrived_.notify_all();
}

void ScriptedShell::deliver(StreamAnswer answer) {
    const std::lock_guard lock(mutex_);
    // An answer from a stream that has ended is dropped. Testing and queueing under one lock means
    // none can slip in after `end_stream` has cleared the queue.
    if (live_stream_ == answer.id) {
        queue_.emplace_back(std::move(answer));
        arrived_.notify_all();
    }
}

// The root event is only declared here: its codec, instantiated once with the model's, is called
// through the box without parsing the event tree.
void ScriptedShell::send(const wire::Boxed<model::Event>& event) {
    const auto bytes = framed(wire::encode(*event).value());
    // The returned payload is not used, but `take` still reports a failed call and frees the
    // buffer.
    take(core_ffi_update(core_, bytes.data(), bytes.size()));
}

view::ViewModel ScriptedShell::view() {
    return decode_view(take(core_ffi_view(core_)));
}

template <class Response>
void ScriptedShell::resolve(std::uint32_t id, const Response& response) {
    // This is where a crash loses answers, including those of timers and streams that come after
    // it.
    if (crashed_) {
        return;
    }
    const auto bytes = framed(wire::encode(response).value());
    take(core_ffi_resolve(core_, id, bytes.data(), bytes.size()));
}

void ScriptedShell::answer(const shared::ffi::Request& request) {
    if (crashed_) {
        return;
    }
    if (crash_ && crash_->at(request)) {
        // Set before the request is carried out: with `carried_out`, a storage write still reaches
        // the folder, and `resolve` then drops its answer.
        crashed_ = true;
        if (!crash_->carried_out) {
            return;
        }
    }
    orvella::visit(
        [this, &request](const auto& effect) {
            using Effect = std::remove_cvref_t<decltype(effect)>;
            // `run_until` measures its stall from this time. If time requests counted, an idle
            // core that keeps setting timers would never be seen to stall; a render counts below,
            // when the view differs.
            if constexpr (!std::is_same_v<Effect, effects::time::TimeRequest> &&
                          !std::is_same_v<Effect, effects::RenderOperation>) {
                progressed_at_ = std::chrono::steady_clock::now();
            }
            if constexpr (std::is_same_v<Effect, effects::storage::StorageRequest>) {
                // An empty result from the script falls through to the folder; a scripted answer
                // leaves the folder untouched.
                auto scripted = storage_script_ ? storage_script_(effect) : std::nullopt;
                resolve(request.id, scripted ? *scripted : disk.answer(effect));
            } else if constexpr (std::is_same_v<Effect, effects::secret::SecretRequest>) {
                resolve(request.id, keychain.answer(effect));
            } else if constexpr (std::is_same_v<Effect, effects::time::TimeRequest>) {
                answer_time(request.id, effect);
            } else if constexpr (std::is_same_v<Effect, effects::device::DeviceRequest>) {
                using Answer = effects::device::DeviceResponse;
                if (effect == effects::device::DeviceRequest::Identity) {
                    resolve(request.id, Answer{Answer::Identity{{device_.identity}}});
                } else {
                    resolve(request.id, Answer{Answer::Context{device_.context}});
                }
            } else if constexpr (std::is_same_v<Effect, effects::clipboard::ClipboardRequest>) {
                clipboard =
                    orvella::get<effects::clipboard::ClipboardRequest::WriteText>(effect.value)
                        .text;
                resolve(request.id, effects::clipboard::ClipboardResponse{
                                        effects::clipboard::ClipboardResponse::Copied{}});
            } else if constexpr (std::is_same_v<Effect, effects::http::HttpEffect>) {
                if (!network_) {
                    unanswered_.push_back(request);
                    return;
                }
                auto fault = http_script_ ? http_script_(effect.request) : std::nullopt;
                if (fault && fault->served_by) {
                    // `served_by` comes first: the server is not contacted, and the reply from
                    // elsewhere replaces any answer the fault carried.
                    auto elsewhere = effect.request;
                    elsewhere.url = served_at(elsewhere.url, *fault->served_by);
                    fault->answer = perform_http(elsewhere);
                } else if (!fault || fault->reaches_server || fault->altered) {
                    // The server sees the request unless a fault keeps it away. With
                    // `reaches_server` alone its reply is discarded, so a scripted 503 reaches the
                    // core although the server did the work; with `altered` the changed reply
                    // takes the place of the fault's own answer.
                    auto served = perform_http(effect.request);
                    if (!fault) {
                        fault = HttpFault{std::move(served)};
                    } else if (fault->altered) {
                        fault->answer = fault->altered(std::move(served));
                    }
                }
                if (!fault->answer) {
                    unanswered_.push_back(request);
                    return;
                }
                auto result = std::move(*fault->answer);
                // Recorded with the address the core asked for, even when the request was served
                // elsewhere.
                exchanges_.push_back({effect.request, result});
                resolve(request.id, result);
            } else if constexpr (std::is_same_v<Effect, effects::sse::SseRequest>) {
                if (!network_) {
                    unanswered_.push_back(request);
                    return;
                }
                answer_stream(request.id, effect);
            } else if constexpr (std::is_same_v<Effect, effects::RenderOperation>) {
                // A render request gets no answer; the shell fetches the view instead. The first
                // view after a start differs from the empty `drawn_`, so it counts as a change.
                auto drawn = view();
                if (drawn_ != drawn) {
                    progressed_at_ = view_changed_at_ = std::chrono::steady_clock::now();
                }
                drawn_ = std::move(drawn);
            } else {
                unanswered_.push_back(request);
            }
        },
        request.effect.value);
}

void ScriptedShell::serve_hung() {
    // The list is emptied before the loop, so requests that are not served can be put back, in
    // order, while the old list is walked. The HTTP script is not consulted here.
    for (auto& request : std::exchange(unanswered_, {})) {
        const auto* http = orvella::get_if<effects::http::HttpEffect>(&request.effect.value);
        if (!network_ || http == nullptr) {
            unanswered_.push_back(std::move(request));
            continue;
        }
        auto result = perform_http(http->request);
        exchanges_.push_back({http->request, result});
        resolve(request.id, result);
    }
}

void ScriptedShell::answer_time(std::uint32_t id, const effects::time::TimeRequest& request) {
    using Time = effects::time::TimeRequest;
    using Answer = effects::time::TimeResponse;
    if (orvella::holds_alternative<Time::Now>(request.value)) {
        resolve(id, Answer{Answer::Now{clock_.now()}});
    } else if (const auto* clear = orvella::get_if<Time::Clear>(&request.value)) {
        // This answers the clear request itself; the request that set the timer stays without an
        // answer.
        clock_.clear(clear->id);
        resolve(id, Answer{Answer::Cleared{clear->id}});
    } else {
        clock_.schedule(id, request);
        // A timer whose time has already come, such as one of zero length, fires at once;
        // otherwise it would wait for the next `advance`, as the clock stands still.
        fire_due_timers();
    }
}

// Every request ends the stream there is first, whose `closed` reaches the core before anything
// of the new request.
void ScriptedShell::answer_stream(std::uint32_t id, const effects::sse::SseRequest& request) {
    end_stream();
    if (const auto* open = orvella::get_if<effects::sse::SseRequest::Open>(&request.value)) {
        {
            const std::lock_guard lock(mutex_);
            // Set before the stream exists, because its callback may deliver at once and `deliver`
            // drops answers whose id is not the live one.
            live_stream_ = id;
        }
        auto opened = *open;
        if (const auto origin = stream_script_ ? stream_script_(opened) : std::nullopt) {
            opened.url = served_at(opened.url, *origin);
        }
        stream_ =
            std::make_unique<EventStream>(opened, [this, id](effects::sse::SseResponse response) {
                deliver({id, std::move(response)});
            });
        return;
    }
    // A request that opens nothing gets its own `Closed`: if stream 12 is open and request 15
    // closes it, `end_stream` answers 12 and this line answers 15.
    resolve(id, effects::sse::SseResponse{effects::sse::SseResponse::Closed{}});
}

void ScriptedShell::end_stream() {
    std::optional<std::uint32_t> ended;
    {
        const std::lock_guard lock(mutex_);
        ended = std::exchange(live_stream_, std::nullopt);
        // Answers still queued would reach the core after its stream was reported closed. A final
        // answer among them goes too, so the stream ends once, with the `Closed` below.
        std::erase_if(queue_, [&ended](const Arrival& arrival) {
            const auto* answer = orvella::get_if<StreamAnswer>(&arrival);
            return answer != nullptr && answer->id == ended;
        });
    }
    // Destroyed without the mutex, since a callback running in `deliver` may be waiting for it.
    stream_.reset();
    if (ended) {
        resolve(*ended, effects::sse::SseResponse{effects::sse::SseResponse::Closed{}});
    }
}

void ScriptedShell::fire_due_timers() {
    // One pass is enough: timers the core sets in reply come through the queue and are scheduled
    // later, when their request is answered.
    for (const auto& fired : clock_.take_due()) {
        resolve(fired.request_id, fired.response);
    }
}

void ScriptedShell::advance(std::chrono::nanoseconds by) {
    // The clock jumps the whole way before anything fires. Advancing 10 s from 0 fires timers due
    // at 2 s and 5 s in that order, both with the clock reading 10 s; a 1 s timer set in reply is
    // due at 11 s and stays pending.
    clock_.advance(by);
    fire_due_timers();
    settle();
}

bool ScriptedShell::answer_next(std::chrono::milliseconds wait) {
    std::unique_lock lock(mutex_);
    if (!arrived_.wait_for(lock, wait, [this] { return !queue_.empty(); })) {
        return false;
    }
    auto arrival = std::move(queue_.front());
    queue_.pop_front();
    if (auto* stream_answer = orvella::get_if<StreamAnswer>(&arrival)) {
        const bool final = stream_answer->response.is_final();
        // A final answer ends the stream from its own side. Forgetting it here keeps a later
        // `end_stream` from reporting it closed a second time.
        if (final) {
            live_stream_.reset();
        }
        lock.unlock();
        if (final) {
            stream_.reset();
        }
        resolve(stream_answer->id, stream_answer->response);
        return true;
    }
    // Must come before `answer`, which may lock the same mutex for a stream request and calls into
    // the core.
    lock.unlock();
    answer(orvella::get<shared::ffi::Request>(arrival));
    return true;
}

void ScriptedShell::settle() {
    // Each arrival starts the quiet period afresh, so a chain of requests is followed to its end.
    while (answer_next(quiet_period_)) {
    }
}

void ScriptedShell::answer_some(std::size_t count, std::chrono::milliseconds wait) {
    // Stops early at the first wait that brings nothing.
    for (std::size_t answered = 0; answered < count && answer_next(wait); ++answered) {
    }
}

bool ScriptedShell::run_until(const std::function<bool(const view::ViewModel&)>& done,
                              std::chrono::milliseconds stall) {
    const auto started = std::chrono::steady_clock::now();
    // The stall runs from the later of this call's start and the last progress: with 30 s allowed
    // and progress last seen 12 s in, it gives up no sooner than 42 s in. The limit is checked
    // between settles, so a settle under way is not cut short.
    while (std::chrono::steady_clock::now() - std::max(started, progressed_at_) < stall) {
        settle();
        if (drawn_ && done(*drawn_)) {
            return true;
        }
    }
    return false;
}

}  // namespace orvella::testing::support
