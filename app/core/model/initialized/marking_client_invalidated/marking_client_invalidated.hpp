// The first half of removing a client the server ended for good: current-session.toml is
// rewritten with the status "invalidated" before anything is deleted, so the clean-up that the
// next initialization runs cannot be lost half-way.
#pragma once

#include <cstdint>
#include <string>

#include "app/core/effects/environment.hpp"
#include "app/core/effects/storage/files/layout.hpp"
#include "app/core/effects/storage/files/state_files.hpp"
#include "app/core/effects/storage/response.hpp"
#include "app/core/state_machine/outcome/continuing.hpp"
#include "app/core/state_machine/outcome/dual.hpp"
#include "lib/variant/variant.hpp"

namespace orvella::model::initialized::marking_client_invalidated {

// The answer to the write of the marker.
struct MarkingClientInvalidatedEvent {
    effects::storage::response::StorageWriteResponse response;
    friend bool operator==(const MarkingClientInvalidatedEvent&,
                           const MarkingClientInvalidatedEvent&) = default;
};

struct MarkingClientInvalidatedTransition {
    struct MarkerStored {};
    struct Failed {
        std::string message;
    };
    Variant<MarkerStored, Failed> value;
};

class MarkingClientInvalidated {
  public:
    using Event = MarkingClientInvalidatedEvent;
    using Started =
        state_machine::outcome::continuing::ContinuingOutcome<MarkingClientInvalidated, Event>;
    using Outcome =
        state_machine::outcome::dual::Outcome<MarkingClientInvalidated,
                                              MarkingClientInvalidatedTransition, Event>;

    static constexpr std::uint8_t write_retries = 3;

    static Started start(const effects::storage::files::layout::LocalClientScope& scope);
    static Outcome update(MarkingClientInvalidated state, Event event);

    std::uint8_t retries_remaining() const { return retries_remaining_; }

  private:
    MarkingClientInvalidated(effects::storage::files::CurrentSessionFile record,
                             effects::environment::RuntimeKind environment)
        : record_(std::move(record)), environment_(environment) {}

    runtime::Command<Event> save() const;

    effects::storage::files::CurrentSessionFile record_;
    effects::environment::RuntimeKind environment_;
    std::uint8_t retries_remaining_ = write_retries;
};

}  // namespace orvella::model::initialized::marking_client_invalidated
