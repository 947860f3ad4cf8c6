// shared::ffi::CoreFFI: the core behind the byte interface. It owns the event and command
// runtime over the root model and the routes of its effect requests. Contract breaches by the
// shell (undecodable bytes, unknown request identifiers) are fatal.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "app/core/runtime/resolver.hpp"
#include "app/core/shared/ffi/core_shell.hpp"
#include "app/core/shared/ffi/native_routes.hpp"
#include "lib/parallel/release.hpp"
#include "lib/wire/segments.hpp"

namespace orvella::shared::ffi {

class CoreFFI final : public runtime::EffectResolver {
  public:
    // Sets up logging, builds the runtime with the model not started and starts the routes.
    static std::shared_ptr<CoreFFI> create(std::unique_ptr<CoreShell> shell);

    CoreFFI(const CoreFFI&) = delete;
    CoreFFI& operator=(const CoreFFI&) = delete;
    ~CoreFFI() override;

    // Runs one update with an encoded root event.
    void update(std::span<const std::uint8_t> event);

    // Answers the pending shell request with that identifier.
    void resolve(std::uint32_t id, std::span<const std::uint8_t> response);

    // The encoded root view model, framed with its byte count.
    std::vector<std::uint8_t> view();

    // The same view model encoded in segments (unframed), which keep it until they are dropped.
    wire::Segments view_segments();

    // A worker's (or the time-zone route's) answer, on the calling thread.
    Result<void, std::string> resolve(const runtime::ResolutionHandle& handle,
                                      runtime::EffectPayload response) override;

    // Ends the worker threads, returning once they have ended, so that the core is dropped on
    // the releasing thread and no worker calls it afterwards. Dropping it returns once the
    // values it handed to the release thread have been released.
    void shut_down();

  private:
    // The root model, its lock and the runtime over it: out of this header, so that the entry
    // points do not compile the model's states.
    struct Model;

    CoreFFI();

    void route(std::vector<Outbound> requests);

    // What the model hands to the release thread; the destructor waits for it.
    parallel::ReleaseGroup releases_;
    std::unique_ptr<Model> model_;
    // Last, so it goes first: the workers' queues close and the shell's object is released
    // before the model is dropped.
    std::unique_ptr<NativeRoutes> routes_;
};

}  // namespace orvella::shared::ffi
