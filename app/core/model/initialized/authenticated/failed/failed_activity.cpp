#include "app/core/model/initialized/authenticated/failed/failed_activity.hpp"

#include <fmt/format.h>

#include <utility>

#include "app/core/state_machine/route.hpp"

namespace orvella::model::initialized::authenticated::failed {

std::string to_string(const FailureReason& reason) {
    if (const auto* schema = orvella::get_if<FailureReason::UnsupportedSchema>(&reason.value)) {
        return fmt::format("workspace schema {} requires a newer app (supported schema: {})",
                           documents::workspace::to_string(schema->found),
                           documents::workspace::to_string(schema->supported));
    }
    return orvella::get<FailureReason::Message>(reason.value).text;
}

FailedActivity::Outcome FailedActivity::update(FailedActivity activity, FailedEvent event) {
    if (orvella::holds_alternative<FailureReason::UnsupportedSchema>(activity.reason_.value)) {
        auto command =
            state_machine::route::invalid<FailedEvent>("schema failure requires an app update");
        return Outcome::Continuing{std::move(activity), std::move(command)};
    }
    return Outcome::completing(std::move(event));
}

}  // namespace orvella::model::initialized::authenticated::failed
