// A shell for whole-core tests: it drives the real core through its C byte interface and answers
// the core's storage requests from a temporary folder (with the shell's own storage executor),
// keychain requests from an in-memory keychain, device requests from fixed facts, clipboard
// writes by keeping the text, and time requests from a clock that moves only when the test moves
// it. A shell given a server carries out HTTP and event-stream requests for real (one stream at a
// time, a new request ending the one before); without one they are kept unanswered for the test
// to inspect. A test may script the answer to chosen storage requests (a failed write, say)
// before they reach the folder, and to chosen HTTP requests (a server fault) before they reach
// the server.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "app/core/shared/ffi/requests.hpp"
#include "app/core/shared/include/orvella_core.h"
#include "app/core/view/view_model.hpp"
#include "lib/temporal/time.hpp"
#include "lib/variant/variant.hpp"
#include "lib/wire/boxed.hpp"
#include "tests/support/event_stream.hpp"
#include "tests/support/folder_disk.hpp"
#include "tests/support/local_server.hpp"
#include "tests/support/memory_keychain.hpp"
#include "tests/support/sanitized_build.hpp"
#include "tests/support/scripted_clock.hpp"

namespace orvella::model {
struct Event;
}  // namespace orvella::model

namespace orvella::testing::support {

struct DeviceFacts {
    // The identity the shell reports (an application-specific machine id as a UUID).
    std::string identity = "0f0e0d0c-0b0a-4908-8706-050403020100";
    effects::device::DeviceContext context{
        "Test Machine", {api::client::details::ShellType::Linux, "Debian GNU/Linux", "12", {}, {}}};
};

// One HTTP exchange the shell carried out.
struct Exchange {
    effects::http::HttpRequest request;
    effects::http::HttpResult result;
};

class ScriptedShell {
  public:
    using StorageScript = std::function<std::optional<effects::storage::response::StorageResponse>(
        const effects::storage::StorageRequest&)>;
    // The request at which the application dies, as when its process is killed there: with
    // `carried_out` the request takes effect and only its answer is lost, else it never happens.
    // From then on nothing reaches the core until `restart`.
    struct Crash {
        std::function<bool(const shared::ffi::Request&)> at;
        bool carried_out = false;
    };

    // Network requests stay unanswered; the clock starts at `now`.
    explicit ScriptedShell(temporal::time::Instant now, DeviceFacts device = {});
    // Network requests go to the server; the clock starts at the server's now.
    explicit ScriptedShell(const LocalServer& server, DeviceFacts device = {});
    // As above, storing in `folder`, which the test keeps: a process started on it opens what a
    // killed one left there.
    ScriptedShell(const LocalServer& server, DeviceFacts device, std::filesystem::path folder);
    ~ScriptedShell();
    ScriptedShell(const ScriptedShell&) = delete;
    ScriptedShell& operator=(const ScriptedShell&) = delete;

    // Quits the core and starts a new one on the same folder and keychain, as when the
    // application is started again; requests still unanswered are dropped with the old core, and
    // so is a crash scripted for it.
    void restart();
    // Releases the core, as the application does when it quits, returning when the release
    // returned; nothing may be sent to it until `restart`.
    void quit();
    void crash_at(Crash crash) { crash_ = std::move(crash); }
    // Whether the scripted crash happened: the core waits on answers that never come.
    bool crashed() const { return crashed_; }

    // Sends one root event through the byte interface. Boxed, so that a scenario that only
    // passes events along need not compile them: a command's event or a helper's result.
    void send(const wire::Boxed<model::Event>& event);
    // The view model as the shell decodes it.
    view::ViewModel view();

    // Answers requests until `done` holds for the view model the shell last drew, none arriving
    // for a while; false once `stall` passed without progress. A window draws only when the core
    // asks for a render, so a change the core never renders never satisfies `done`. A slow core
    // (a sanitizer's, a loaded machine's) is waited for as long as it keeps going; one step of a
    // worker (applying a download, re-keying a picture) shows nothing until it ends, and under a
    // sanitizer on a busy machine such a step outlasted the usual stall.
    static constexpr std::chrono::milliseconds usual_stall =
        sanitized_build ? std::chrono::milliseconds(std::chrono::minutes(3))
                        : std::chrono::milliseconds(std::chrono::seconds(30));
    bool run_until(const std::function<bool(const view::ViewModel&)>& done,
                   std::chrono::milliseconds stall = usual_stall);
    // When the core last showed, on the steady clock, that it is still at work: the last view it
    // drew that differed from the one before, or the last request it made other than for the time
    // (it asks for the time and sets timers while it only waits, too). What the event stream
    // delivers is not: the server's keepalives come while nothing happens. Its start counts.
    std::chrono::steady_clock::time_point last_progress() const { return progressed_at_; }
    // The same for the changed views alone. A device failing the same way over and over, as the
    // clock moves on, keeps making requests but shows nothing new.
    std::chrono::steady_clock::time_point last_view_change() const { return view_changed_at_; }
    // Answers requests until none arrives for a short while.
    void settle();
    // How long `settle` waits for the next request: the 300 ms default leaves room for a slow
    // machine; a test that restarts the core many times may take less.
    void set_quiet_period(std::chrono::milliseconds period) { quiet_period_ = period; }
    // Answers at most `count` requests, each waited for no longer than `wait`: a step of a shell
    // busy with other work while the core goes on.
    void answer_some(std::size_t count, std::chrono::milliseconds wait);
    // Moves the clock on, fires the timers now due and settles.
    void advance(std::chrono::nanoseconds by);

    // Consulted before the folder: an answer here replaces the folder's.
    void script_storage(StorageScript script) { storage_script_ = std::move(script); }

    // A server fault in place of the server's answer: with `reaches_server` the server takes the
    // request and only its answer is replaced (a reply lost or garbled on its way back); with
    // `served_by` (an origin, "http://host:port") the request is carried out there instead and
    // its reply, read as the server's would be, is the answer; with `altered` the server's reply
    // is changed on its way back. Without an answer the request hangs: it is kept unanswered, as
    // a server that never replies leaves it.
    struct HttpFault {
        std::optional<effects::http::HttpResult> answer;
        bool reaches_server = false;
        std::optional<std::string> served_by = {};
        std::function<effects::http::HttpResult(effects::http::HttpResult)> altered = {};
    };
    using HttpScript =
        std::function<std::optional<HttpFault>(const effects::http::HttpRequest& request)>;
    // Consulted before each HTTP request goes to the server.
    void script_http(HttpScript script) { http_script_ = std::move(script); }
    // The origin an event stream is opened at in place of the server's; none for the server's.
    using StreamScript =
        std::function<std::optional<std::string>(const effects::sse::SseRequest::Open& request)>;
    // Consulted before each event stream opens.
    void script_streams(StreamScript script) { stream_script_ = std::move(script); }

    // Requests left unanswered: HTTP and event streams of a shell without a server, and hung
    // HTTP requests.
    const std::vector<shared::ffi::Request>& unanswered() const { return unanswered_; }
    // The server carries out the hung HTTP requests now, in the order they came, and their
    // answers reach the core: a server that replies late.
    void serve_hung();
    // The HTTP exchanges carried out, in order.
    const std::vector<Exchange>& exchanges() const { return exchanges_; }
    // Whether an event stream is open now.
    bool streaming() const { return stream_ != nullptr; }
    std::size_t pending_timers() const { return clock_.pending(); }

    FolderDisk disk;
    MemoryKeychain keychain;
    // The text last copied to the clipboard.
    std::optional<std::string> clipboard;

  private:
    // An answer of the event stream, waiting its turn behind the core's requests.
    struct StreamAnswer {
        std::uint32_t id;
        effects::sse::SseResponse response;
    };
    using Arrival = Variant<shared::ffi::Request, StreamAnswer>;

    ScriptedShell(temporal::time::Instant now, DeviceFacts device, bool network,
                  std::optional<std::filesystem::path> folder);

    void start_core();
    static void receive(void* object, const std::uint8_t* data, std::size_t length);
    // Waits up to `wait` for a request or stream answer and handles it; false when none came.
    bool answer_next(std::chrono::milliseconds wait);
    void answer(const shared::ffi::Request& request);
    void answer_time(std::uint32_t id, const effects::time::TimeRequest& request);
    void answer_stream(std::uint32_t id, const effects::sse::SseRequest& request);
    void deliver(StreamAnswer answer);
    void end_stream();
    void fire_due_timers();
    template <class Response>
    void resolve(std::uint32_t id, const Response& response);

    ScriptedClock clock_;
    DeviceFacts device_;
    bool network_;
    StorageScript storage_script_;
    HttpScript http_script_;
    StreamScript stream_script_;
    std::optional<Crash> crash_;
    std::chrono::milliseconds quiet_period_{300};
    bool crashed_ = false;
    std::vector<shared::ffi::Request> unanswered_;
    std::vector<Exchange> exchanges_;
    std::unique_ptr<EventStream> stream_;
    // The view model as of the core's last render request.
    std::optional<view::ViewModel> drawn_;
    std::chrono::steady_clock::time_point progressed_at_;
    std::chrono::steady_clock::time_point view_changed_at_;
    std::mutex mutex_;
    std::condition_variable arrived_;
    std::deque<Arrival> queue_;
    // Guarded by mutex_: the request whose stream may still deliver.
    std::optional<std::uint32_t> live_stream_;
    CoreHandle* core_ = nullptr;
};

}  // namespace orvella::testing::support
