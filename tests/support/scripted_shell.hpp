// A shell for whole-core tests: it drives the real core through its C byte interface and answers
// the core's storage, keychain, time and device requests from an in-memory disk and keychain.
// Timers and HTTP requests are kept unanswered for the test to inspect. A test may script the
// answer to chosen storage requests (a failed write, say) before they reach the disk.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <vector>

#include "app/core/model/event.hpp"
#include "app/core/shared/ffi/requests.hpp"
#include "app/core/shared/include/orvella_core.h"
#include "app/core/view/view_model.hpp"
#include "lib/temporal/time.hpp"
#include "tests/support/memory_disk.hpp"
#include "tests/support/memory_keychain.hpp"

namespace orvella::testing::support {

struct DeviceFacts {
    // The identity the shell reports (an application-specific machine id as a UUID).
    std::string identity = "0f0e0d0c-0b0a-4908-8706-050403020100";
    effects::device::DeviceContext context{
        "Test Machine", {api::client::details::ShellType::Linux, "Debian GNU/Linux", "12", {}, {}}};
};

class ScriptedShell {
  public:
    using StorageScript = std::function<std::optional<effects::storage::response::StorageResponse>(
        const effects::storage::StorageRequest&)>;

    explicit ScriptedShell(temporal::time::Instant now, DeviceFacts device = {});
    ~ScriptedShell();
    ScriptedShell(const ScriptedShell&) = delete;
    ScriptedShell& operator=(const ScriptedShell&) = delete;

    // Sends one root event through the byte interface.
    void send(const model::Event& event);
    // The view model as the shell decodes it.
    view::ViewModel view();

    // Answers requests until `done` holds for the view model, none arriving for a while; false
    // when the timeout passed first.
    bool run_until(const std::function<bool(const view::ViewModel&)>& done,
                   std::chrono::milliseconds timeout = std::chrono::seconds(30));
    // Answers requests until none arrives for a short while.
    void settle();

    // Consulted before the disk: an answer here replaces the disk's.
    void script_storage(StorageScript script) { storage_script_ = std::move(script); }

    // Requests left unanswered: timers and HTTP.
    const std::vector<shared::ffi::Request>& unanswered() const { return unanswered_; }

    MemoryDisk disk;
    MemoryKeychain keychain;

  private:
    static void receive(void* object, const std::uint8_t* data, std::size_t length);
    // Waits up to `wait` for a request and answers it; false when none came.
    bool answer_next(std::chrono::milliseconds wait);
    void answer(const shared::ffi::Request& request);
    template <class Response>
    void resolve(std::uint32_t id, const Response& response);

    temporal::time::Instant now_;
    DeviceFacts device_;
    StorageScript storage_script_;
    std::vector<shared::ffi::Request> unanswered_;
    std::mutex mutex_;
    std::condition_variable arrived_;
    std::deque<shared::ffi::Request> queue_;
    CoreHandle* core_ = nullptr;
};

}  // namespace orvella::testing::support
