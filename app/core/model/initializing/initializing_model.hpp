// model::initializing::InitializingModel: the phase between the start event and the first
// session state. It settles the time zone, gathers the device's contexts (Gathering), cleans up
// after an invalidated client, or parks in Failed with a message the view shows.
#pragma once

#include <optional>
#include <string>

#include "app/core/effects/time/timezone_selection.hpp"
#include "app/core/localization/locale.hpp"
#include "app/core/model/initializing/fulfilling_client_invalidation/fulfilling_client_invalidation.hpp"
#include "app/core/model/initializing/initializing_event.hpp"
#include "app/core/model/initializing/initializing_state.hpp"
#include "app/core/model/initializing/initializing_transition.hpp"
#include "app/core/model/launch/launch_settings.hpp"
#include "app/core/state_machine/outcome/continuing.hpp"
#include "app/core/state_machine/outcome/dual.hpp"
#include "lib/variant/variant.hpp"

namespace orvella::model::initializing {

class InitializingModel {
  public:
    // Waiting for the device's zone.
    struct ResolvingTimezone {
        LaunchSettings launch;
    };
    // Kept with the settings to start again from: the person may try again, or set the stored
    // session aside and sign in again.
    struct Failed {
        // For the log; the view shows its own words.
        std::string message;
        LaunchSettings launch;
        // Absent when the failure came before the zone was known: trying again resolves the
        // device's zone anew.
        std::optional<initialized::system::SelectedTimezone> timezone;
        // The system keyring could not give what it keeps: trying again, once it answers, is the
        // way on; signing in again would set the kept sign-in aside for nothing.
        bool keyring = false;
    };
    using Kind = Variant<ResolvingTimezone, InitializingState,
                         fulfilling_client_invalidation::FulfillingClientInvalidation, Failed>;
    using Started =
        state_machine::outcome::continuing::ContinuingOutcome<InitializingModel, InitializingEvent>;
    using Outcome = state_machine::outcome::dual::Outcome<InitializingModel, InitializingTransition,
                                                          InitializingEvent>;

    static Started select_timezone(LaunchSettings launch,
                                   const effects::time::timezone::TimezoneSelection& selection);
    static Started start(LaunchSettings launch, initialized::system::SelectedTimezone timezone);
    static Outcome update(InitializingModel model, InitializingEvent event);

    explicit InitializingModel(Kind kind) : kind_(std::move(kind)) {}
    // Defined in the source file: the gathering state is large, and the model is moved through
    // the root's phases; inline, each of their files would compile its move code.
    InitializingModel(InitializingModel&& other) noexcept;
    InitializingModel& operator=(InitializingModel&& other) noexcept;
    ~InitializingModel();

    static InitializingModel failed(
        std::string message, LaunchSettings launch,
        std::optional<initialized::system::SelectedTimezone> timezone = std::nullopt) {
        return InitializingModel(
            Failed{std::move(message), std::move(launch), std::move(timezone)});
    }

    const Kind& kind() const { return kind_; }
    // Kept until the initialized phase starts.
    void set_default_selection_behavior(
        workspace_activity::selection::DefaultSelectionBehavior behavior);

  private:
    Kind kind_;
};

}  // namespace orvella::model::initializing
